#pragma once

#include "platform/Woordsoort.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class QIODevice;

// Checks a sentence bank before it goes to the pupils. The bank is read exactly as the program
// reads it (Zinnenbank): Windows-1252 or UTF-8, CR LF or LF, lines of zin|code|woord with an
// optional |reden.
//
// Messages are Dutch and read "file:line: what is wrong"; messages about the whole file read
// "file: what is wrong".
//
// Faults make a bank unusable: every line the program cannot use is a fault, and so is a line it
// would show wrongly (the word missing from the sentence, a stray byte, more than four fields).
// Warnings leave it usable: UTF-8, LF line ends, an empty reason, fewer lines than the program
// draws from, lines that are never asked, a word type in fewer than 6 % of the drawn lines, and a
// bank that asks only some word types (the program plays it: a bank to practise a few types).
//
// Strict (the standard of the shipped banks): every warning is a fault, except the note on lines
// that are never asked, and every line must have a reason.
namespace BankControle {

// The program draws only the first lines of a bank: 143 of the short, 118 of the long one.
inline constexpr int MinimumKort = 143;
inline constexpr int MinimumLang = 118;

// Every word type should fill at least this percentage of the drawn lines.
inline constexpr int MinimumProcent = 6;

struct Verdeling {
    std::array<int, Woordsoort::Aantal> getrokken{}; // lines 1 .. minimum, per answer code
    std::array<int, Woordsoort::Aantal> totaal{};    // the whole file, per answer code
    int getrokkenRegels = 0;                         // lines that can be drawn (at most the minimum)
    int regels = 0;                                  // all lines of the file
};

struct Uitslag {
    QStringList fouten;         // the messages, when no Melder took them
    QStringList waarschuwingen; // the same
    int aantalFouten = 0;
    int aantalWaarschuwingen = 0;
    Verdeling verdeling;
    int metReden = 0; // lines whose fourth field holds a reason
    bool bruikbaar() const { return aantalFouten == 0; }
};

enum class Soort { Fout, Waarschuwing };
// Takes each message the moment it is found: per line in the order of the lines, then those about
// the whole file.
using Melder = std::function<void(Soort, const QString&)>;

// Checks a bank of any size as it is read, in pieces (twice: first how it is encoded, then its
// lines), so memory stays small; a line is looked at up to its first 64 KiB. Without a Melder the
// messages are collected in the Uitslag. `bestandsnaam` only appears in the messages.
Uitslag controleer(QIODevice& bron, const QString& bestandsnaam, int minimumRegels, bool streng = false,
                   const Melder& melder = {});

// Checks the raw bytes of a bank; the messages are collected in the Uitslag.
Uitslag controleer(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels, bool streng = false);

// The faults alone: an empty list means the bank can be used.
QStringList controleerBank(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels,
                           bool streng = false);

// How many lines ask each word type, over the drawn lines and over the whole file.
// Only lines the program can use are counted.
Verdeling verdeling(const QByteArray& inhoud, int minimumRegels);

// How often `woord` stands in `zin` as a whole word: not glued to a letter or digit, nor joined
// to one by a hyphen or an apostrophe ("auto" does not stand in "auto's").
int telWoord(const QString& zin, const QString& woord, Qt::CaseSensitivity hoofdletters = Qt::CaseSensitive);

// The first valid UTF-8 sequence of two or more bytes, as hex ("C3 A9"), or empty when there is none.
QString utf8Reeks(const QByteArray& bytes);

} // namespace BankControle
