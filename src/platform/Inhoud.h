#pragma once

#include <QString>

// Where the program finds its content (Data, Beeld, Geluid) and where it keeps its score file.
namespace Inhoud {

// The content root: the executable's folder when it has Data beside it (a build tree or an
// unpacked folder), else the installed data folder relative to the executable, so a moved
// install prefix still works.
QString wortel();

// Tests point the content root at a fixture folder; an empty path restores the default.
// An installed root is treated as read-only, whoever runs the program.
void zetWortel(const QString& map, bool geinstalleerd = false);

// True when the content comes from an install prefix (share/taalpit), not from a build tree
// or an unpacked folder.
bool geinstalleerd();

// A file under the content root: pad("Beeld", "dier7.jpg").
QString pad(const QString& submap, const QString& naam);

// Sentence banks and tunes: looked for under the current folder first, then under the content
// root, so the program also starts from another folder.
QString zoekPad(const QString& submap, const QString& naam);

// The folder of the score file: the content root's Data folder when it is not installed and
// can be written, else the user's data folder. Nothing is ever written into an install prefix.
QString scoreMap();

// A folder shared by a class (set by a teacher's settings): the top-10 lives there while it can be
// written; an empty text goes back to the place above.
void zetKlasMap(const QString& map);

// True when `map` is the class folder: files made there are shared by the class.
bool isKlasMap(const QString& map);

} // namespace Inhoud
