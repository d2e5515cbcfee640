#pragma once

#include <QRect>

class QWidget;

// Design positions and sizes are in twips (1/1440 inch). They become pixels through the
// screen's logical DPI: 15 twips per pixel at 96 DPI. Qt's device-pixel scaling does the rest.
namespace Twips {

double perPixelX();
double perPixelY();
int naarPixelsX(double twips);
int naarPixelsY(double twips);
double vanPixelsX(int pixels);
double vanPixelsY(int pixels);
QRect rechthoek(double links, double boven, double breedte, double hoogte);
QPoint punt(double links, double boven);

// Places a widget at a design rectangle in twips.
void plaats(QWidget* w, double links, double boven, double breedte, double hoogte);
void plaatsPunt(QWidget* w, double links, double boven);

} // namespace Twips
