#pragma once

#include "results/ResultatenBron.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QTextStream;

// The results as tables for the teacher: text for a terminal, and CSV as Dutch spreadsheet
// programs read it (UTF-8 with a byte order mark, fields separated by ';', decimal comma, CR LF).
namespace ResultatenTabel {

// A table cell: "83% (12)", or "-" without answers.
QString cel(const ResultatenBron::Telling& t);

// The share right in percent with one decimal and a decimal comma ("83,3"); empty without answers.
QString aandeel(const ResultatenBron::Telling& t);

// One CSV field: between double quotes, with inner quotes doubled, when it holds ';', '"', a
// line break or blanks at either end. Text that a spreadsheet would take for a formula (starting
// with '=', '+', '-', '@', a tab or a carriage return) gets a leading apostrophe. Other control
// characters (escape sequences) become U+FFFD.
QString csvVeld(const QString& tekst);

// Text for a terminal on one line: every control character (line breaks and escape sequences
// included) and every character that reorders text becomes a visible U+FFFD.
QString zichtbaar(const QString& tekst);

// Pupils by word type: per type the share right and the number of answers.
QByteArray csvOverzicht(const QList<ResultatenBron::Leerling>& leerlingen);
QString tekstOverzicht(const QList<ResultatenBron::Leerling>& leerlingen);

// Every answer as a row, times in local time.
QByteArray csvAntwoorden(const QList<Antwoord>& antwoorden);
QString tekstAntwoorden(const QList<Antwoord>& antwoorden);

enum class Periode { Vandaag, DezeWeek, Alles };
// The start of a period in local time (a week starts on Monday); invalid for Alles.
QDateTime begin(Periode periode, const QDateTime& nu);

// A date as a teacher types it: "2024-03-05", "5-3-2024", "2024-03-05T10:30", "vandaag" or
// "week". A date alone means the start of that day, local time. Invalid when not understood.
QDateTime leesDatum(const QString& tekst, const QDateTime& nu);

// The exit statuses of taalpit-resultaten.
enum Uitkomst { Gelukt = 0, GeenResultaten = 1, VerkeerdGebruik = 2, NietGelezen = 3 };

// taalpit-resultaten [--sinds DATUM] [--csv] [--antwoorden] [--map MAP] [--uitleg] with its arguments
// (without the program name). Without --map: the school server when taalpit.conf names one,
// else the class folder of taalpit.conf, else the user's data folder. Returns the exit status (Uitkomst):
// 1 when there is no store or no answer in the period, 3 when the results cannot be read or
// written out. What
// goes wrong is said in Dutch on `fout`; the technical reason goes to the log.
int opdracht(const QStringList& argumenten, QTextStream& uit, QTextStream& fout);

} // namespace ResultatenTabel
