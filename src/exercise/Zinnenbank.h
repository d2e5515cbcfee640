#pragma once

#include <QString>
#include <QStringList>

// Reading one exercise from a sentence bank: lines of sentence|code|word in Windows-1252.
namespace Zinnenbank {

// Splits a line at every "|", without trimming and without a limit on the number of fields.
QStringList velden(const QString& regel);

// A line number from 1 to aantalRegels, every line equally likely, from r uniform in [0, 1).
int regelNummer(int aantalRegels, double r);

struct Oefening {
    QString zin;
    QString code;
    QString woord;
};

struct Resultaat {
    bool gelukt = false;
    Oefening oefening;
    QString fout; // a Dutch message naming the file and, for a bad line, its line number
};

// Reads line `regel` (counted from 1) of the bank at `pad`, from the start of the file.
Resultaat leesOefening(const QString& pad, int regel);

} // namespace Zinnenbank
