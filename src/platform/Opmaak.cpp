#include "platform/Opmaak.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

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

QPixmap ingebouwd(const QString& naam, const QSize& grootte, const QWidget* voor) {
    const QIcon icoon(QStringLiteral(":/beelden/%1.png").arg(naam));
    const qreal dpr = voor ? voor->devicePixelRatioF() : qGuiApp->devicePixelRatio();
    return icoon.pixmap(grootte, dpr);
}

void geenTitel(QWidget* venster) {
    venster->setWindowTitle(QStringLiteral(" "));
}

} // namespace Opmaak
