#include "platform/Indeling.h"

#include "platform/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QProxyStyle>
#include <QRadioButton>
#include <algorithm>
#include <cmath>

namespace {

// The style of option buttons and check boxes, with their round and square marks and the room
// beside them at the layout factor, so a caption keeps its place relative to its mark.
class SchaalStijl : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metriek, const QStyleOption* optie, const QWidget* w) const override {
        const int basis = QProxyStyle::pixelMetric(metriek, optie, w);
        switch (metriek) {
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_RadioButtonLabelSpacing:
        case PM_CheckBoxLabelSpacing:
            return static_cast<int>(std::lround(basis * Twips::factor()));
        default:
            return basis;
        }
    }
};

QStyle* schaalStijl() {
    static QPointer<QStyle> stijl;
    if (!stijl) {
        stijl = new SchaalStijl;
        stijl->setParent(qApp);
    }
    return stijl;
}

} // namespace

QStyle* Indeling::merkStijl() {
    return schaalStijl();
}

Indeling::Indeling(QWidget* venster) : m_venster(venster), m_factor(Twips::factor()) {}

int Indeling::pixelsX(double twips) const {
    return static_cast<int>(std::lround(twips * m_factor / Twips::perPixelX()));
}

int Indeling::pixelsY(double twips) const {
    return static_cast<int>(std::lround(twips * m_factor / Twips::perPixelY()));
}

QRect Indeling::rechthoek(double links, double boven, double breedte, double hoogte) const {
    return QRect(m_oorsprong.x() + pixelsX(links), m_oorsprong.y() + pixelsY(boven), pixelsX(breedte), pixelsY(hoogte));
}

QFont Indeling::geschaald(const QFont& ontwerp) const {
    QFont f = ontwerp;
    if (ontwerp.pointSizeF() > 0)
        f.setPointSizeF(ontwerp.pointSizeF() * m_factor);
    else if (ontwerp.pixelSize() > 0)
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(ontwerp.pixelSize() * m_factor))));
    return f;
}

void Indeling::registreer(QWidget* w, const QRectF& twips, bool alleenPunt) {
    if (!w)
        return;
    if (qobject_cast<QRadioButton*>(w) || qobject_cast<QCheckBox*>(w))
        w->setStyle(schaalStijl());
    // The font the control was given before it was placed is its design font.
    const bool heeftLetter = std::any_of(m_letters.begin(), m_letters.end(), [w](const Letter& l) { return l.w == w; });
    if (!heeftLetter && w->testAttribute(Qt::WA_SetFont)) {
        m_letters.push_back({w, w->font()});
        w->setFont(geschaald(w->font()));
    }
    auto bestaand = std::find_if(m_plekken.begin(), m_plekken.end(), [w](const Plek& p) { return p.w == w; });
    if (bestaand != m_plekken.end())
        *bestaand = {w, twips, alleenPunt};
    else
        m_plekken.push_back({w, twips, alleenPunt});
    zet({w, twips, alleenPunt});
}

void Indeling::plaats(QWidget* w, double links, double boven, double breedte, double hoogte) {
    registreer(w, QRectF(links, boven, breedte, hoogte), false);
}

void Indeling::plaatsPunt(QWidget* w, double links, double boven) {
    registreer(w, QRectF(links, boven, 0, 0), true);
}

void Indeling::letter(QWidget* w, const QFont& ontwerp) {
    auto bestaand = std::find_if(m_letters.begin(), m_letters.end(), [w](const Letter& l) { return l.w == w; });
    if (bestaand != m_letters.end())
        bestaand->ontwerp = ontwerp;
    else
        m_letters.push_back({w, ontwerp});
    w->setFont(geschaald(ontwerp));
}

void Indeling::zet(const Plek& plek) const {
    if (!plek.w)
        return;
    const QRectF& t = plek.twips;
    // Controls on the window itself move with the design area; those in a frame keep their place in it.
    const QPoint verschuiving = plek.w->parentWidget() == m_venster ? m_oorsprong : QPoint();
    const QPoint punt = verschuiving + QPoint(pixelsX(t.x()), pixelsY(t.y()));
    if (plek.alleenPunt) {
        plek.w->adjustSize();
        plek.w->move(punt);
    } else {
        plek.w->setGeometry(QRect(punt, QSize(pixelsX(t.width()), pixelsY(t.height()))));
    }
}

void Indeling::pasToe(double factor, QPoint oorsprong) {
    m_factor = factor;
    m_oorsprong = oorsprong;
    for (const Letter& l : m_letters)
        if (l.w)
            l.w->setFont(geschaald(l.ontwerp));
    for (const Plek& p : m_plekken)
        zet(p);
}
