#pragma once

#include "results/KlasInstellingen.h"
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
// with '=', '+', '-' or '@') gets a leading apostrophe.
QString csvVeld(const QString& tekst);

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

// taalpit-resultaten [--sinds DATUM] [--csv] [--antwoorden] [--map MAP] with its arguments
// (without the program name). Without --map: the school server when taalpit.conf names one,
// else the class folder of taalpit.conf, else the user's data folder. Returns the exit status: 0 printed, 1 no results
// store, 2 wrong use.
int opdracht(const QStringList& argumenten, QTextStream& uit, QTextStream& fout);

// taalpit-resultaten --pdf: the class report, or with a name the pupil's report, since a time
// (all answers when invalid). 0 written, 1 no such pupil, no answers, or the file could not be written.
int pdfOpdracht(const ResultatenBron& bron, const QString& pad, const QString& leerling, const QDateTime& sinds,
                QTextStream& uit, QTextStream& fout);

// taalpit-resultaten --vergeet: asks for "ja" on `in` unless `zeker`, then removes the pupil's
// answers everywhere this computer reaches. 0 removed (or nothing to remove), 1 a place failed,
// 3 not confirmed.
int vergeetOpdracht(const QString& naam, bool zeker, const KlasInstellingen& klas, QTextStream& in, QTextStream& uit,
                    QTextStream& fout);

} // namespace ResultatenTabel
