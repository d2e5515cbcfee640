#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Reading exercises from a sentence bank: lines of sentence|code|word, optionally |reason.
// A bank is Windows-1252 as shipped; a teacher's bank saved as UTF-8 (with or without a
// byte-order mark) is read as UTF-8. Lines end at CR LF or at a lone LF.
namespace Zinnenbank {

// A line longer than this is not an exercise: it could not be shown and would only slow the window.
inline constexpr int MaxLengte = 300;

// Splits a line at every "|", without trimming and without a limit on the number of fields.
QStringList velden(const QString& regel);

// A line number from 1 to aantalRegels, every line equally likely, from r uniform in [0, 1).
int regelNummer(int aantalRegels, double r);

// The answer code of a field: exactly one digit 0 to 9, else -1.
int code(const QString& veld);

// The bank's bytes as text: UTF-8 when they are valid UTF-8 with bytes above 127 (a leading
// byte-order mark is dropped), Windows-1252 otherwise.
QString decodeer(const QByteArray& bytes);

// True when decodeer() reads these bytes as UTF-8.
bool isUtf8(const QByteArray& bytes);

// The lines of a bank, without their line ends.
QStringList regels(const QByteArray& bytes);

struct Oefening {
    QString zin;
    QString code;
    QString woord;
    QString reden; // empty when the line has no fourth field
};

// Reads one line as an exercise. Returns an empty text when it is usable, else why not (Dutch).
QString ontleed(const QString& regel, Oefening& uit);

struct Bank {
    bool gelezen = false;
    QStringList regels;
    QString fout; // a Dutch message naming the file, when it could not be read
};

// Reads the whole bank at `pad`; banks are a few kilobytes.
Bank leesBank(const QString& pad);

// The message for an unusable line, naming the file and the line number.
QString regelFout(const QString& pad, int regel, const QString& waarom);

} // namespace Zinnenbank
