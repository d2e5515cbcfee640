#pragma once

#include <QImage>

// The owl on its branch, drawn with QPainter.
namespace Uil {

constexpr int Breedte = 105;
constexpr int Hoogte = 180;

// The window's light grey, so the picture blends into the exercise screen.
constexpr QRgb Achtergrond = 0xFFE0E0E0;

struct Houding {
    double oogOpen = 1.0;  // 1 wide open, 0 shut
    bool blij = false;     // eyes shut in two happy arches
    double kop = 0.0;      // -1 head turned to its left (our left), 0 straight, 1 to the right
    double vleugels = 0.0; // 0 folded, 1 raised high
};

// One opaque frame of Breedte x Hoogte pixels.
QImage teken(const Houding& houding);

} // namespace Uil
