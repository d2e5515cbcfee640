#pragma once

#include <QByteArray>
#include <QList>
#include <QRgb>

class QImage;

// A small GIF89a writer for the owl: one global colour table of 256 entries, a NETSCAPE looping
// extension in front of the first frame, and full-size frames each behind its own Graphic Control
// Extension. Output depends on the input only.
namespace Gif {

// LZW-compresses colour indices as GIF image data expects (codes packed low bit first), without
// the minimum-code-size byte and without sub-blocks.
QByteArray lzw(const QByteArray& indices, int minCodeGrootte);

// Cuts data into sub-blocks of at most `grootte` bytes (1..255), followed by the 0x00 terminator.
QByteArray subblokken(const QByteArray& data, int grootte);

struct Frame {
    QByteArray indices; // breedte * hoogte colour indices, row by row
    int vertragingHonderdsten = 10;
};

// Writes the whole file. The palette must hold exactly 256 colours.
// Every frame's image data is laid out so that the bytes 00 21 F9 occur only in front of a
// Graphic Control Extension; returns an empty array when that cannot be reached.
QByteArray schrijf(int breedte, int hoogte, const QList<QRgb>& palet, const QList<Frame>& frames);

// A palette of 256 colours for all pictures together: `vastVoor` at the front and `vastAchter` as
// the last entry, exactly as given; the entries between are the averages of a median cut over the
// other colours. Deterministic.
QList<QRgb> palet(const QList<QImage>& beelden, const QList<QRgb>& vastVoor, QRgb vastAchter);

// The index of the nearest palette colour for every pixel.
QByteArray naarIndices(const QImage& beeld, const QList<QRgb>& palet);

} // namespace Gif
