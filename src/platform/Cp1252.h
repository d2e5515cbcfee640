#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252 text: the single-byte code page of the content files. Qt 6 has no codec for it.
namespace Cp1252 {

// Every byte maps to one character; the five unassigned bytes map to U+FFFD.
QString decodeer(const QByteArray& bytes);

// Characters outside the code page become "?".
QByteArray codeer(const QString& tekst);

// Splits file content into lines at CR LF, a lone LF or a lone CR; the line breaks are dropped.
QStringList regels(const QByteArray& bytes);

} // namespace Cp1252
