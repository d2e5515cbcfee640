#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QString>

class QLabel;
class QWidget;

// The look of the windows: Arial (Liberation Sans) fonts, colours and built-in pictures.
namespace Opmaak {

QFont arial(double punten, bool vet = false, bool onderlijnd = false);
// The sans-serif of the music chooser.
QFont msSansSerif(double punten);

void tekstKleur(QWidget* w, const QColor& kleur);
void achtergrond(QWidget* w, const QColor& kleur);
// The face colour of a push button: one flat colour, exactly this one.
void knopKleur(QWidget* w, const QColor& kleur);

// A label with its objectName, text, font and text colour.
QLabel* label(QWidget* ouder, const char* naam, const QString& tekst, const QFont& font, const QColor& kleur);

// A name on one line: control characters (line breaks, tabs, escapes) and the line and
// paragraph separators become blanks, so a name never splits a line, a label or a row.
QString eenRegel(QString naam);

// Shows a window maximised, also where no window manager does it (a bare X server).
void toonGemaximaliseerd(QWidget* w);

// A built-in picture at a logical size, rendered from its SVG source (":/beelden/<naam>.svg")
// so it is sharp at any size and on high-DPI screens; the PNG where there is no usable SVG.
QPixmap ingebouwd(const QString& naam, const QSize& grootte, const QWidget* voor = nullptr);

// An SVG file rendered at a logical size for a device pixel ratio; a null pixmap when the file
// is missing or not a usable SVG.
QPixmap svgBeeld(const QString& pad, const QSize& grootte, qreal dpr);

// The hand pointer over links and word types, 32 x 32 with its hot spot at the finger tip (13, 5)
// at factor 1, scaled with the factor.
QCursor handwijzer(double factor);

inline const QColor lichtgrijs{224, 224, 224};
inline const QColor lichtgeel{255, 255, 192};

// A window without a title. Qt never shows an empty title (it puts the program's name there), so
// the title is one blank, which the window system shows as nothing.
void geenTitel(QWidget* venster);

} // namespace Opmaak
