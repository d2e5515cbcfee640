#include "platform/Twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

double g_factor = 1.0;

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

double factor() {
    return g_factor;
}

void zetFactor(double factor) {
    if (factor > 0 && std::isfinite(factor))
        g_factor = factor;
}

double vasteFactor() {
    bool gelezen = false;
    const double f = qEnvironmentVariable("TAALPIT_SCHAAL").trimmed().toDouble(&gelezen);
    if (!gelezen || !std::isfinite(f) || f < 0.25 || f > 8)
        return 0;
    return f;
}

double passendeFactor(QSizeF ruimte, QSizeF ontwerp) {
    if (ontwerp.width() <= 0 || ontwerp.height() <= 0)
        return 1;
    const double f = std::min(ruimte.width() / ontwerp.width(), ruimte.height() / ontwerp.height());
    // Whole hundredths, so a size that fits exactly is not lost to a rounding error.
    const double honderdsten = std::floor(f * 100 + 1e-6) / 100;
    return std::clamp(honderdsten, 0.5, 8.0);
}

double passendeFactor(QSizeF ruimte) {
    return passendeFactor(ruimte, QSizeF(WerkBreedte / perPixelX(), WerkHoogte / perPixelY()));
}

double factorVoor(QSizeF ruimte) {
    const double vast = vasteFactor();
    return vast > 0 ? vast : passendeFactor(ruimte);
}

double perPixelX() {
    return 1440.0 / dpiX();
}
double perPixelY() {
    return 1440.0 / dpiY();
}
int naarPixelsX(double twips) {
    return static_cast<int>(std::lround(twips * g_factor / perPixelX()));
}
int naarPixelsY(double twips) {
    return static_cast<int>(std::lround(twips * g_factor / perPixelY()));
}
double vanPixelsX(int pixels) {
    return pixels * perPixelX() / g_factor;
}
double vanPixelsY(int pixels) {
    return pixels * perPixelY() / g_factor;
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
