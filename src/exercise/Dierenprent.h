#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

// The animal picture Beeld/dier<N>.jpg as the exercise screen shows it. A teacher may put any
// JPEG there; the program's own animals also ship as drawings (dier<N>.svg), which stay sharp at
// any size. The drawing stands in for the JPEG only while the JPEG is the one we ship, known by
// its SHA-256 in Beeld/dieren.sha256 (written by the picture generator): a JPEG of the teacher's
// own is always shown as it is.
namespace Dierenprent {

// The list of shipped JPEGs beside the pictures.
inline constexpr const char* Lijst = "dieren.sha256";

// True when the file at `jpegPad` is, byte for byte, the JPEG we ship under its name.
bool meegeleverd(const QString& jpegPad);

// Picture `nr` at a logical size for a device pixel ratio: the drawing while the JPEG is ours (or
// missing), else the JPEG; a null pixmap when neither can be read.
QPixmap beeld(int nr, QSize maat, qreal dpr);

} // namespace Dierenprent
