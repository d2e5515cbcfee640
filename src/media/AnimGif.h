#pragma once

#include "media/AnimGifReeks.h"

#include <QByteArray>
#include <QList>
#include <QString>

class Dialogen;

// Cuts an animated GIF into single-frame pictures, one per element of a picture array.
//
// The file is cut at every marker 00 21 F9 (a block terminator followed by a Graphic Control
// Extension). Each frame becomes a stand-alone picture made of the file's leading blocks (up to and
// including the first marker's 00 21) followed by the frame's own bytes, and is decoded from memory;
// nothing is written to disk. Element m - 1 shows frame m, placed at element 0's position plus the
// frame's image offsets, and its tag holds the frame's delay in milliseconds.
namespace AnimGif {

// Index of the last element after the last successful split (number of frames - 1); 0 until the
// first successful split, untouched by a failed one.
extern int LaatsteFrame;

// The property of elements 1 and up that holds the frame's offset in the picture, in its pixels
// (a QPoint); on screen the offset scales with the layout factor.
inline constexpr const char* PlekEigenschap = "GifPlek";

// The numbers shown after "Error No. " when a split breaks off half-way.
inline constexpr int FoutBestandLezen = 1; // the file cannot be opened or read whole
inline constexpr int FoutFrameTeKort = 2;  // a frame is shorter than the bytes read from its head
inline constexpr int FoutDecoder = 3;      // the picture decoder rejects a frame

// Splits the file at `pad` into the elements of `imgAnimGif`. Destroys elements 1 and up first,
// puts frame 1 on element 0 and makes elements 1 and up hidden. Processes pending events, except
// user input, once per marker search. Every failure is shown through `dialogen` as an error box
// without a title of its own:
//   "File <pad> not found"             no file at the path (nothing changed)
//   "This file is not a *.gif file"    the leading blocks do not start with "GIF" or there is no marker
//   "Error No. <n> when reading file"  one of the codes above; the frames made so far stay
// and false is returned. True when the split ran to its end.
bool LaadAnimGif(const QString& pad, AnimGifReeks& imgAnimGif, Dialogen& dialogen);

// The offset of the next marker 00 21 F9 at or after `van`, or -1.
qsizetype zoekMarker(const QByteArray& bytes, qsizetype van);

// The frame pictures LaadAnimGif decodes, in order: the leading blocks followed by each frame's
// bytes. The last frame runs up to the file's end less two bytes and is left out when that is
// empty. Empty when the file holds no marker. The "GIF" check is not made here.
QList<QByteArray> frameBestanden(const QByteArray& gif);

} // namespace AnimGif
