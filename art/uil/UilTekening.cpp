#include "UilTekening.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace Uil {

namespace {

// Drawn four times larger and scaled down, for smooth edges.
constexpr int Schaal = 4;

const QColor Lijn(70, 45, 25);
const QColor Tak(125, 84, 48);
const QColor TakDonker(92, 60, 32);
const QColor Blad(112, 172, 72);
const QColor BladNerf(78, 128, 50);
const QColor Veren(156, 104, 62);
const QColor VerenDonker(112, 72, 42);
const QColor Ooglid(172, 120, 76);
const QColor Buik(242, 224, 186);
const QColor BuikVlek(196, 150, 100);
const QColor Gezicht(247, 234, 208);
const QColor Iris(250, 186, 40);
const QColor Pupil(28, 22, 22);
const QColor Snavel(242, 152, 40);
const QColor Poot(238, 164, 52);
const QColor Wang(244, 160, 150, 130);

QPen lijn(double breedte = 1.2) {
    return QPen(Lijn, breedte, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void tekenBlad(QPainter& p, QPointF steel, double hoek, double lengte) {
    p.save();
    p.translate(steel);
    p.rotate(hoek);
    QPainterPath blad;
    blad.moveTo(0, 0);
    blad.cubicTo(lengte * 0.3, -lengte * 0.35, lengte * 0.8, -lengte * 0.3, lengte, 0);
    blad.cubicTo(lengte * 0.8, lengte * 0.3, lengte * 0.3, lengte * 0.35, 0, 0);
    p.setPen(QPen(BladNerf, 0.9));
    p.setBrush(Blad);
    p.drawPath(blad);
    p.drawLine(QPointF(0, 0), QPointF(lengte * 0.85, 0));
    p.restore();
}

void tekenTak(QPainter& p) {
    QPainterPath tak;
    tak.moveTo(-6, 156);
    tak.cubicTo(30, 161, 70, 155, 112, 150);
    tak.lineTo(112, 159);
    tak.cubicTo(70, 164, 30, 170, -6, 166);
    tak.closeSubpath();
    p.setPen(QPen(TakDonker, 1.2));
    p.setBrush(Tak);
    p.drawPath(tak);
    // A twig hanging down to the right, and the bark's grain.
    p.setPen(QPen(Tak, 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(78, 160), QPointF(96, 174));
    p.setPen(QPen(TakDonker, 0.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 162), QPointF(22, 163));
    p.drawLine(QPointF(86, 156), QPointF(100, 154.5));
    tekenBlad(p, QPointF(96, 174), 20, 11);
    tekenBlad(p, QPointF(12, 160), -150, 12);
    tekenBlad(p, QPointF(104, 153), -40, 10);
}

void tekenStaart(QPainter& p) {
    QPainterPath staart;
    staart.moveTo(42, 150);
    staart.lineTo(46, 174);
    staart.lineTo(52.5, 168);
    staart.lineTo(59, 174);
    staart.lineTo(63, 150);
    staart.closeSubpath();
    p.setPen(lijn());
    p.setBrush(VerenDonker);
    p.drawPath(staart);
}

// A wing hangs down from the shoulder at rest and swings outward and up by `hoek` degrees. A
// lifted wing is drawn shorter, as seen from the front, so it stays inside the picture.
void tekenVleugel(QPainter& p, QPointF schouder, double hoek, double lengte, bool links) {
    p.save();
    p.translate(schouder);
    if (!links)
        p.scale(-1, 1);
    p.rotate(hoek);
    p.scale(1, lengte);
    QPainterPath vleugel;
    vleugel.moveTo(3, -4);
    vleugel.cubicTo(-12, 4, -13, 34, -3, 52);
    vleugel.cubicTo(6, 42, 9, 18, 3, -4);
    p.setPen(lijn());
    p.setBrush(VerenDonker);
    p.drawPath(vleugel);
    // Flight feathers.
    p.setPen(QPen(Veren, 1.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-3, 30), QPointF(-5, 44));
    p.drawLine(QPointF(1, 28), QPointF(0, 42));
    p.drawLine(QPointF(-5, 16), QPointF(-6, 28));
    p.restore();
}

void tekenLijf(QPainter& p) {
    p.setPen(lijn());
    p.setBrush(Veren);
    p.drawEllipse(QPointF(52.5, 112), 35, 46);

    p.setPen(Qt::NoPen);
    p.setBrush(Buik);
    p.drawEllipse(QPointF(52.5, 122), 24, 31);
    // The belly's feather pattern: rows of small arches, every other row shifted.
    p.setPen(QPen(BuikVlek, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double rijen[] = {102, 112, 122, 132, 142};
    for (int r = 0; r < 5; ++r) {
        const double y = rijen[r];
        const double breedte = (r == 0 || r == 4) ? 14 : 20;
        const double start = (r % 2 == 0) ? 52.5 - breedte : 52.5 - breedte + 5;
        for (double x = start; x <= 52.5 + breedte; x += 10) {
            QPainterPath boog;
            boog.moveTo(x - 3, y);
            boog.quadTo(x, y + 3.5, x + 3, y);
            p.drawPath(boog);
        }
    }
}

void tekenPoten(QPainter& p) {
    p.setPen(QPen(Lijn, 0.9));
    p.setBrush(Poot);
    for (double midden : {41.0, 64.0})
        for (int t = -1; t <= 1; ++t)
            p.drawRoundedRect(QRectF(midden + t * 4.2 - 2, 153, 4, 8), 2, 2);
}

void tekenOog(QPainter& p, QPointF midden, QPointF kijk, double open, bool blij) {
    const double r = 12.5;
    p.setPen(lijn());
    p.setBrush(Qt::white);
    p.drawEllipse(midden, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Iris);
    p.drawEllipse(midden + kijk, 8.5, 8.5);
    p.setBrush(Pupil);
    p.drawEllipse(midden + kijk, 5.2, 5.2);
    p.setBrush(Qt::white);
    p.drawEllipse(midden + kijk + QPointF(-2.6, -2.8), 2.2, 2.2);
    p.drawEllipse(midden + kijk + QPointF(2.4, 2.4), 1.0, 1.0);

    if (open < 1.0 || blij) {
        // The eyelid comes down from the top, inside the eye's circle.
        const double lid = blij ? 0.0 : open;
        const double rand = midden.y() - r + (1.0 - lid) * 2 * r;
        QPainterPath oog;
        oog.addEllipse(midden, r - 0.5, r - 0.5);
        QPainterPath bedekt;
        bedekt.addRect(QRectF(midden.x() - r, midden.y() - r - 1, 2 * r, rand - (midden.y() - r) + 1));
        p.setBrush(Ooglid);
        p.drawPath(oog.intersected(bedekt));
        p.setPen(lijn(1.4));
        p.setBrush(Qt::NoBrush);
        if (blij) {
            QPainterPath boog;
            boog.moveTo(midden.x() - 7, midden.y() + 2);
            boog.quadTo(midden.x(), midden.y() - 6, midden.x() + 7, midden.y() + 2);
            p.drawPath(boog);
        } else if (lid <= 0.0) {
            QPainterPath boog;
            boog.moveTo(midden.x() - 8, midden.y() + 1);
            boog.quadTo(midden.x(), midden.y() + 7, midden.x() + 8, midden.y() + 1);
            p.drawPath(boog);
        } else {
            const double half = std::sqrt(std::max(0.0, r * r - std::pow(rand - midden.y(), 2)));
            p.drawLine(QPointF(midden.x() - half + 0.8, rand), QPointF(midden.x() + half - 0.8, rand));
        }
    }
}

void tekenKop(QPainter& p, const Houding& h) {
    const double dx = h.kop * 4.5;
    const QPointF kijk(h.kop * 3.5, 0.5);

    // Ear tufts.
    for (bool links : {true, false}) {
        const double s = links ? 1 : -1;
        const double m = 52.5;
        QPainterPath pluim;
        pluim.moveTo(m - s * 30, 42);
        pluim.quadTo(m - s * 36, 24, m - s * 35, 12);
        pluim.quadTo(m - s * 24, 20, m - s * 15, 30);
        pluim.closeSubpath();
        p.setPen(lijn());
        p.setBrush(VerenDonker);
        p.drawPath(pluim);
    }

    p.setPen(lijn());
    p.setBrush(Veren);
    p.drawEllipse(QPointF(52.5, 55), 37, 31);
    // Everything of the face stays inside the head, also when it turns.
    QPainterPath kop;
    kop.addEllipse(QPointF(52.5, 55), 36.3, 30.3);
    p.save();
    p.setClipPath(kop);

    // Face disc: two round halves around the eyes.
    QPainterPath gezicht;
    gezicht.addEllipse(QPointF(37 + dx, 57), 17, 17);
    gezicht.addEllipse(QPointF(68 + dx, 57), 17, 17);
    gezicht.setFillRule(Qt::WindingFill);
    p.setPen(QPen(VerenDonker, 1.0));
    p.setBrush(Gezicht);
    p.drawPath(gezicht.simplified());

    // A few small feather arches on the forehead.
    p.setPen(QPen(VerenDonker, 1.1, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (const QPointF& m : {QPointF(46, 33), QPointF(52.5, 36.5), QPointF(59, 33)}) {
        QPainterPath boog;
        boog.moveTo(m.x() + dx - 2.5, m.y());
        boog.quadTo(m.x() + dx, m.y() + 3, m.x() + dx + 2.5, m.y());
        p.drawPath(boog);
    }

    // Rosy cheeks.
    p.setPen(Qt::NoPen);
    p.setBrush(Wang);
    p.drawEllipse(QPointF(25 + dx, 70), 5, 3.2);
    p.drawEllipse(QPointF(80 + dx, 70), 5, 3.2);

    tekenOog(p, QPointF(37 + dx, 56), kijk, h.oogOpen, h.blij);
    tekenOog(p, QPointF(68 + dx, 56), kijk, h.oogOpen, h.blij);

    QPainterPath snavel;
    snavel.moveTo(47 + dx, 64);
    snavel.quadTo(52.5 + dx, 61, 58 + dx, 64);
    snavel.quadTo(55 + dx, 71, 52.5 + dx, 77);
    snavel.quadTo(50 + dx, 71, 47 + dx, 64);
    p.setPen(lijn(1.0));
    p.setBrush(Snavel);
    p.drawPath(snavel);
    p.restore();
}

} // namespace

QImage teken(const Houding& houding) {
    QImage groot(Breedte * Schaal, Hoogte * Schaal, QImage::Format_ARGB32_Premultiplied);
    groot.fill(Achtergrond);
    {
        QPainter p(&groot);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(Schaal, Schaal);

        tekenStaart(p);
        tekenTak(p);
        // Raised wings lie behind the body, folded ones over its sides.
        const double hoek = houding.vleugels * 150.0;
        const double lengte = 1.0 - 0.5 * std::sin(houding.vleugels * 150.0 * M_PI / 180.0);
        const bool achter = houding.vleugels > 0.25;
        const auto vleugels = [&] {
            tekenVleugel(p, QPointF(26, 88), hoek, lengte, true);
            tekenVleugel(p, QPointF(79, 88), hoek, lengte, false);
        };
        if (achter)
            vleugels();
        tekenLijf(p);
        if (!achter)
            vleugels();
        tekenPoten(p);

        p.save();
        p.translate(52.5, 88);
        p.rotate(houding.kop * 8.0);
        p.translate(-52.5, -88);
        tekenKop(p, houding);
        p.restore();
    }
    return groot.scaled(Breedte, Hoogte, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

} // namespace Uil
