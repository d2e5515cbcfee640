#include "platform/Opmaak.h"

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

void toonGemaximaliseerd(QWidget* w) {
    if (const QScreen* scherm = QGuiApplication::primaryScreen())
        w->setGeometry(scherm->availableGeometry());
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
