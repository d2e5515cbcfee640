#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace {

double dpiX() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInchX() : 96.0;
    return d > 0 ? d : 96.0;
}

double dpiY() {
    const QScreen* s = QGuiApplication::primaryScreen();
    const double d = s ? s->logicalDotsPerInchY() : 96.0;
    return d > 0 ? d : 96.0;
}

} // namespace

namespace Twips {

double perPixelX() {
    return 1440.0 / dpiX();
}
double perPixelY() {
    return 1440.0 / dpiY();
}
int naarPixelsX(double twips) {
    return static_cast<int>(std::lround(twips / perPixelX()));
}
int naarPixelsY(double twips) {
    return static_cast<int>(std::lround(twips / perPixelY()));
}
double vanPixelsX(int pixels) {
    return pixels * perPixelX();
}
double vanPixelsY(int pixels) {
    return pixels * perPixelY();
}

QRect rechthoek(double links, double boven, double breedte, double hoogte) {
    return QRect(naarPixelsX(links), naarPixelsY(boven), naarPixelsX(breedte), naarPixelsY(hoogte));
}

QPoint punt(double links, double boven) {
    return QPoint(naarPixelsX(links), naarPixelsY(boven));
}

void plaats(QWidget* w, double links, double boven, double breedte, double hoogte) {
    w->setGeometry(rechthoek(links, boven, breedte, hoogte));
}

void plaatsPunt(QWidget* w, double links, double boven) {
    w->move(punt(links, boven));
}

} // namespace Twips
