#pragma once

#include <QRect>
#include <QSizeF>

class QWidget;

// Design positions and sizes are in twips (1/1440 inch). They become pixels through the
// screen's logical DPI (15 twips per pixel at 96 DPI) times one layout factor, so the whole
// layout scales to the screen it is on. Qt's device-pixel scaling does the rest.
namespace Twips {

// The exercise window's work area, the measure of the factor.
inline constexpr double WerkBreedte = 12000;
inline constexpr double WerkHoogte = 8400;

// The layout factor every twips-laid window follows; 1 is the classic size.
double factor();
void zetFactor(double factor);

// The factor fixed by TAALPIT_SCHAAL, or 0 when the environment leaves it free.
double vasteFactor();

// The largest factor, in hundredths and at least 0.5, at which an area of `ontwerp` pixels
// (its size at factor 1) fits into `ruimte` pixels.
double passendeFactor(QSizeF ruimte, QSizeF ontwerp);
// The same for the work area at the screen's DPI.
double passendeFactor(QSizeF ruimte);

// The factor for a window that fills `ruimte`: TAALPIT_SCHAAL when set, else the fitting one.
double factorVoor(QSizeF ruimte);

// Twips per pixel at factor 1.
double perPixelX();
double perPixelY();
int naarPixelsX(double twips);
int naarPixelsY(double twips);
double vanPixelsX(int pixels);
double vanPixelsY(int pixels);
QRect rechthoek(double links, double boven, double breedte, double hoogte);
QPoint punt(double links, double boven);

// Places a widget at a design rectangle in twips, at the current factor.
void plaats(QWidget* w, double links, double boven, double breedte, double hoogte);
void plaatsPunt(QWidget* w, double links, double boven);

} // namespace Twips
