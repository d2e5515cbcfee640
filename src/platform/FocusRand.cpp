#include "platform/FocusRand.h"

#include "platform/Twips.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QPainter>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cmath>

namespace {

QPointer<FocusRand>& huidigeRand() {
    static QPointer<FocusRand> rand;
    return rand;
}

bool krijgtRand(const QWidget* w) {
    return w && !w->isWindow() && w->parentWidget() && w->isVisible();
}

// The part of a control the frame goes around, in the control's own coordinates: the caption of
// an option button or check box (its mark and what stands before it stay free), else all of it.
QRect omlijnd(const QWidget* w) {
    const auto* knop = qobject_cast<const QAbstractButton*>(w);
    const bool rond = qobject_cast<const QRadioButton*>(w);
    if (!knop || (!rond && !qobject_cast<const QCheckBox*>(w)) || knop->text().isEmpty())
        return w->rect();
    QStyleOptionButton optie;
    optie.initFrom(w);
    optie.text = knop->text();
    optie.icon = knop->icon();
    optie.iconSize = knop->iconSize();
    const QRect tekst =
        w->style()->subElementRect(rond ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &optie, w);
    return tekst.isValid() ? tekst.intersected(w->rect()) : w->rect();
}

} // namespace

int FocusRand::dikte() {
    return std::max(2, static_cast<int>(std::lround(2 * Twips::factor())));
}

void FocusRand::installeer() {
    static bool geinstalleerd = false;
    if (geinstalleerd || !qApp)
        return;
    geinstalleerd = true;
    QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* nieuw) {
        FocusRand* rand = huidigeRand();
        if (!krijgtRand(nieuw)) {
            if (rand)
                rand->volg(nullptr);
            return;
        }
        // The frame lives beside the control; when its old parent went, a new one is made.
        if (!rand) {
            rand = new FocusRand(nieuw);
            huidigeRand() = rand;
        }
        rand->volg(nieuw);
    });
}

FocusRand* FocusRand::huidig() {
    return huidigeRand();
}

FocusRand::FocusRand(QWidget* doel) : QWidget(doel->parentWidget()) {
    setObjectName(QStringLiteral("focusRand"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void FocusRand::volg(QWidget* doel) {
    if (m_doel)
        m_doel->removeEventFilter(this);
    m_doel = doel;
    if (!doel) {
        hide();
        return;
    }
    if (parentWidget() != doel->parentWidget())
        setParent(doel->parentWidget());
    doel->installEventFilter(this);
    plaats();
}

void FocusRand::plaats() {
    if (!krijgtRand(m_doel) || !m_doel->hasFocus()) {
        hide();
        return;
    }
    const int rand = dikte() + 1;
    const QRect vak = omlijnd(m_doel).translated(m_doel->pos());
    setGeometry(vak.adjusted(-rand, -rand, rand, rand));
    show();
    raise();
    update();
}

bool FocusRand::eventFilter(QObject* object, QEvent* event) {
    if (object == m_doel) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ZOrderChange:
            plaats();
            break;
        case QEvent::ParentChange:
            volg(m_doel);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(object, event);
}

void FocusRand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A ring of `breedte` pixels just inside `vak`; the inside stays as it is.
    const auto ring = [&p](const QRect& vak, int breedte, const QColor& kleur) {
        p.fillRect(QRect(vak.left(), vak.top(), vak.width(), breedte), kleur);
        p.fillRect(QRect(vak.left(), vak.bottom() - breedte + 1, vak.width(), breedte), kleur);
        p.fillRect(QRect(vak.left(), vak.top(), breedte, vak.height()), kleur);
        p.fillRect(QRect(vak.right() - breedte + 1, vak.top(), breedte, vak.height()), kleur);
    };
    // White outside, dark inside: the line stands out on light and dark backgrounds alike.
    ring(rect(), 1, Qt::white);
    ring(rect().adjusted(1, 1, -1, -1), dikte(), Qt::black);
}
