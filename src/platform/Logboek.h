#pragma once

#include <QLoggingCategory>

// One logging category per subsystem, for the few warnings the program writes to stderr.
Q_DECLARE_LOGGING_CATEGORY(lcOefening)
Q_DECLARE_LOGGING_CATEGORY(lcScores)
Q_DECLARE_LOGGING_CATEGORY(lcGeluid)
Q_DECLARE_LOGGING_CATEGORY(lcMuziek)
Q_DECLARE_LOGGING_CATEGORY(lcBeeld)
Q_DECLARE_LOGGING_CATEGORY(lcHelp)
Q_DECLARE_LOGGING_CATEGORY(lcAfsluiten)
