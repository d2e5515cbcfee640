#include "platform/Logboek.h"

Q_LOGGING_CATEGORY(lcOefening, "taalpit.oefening")
Q_LOGGING_CATEGORY(lcScores, "taalpit.scores")
Q_LOGGING_CATEGORY(lcGeluid, "taalpit.geluid")
Q_LOGGING_CATEGORY(lcMuziek, "taalpit.muziek")
Q_LOGGING_CATEGORY(lcBeeld, "taalpit.beeld")
Q_LOGGING_CATEGORY(lcHelp, "taalpit.help")
// The way out step by step, to find a close that gives no question: off unless asked for.
Q_LOGGING_CATEGORY(lcAfsluiten, "taalpit.afsluiten", QtWarningMsg)
