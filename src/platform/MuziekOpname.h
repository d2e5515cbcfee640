#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

// A tune's first pass as the synthesiser played it, kept in a file so that later passes and later
// starts play it back instead of synthesising the same music again. The file holds the PCM
// (44100 Hz stereo 16-bit, little-endian): the pass, then a few frames of what followed it (for
// a smooth turn to the next pass), then a trailer with a magic text, the key, both lengths and a
// checksum of the PCM. It is named after its key, written under a temporary name and renamed only
// when it is whole, so a file under the final name is either whole or damaged, never half-written
// in the normal course; a damaged one is found by its length and checksum.
namespace MuziekOpname {

// The key of a recording: the tune file's content, the SoundFont (path, size, time), and the
// renderer's settings given as text. Empty when the tune file cannot be read.
QByteArray sleutel(const QString& tune, const QString& klankbank, const QByteArray& instellingen);

// The file name of the recording with this key in a folder.
QString pad(const QString& map, const QByteArray& sleutel);

// A whole recording open for reading.
class Lezer {
public:
    // Opens the recording with this key in a folder. A file that is not whole, has another key or
    // a wrong checksum is removed and null is returned; so is a missing one (without removing).
    static std::unique_ptr<Lezer> open(const QString& map, const QByteArray& sleutel);

    qint64 pasFrames() const { return m_pas; }
    qint64 extraFrames() const { return m_extra; }
    // Reads frames [vanaf, vanaf + aantal) into uit (2 samples a frame); past the end or on a read
    // error the rest is silence. False on a read error.
    bool lees(qint64 vanaf, qint16* uit, qint64 aantal);

private:
    QFile f;
    qint64 m_pas = 0;
    qint64 m_extra = 0;
};

// Writes one recording under a temporary name beside its final one. Any failure (no folder, a
// read-only or full disk) makes it give up quietly and remove what it wrote.
class Schrijver {
public:
    Schrijver(const QString& map, const QByteArray& sleutel);
    ~Schrijver(); // an unfinished recording is removed

    bool goed() const { return m_goed; }
    void schrijf(const qint16* frames, qint64 aantal);
    qint64 geschreven() const { return m_frames; }
    // Closes the recording with its first `pas` frames as the pass and the rest as the extra,
    // and gives it its final name. False when anything failed; nothing then stays behind.
    bool rond(qint64 pas);

private:
    void geefOp();

    QString definitief;
    QByteArray m_sleutel;
    QFile f;
    bool m_goed = false;
    qint64 m_frames = 0;
    quint64 controle;
};

} // namespace MuziekOpname
