#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class QIODevice;

// Reading exercises from a sentence bank: lines of sentence|code|word, optionally |reason.
// A bank is Windows-1252 as shipped; a teacher's bank saved as UTF-8 (with or without a
// byte-order mark) is read as UTF-8. Lines end at CR LF or at a lone LF.
namespace Zinnenbank {

// A line longer than this is not an exercise: it could not be shown and would only slow the window.
inline constexpr int MaxLengte = 300;

// The drill draws from at most this many lines of a bank (143 short, 118 long): no more are kept.
inline constexpr int MaxRegels = 143;

// A kept line is cut after this many bytes. Any line of more bytes has more than MaxLengte
// characters, so a cut line is still seen to be too long.
inline constexpr qsizetype MaxRegelBytes = 4 * (MaxLengte + 1);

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

// The choice of decodeer() made piece by piece, so a file of any size is judged without holding it:
// UTF-8 when it starts with a byte-order mark, or when all its bytes are valid UTF-8 and some are
// above 127.
class Codering {
public:
    void voegToe(const char* data, qsizetype n);
    // After the last piece.
    bool utf8() const { return m_bom || (m_hoog && geldigUtf8()); }
    bool bom() const { return m_bom; }
    // Every byte so far is valid UTF-8 and no character is cut off at the end.
    bool geldigUtf8() const { return m_geldig && m_nog == 0; }
    // More pieces can no longer change utf8(): no byte-order mark, and a byte that is not UTF-8.
    bool beslist() const { return !m_bom && m_gezien >= 3 && !m_geldig; }

private:
    unsigned char m_begin[3]{};
    qsizetype m_gezien = 0; // bytes seen, up to the three of a byte-order mark
    bool m_bom = false;
    bool m_hoog = false;
    bool m_geldig = true;
    int m_nog = 0;            // continuation bytes still expected
    unsigned char m_laag = 0; // the range of the next continuation byte
    unsigned char m_hoogst = 0;
};

// One line of a bank as it lies in the file: its first bytes and how it ended.
struct RuweRegel {
    QByteArray bytes;     // at most the reader's maximum, without the LF; a CR before it is kept
    qsizetype lengte = 0; // all bytes of the line, without the LF
    bool lf = false;      // the line ends in LF; false only for a last line
    bool cr = false;      // the last byte of the line (before the LF) is CR
    bool afgekapt() const { return lengte > bytes.size(); }
};

// Reads a bank line by line in pieces of 64 KiB: a file of any size costs one piece and one line
// cut at `maxBytes`. Lines are split at LF as regels() splits them; a byte-order mark at the very
// start is not part of the first line. Every byte read also goes through codering().
class RegelLezer {
public:
    RegelLezer(QIODevice& bron, qsizetype maxBytes);
    // The next line; false at the end of the file or on a read error.
    bool volgende(RuweRegel& regel);
    bool leesfout() const { return m_fout; }
    const Codering& codering() const { return m_codering; }

private:
    bool vul();

    QIODevice& m_bron;
    qsizetype m_max;
    QByteArray m_stuk;
    qsizetype m_plek = 0;
    bool m_einde = false;
    bool m_fout = false;
    bool m_eerste = true;
    Codering m_codering;
};

// A line as text, as regels() gives it: decoded as UTF-8 or Windows-1252, its final CR dropped.
// `eerste`: the file's first line (an initial byte-order mark is dropped there only).
QString tekst(const RuweRegel& regel, bool utf8, bool eerste);

struct Oefening {
    QString zin;
    QString code;
    QString woord;
    QString reden; // empty when the line has no fourth field
};

// Reads one line as an exercise. Returns an empty text when it is usable, else why not (Dutch).
QString ontleed(const QString& regel, Oefening& uit);

// What identifies one version of a file: a bank is read again only when this changes.
struct Stempel {
    bool bestaat = false;
    quint64 apparaat = 0;
    quint64 inode = 0;
    qint64 grootte = 0;
    qint64 gewijzigd = 0; // nanoseconds
    qint64 veranderd = 0; // status change, nanoseconds
    bool operator==(const Stempel&) const = default;
};
Stempel stempel(const QString& pad);

struct Bank {
    QString pad;
    Stempel stempel;
    bool gelezen = false;
    QStringList regels; // the first MaxRegels lines, a too long one cut off
    QList<int> codes;   // per kept line: its answer code when the line is usable, else -1
    int aantal = 0;     // lines of the whole file
    QString fout;       // for the pupil, when the file could not be read
    QString logboek;    // for the log: the file and why it could not be read
};

// Reads the bank at `pad` once, streaming: it keeps the first `maxRegels` lines and counts the rest.
Bank leesBank(const QString& pad, int maxRegels = MaxRegels);
// The same from an open device (no path, no stempel; on a read error `logboek` holds why).
Bank leesBank(QIODevice& bron, int maxRegels = MaxRegels);

// The message for an unusable line, naming the file and the line number: for the log.
QString regelFout(const QString& pad, int regel, const QString& waarom);

// "korte zinnen" or "lange zinnen", as the settings name the bank at `pad`.
QString soortZinnen(const QString& pad);

} // namespace Zinnenbank
