#include "platform/Opmaak.h"

#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>
#include <cmath>

namespace Opmaak {

QFont arial(double punten, bool vet, bool onderlijnd) {
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punten);
    f.setBold(vet);
    f.setUnderline(onderlijnd);
    return f;
}

void tekstKleur(QWidget* w, const QColor& kleur) {
    QPalette p = w->palette();
    for (auto groep : {QPalette::Active, QPalette::Inactive})
        for (auto rol : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            p.setColor(groep, rol, kleur);
    w->setPalette(p);
}

void achtergrond(QWidget* w, const QColor& kleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kleur);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void knopKleur(QWidget* w, const QColor& kleur) {
    QPalette p = w->palette();
    p.setColor(QPalette::Button, kleur);
    w->setPalette(p);
    // The face in exactly this colour, flat: the style would paint a gradient of its own tints.
    // A raised grey edge that sinks when pressed; the caption keeps the button's text colour and
    // font, and the focus frame is drawn around the button (FocusRand).
    w->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 2px outset rgb(176, 176, 176);"
                                    " padding: 0px 4px; }"
                                    "QPushButton:pressed { border-style: inset; }"
                                    "QPushButton:disabled { color: rgb(120, 120, 120); }")
                         .arg(kleur.name(QColor::HexRgb)));
}

QFont msSansSerif(double punten) {
    // Mapped to the desktop's sans-serif by fontconfig, as Arial is mapped to Liberation Sans.
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(punten);
    // Regular, whatever the frame around it is set in.
    f.setBold(false);
    f.setItalic(false);
    f.setUnderline(false);
    return f;
}

QString eenRegel(QString naam) {
    for (QChar& c : naam)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return naam;
}

QLabel* label(QWidget* ouder, const char* naam, const QString& tekst, const QFont& font, const QColor& kleur) {
    auto* l = new QLabel(tekst, ouder);
    l->setObjectName(QString::fromLatin1(naam));
    l->setFont(font);
    tekstKleur(l, kleur);
    return l;
}

namespace {

// Keeps a maximised window filling the screen's free area, title bar included, where the window
// manager does not maximise it: one that honours our hints (no resizing) does not, and would leave
// the title bar above the screen's edge.
class SchermVuller : public QObject {
public:
    explicit SchermVuller(QWidget* venster) : QObject(venster), m_venster(venster) {
        setObjectName(QStringLiteral("schermVuller"));
        venster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            m_pogingen = 0;
            [[fallthrough]];
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            if (!m_gepland) {
                m_gepland = true;
                QMetaObject::invokeMethod(this, &SchermVuller::vul, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void vul() {
        m_gepland = false;
        QWidget* w = m_venster;
        const QScreen* scherm = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!scherm || !w->isVisible() || w->isMinimized() || w->isFullScreen())
            return;
        const QRect vrij = scherm->availableGeometry();
        const QRect binnen = w->geometry();
        const QRect buiten = w->frameGeometry();
        if (buiten == vrij || m_pogingen >= 8)
            return;
        // The frame as the window manager draws it around the window, fitted to the free area.
        const QMargins rand(binnen.left() - buiten.left(), binnen.top() - buiten.top(), buiten.right() - binnen.right(),
                            buiten.bottom() - binnen.bottom());
        const QRect gewenst = vrij.marginsRemoved(rand);
        if (gewenst == binnen)
            return;
        ++m_pogingen;
        w->setGeometry(gewenst);
    }

    QWidget* m_venster;
    bool m_gepland = false;
    int m_pogingen = 0; // corrections since the last show; a window manager that keeps moving it wins
};

} // namespace

void toonGemaximaliseerd(QWidget* w) {
    if (const QScreen* scherm = QGuiApplication::primaryScreen())
        w->setGeometry(scherm->availableGeometry());
    if (!w->findChild<QObject*>(QStringLiteral("schermVuller"), Qt::FindDirectChildrenOnly))
        new SchermVuller(w);
    w->showMaximized();
}

QPixmap svgBeeld(const QString& pad, const QSize& grootte, qreal dpr) {
    if (grootte.isEmpty() || !QFile::exists(pad))
        return QPixmap();
    QSvgRenderer svg(pad);
    if (!svg.isValid() || svg.defaultSize().isEmpty())
        return QPixmap();
    QImage beeld(grootte * dpr, QImage::Format_ARGB32_Premultiplied);
    beeld.fill(Qt::transparent);
    QPainter p(&beeld);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    svg.render(&p, QRectF(QPointF(0, 0), QSizeF(beeld.size())));
    p.end();
    beeld.setDevicePixelRatio(dpr);
    return QPixmap::fromImage(std::move(beeld));
}

QPixmap ingebouwd(const QString& naam, const QSize& grootte, const QWidget* voor) {
    const qreal dpr = voor ? voor->devicePixelRatioF() : qGuiApp->devicePixelRatio();
    QPixmap beeld = svgBeeld(QStringLiteral(":/beelden/%1.svg").arg(naam), grootte, dpr);
    if (!beeld.isNull())
        return beeld;
    const QIcon icoon(QStringLiteral(":/beelden/%1.png").arg(naam));
    return icoon.pixmap(grootte, dpr);
}

QCursor handwijzer(double factor) {
    // At the classic size the pixel-exact picture; larger, the drawing at its new size.
    if (std::abs(factor - 1.0) < 0.05)
        return QCursor(QPixmap(QStringLiteral(":/beelden/hand.png")), 13, 5);
    const int zijde = static_cast<int>(std::lround(32 * factor));
    QPixmap hand = svgBeeld(QStringLiteral(":/beelden/hand.svg"), QSize(zijde, zijde), 1.0);
    if (hand.isNull())
        hand = QPixmap(QStringLiteral(":/beelden/hand.png")).scaled(zijde, zijde);
    return QCursor(hand, static_cast<int>(std::lround(13 * factor)), static_cast<int>(std::lround(5 * factor)));
}

void geenTitel(QWidget* venster) {
    venster->setWindowTitle(QStringLiteral(" "));
}

} // namespace Opmaak
