#pragma once

#include <QByteArray>
#include <QString>

// The whole sound file "Geluid/<naam>" under the content root, byte for byte. Any failure (no
// folder, no file, unreadable) gives an empty buffer, silently; nothing is ever created.
QByteArray LeesGeluid(const QString& naam);
