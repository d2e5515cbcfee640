#include "app/frmIntro.h"

#include "exercise/Algemeen.h"
#include "platform/Dialogen.h"
#include "platform/Indeling.h"
#include "platform/Opmaak.h"
#include "platform/Twips.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>

namespace {

using Opmaak::label;

} // namespace

QString frmIntro::naamPrompt() {
    return QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\n"
                          "Gebruik in dit scherm even de knop 'HELP'\r\n"
                          "voor iets meer uitleg bij dit programma.");
}

frmIntro::frmIntro(Stappen stappen, QWidget* ouder)
    : QWidget(ouder, Qt::SplashScreen | Qt::FramelessWindowHint), stappen_(std::move(stappen)) {
    setObjectName(QStringLiteral("frmIntro"));
    Opmaak::geenTitel(this);
    Opmaak::achtergrond(this, Opmaak::lichtgrijs);
    setFixedSize(Twips::naarPixelsX(6765), Twips::naarPixelsY(5385));
    if (const QScreen* scherm = QGuiApplication::primaryScreen())
        move(scherm->availableGeometry().center() - rect().center());

    // Positions, sizes and fonts at the layout factor.
    Indeling indeling(this);
    FrameIntro = new QGroupBox(this);
    FrameIntro->setObjectName(QStringLiteral("FrameIntro"));
    indeling.plaats(FrameIntro, 240, 120, 6240, 5010);

    imgLogo = new QLabel(FrameIntro);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setScaledContents(true);
    indeling.plaats(imgLogo, 120, 240, 3255, 2175);
    imgLogo->setPixmap(Opmaak::ingebouwd(QStringLiteral("logo"), imgLogo->size(), this));

    Label1 = label(FrameIntro, "Label1", QStringLiteral("Taalpit"), Opmaak::arial(32.25, true), QColor(255, 0, 0));
    Label1->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    indeling.plaats(Label1, 3600, 240, 2370, 1365);

    lblVersion =
        label(FrameIntro, "lblVersion", QStringLiteral("Versie 1.0"), Opmaak::arial(12, true), QColor(0, 0, 255));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->adjustSize();
    // Sized to its text and centred under the name.
    indeling.plaatsPunt(lblVersion, 4200, 2040);

    const QColor blauw(0, 0, 255);
    lblIntro2 = label(FrameIntro, "lblIntro2", QStringLiteral(" DEZE SOFTWARE IS \"FREEWARE\" (GRATIS)."),
                      Opmaak::arial(9.75, true), blauw);
    indeling.plaats(lblIntro2, 960, 3000, 4455, 255);
    lblIntro3 =
        label(FrameIntro, "lblIntro3",
              QStringLiteral("KLIK IN HET VOLGENDE SCHERM IN HET MENU OP DE KNOP \"INFO MELDAK\" VOOR MEER UITLEG."),
              Opmaak::arial(9.75, true), blauw);
    lblIntro3->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblIntro3->setWordWrap(true);
    indeling.plaats(lblIntro3, 600, 3480, 5055, 615);
    lblThanks = label(FrameIntro, "lblThanks", QStringLiteral("Met dank aan : All Internet Community - ..."),
                      Opmaak::arial(9.75, true), QColor(255, 0, 0));
    indeling.plaats(lblThanks, 1080, 4200, 4215, 375);

    // Labels whose text is wider than their design box grow to the right instead of cutting it off.
    for (QLabel* l : {lblIntro2, lblThanks})
        if (l->sizeHint().width() > l->width())
            l->resize(l->sizeHint().width(), std::max(l->height(), l->sizeHint().height()));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, &frmIntro::Timer1_Timer);
    Timer1->start();
}

void frmIntro::closeEvent(QCloseEvent* e) {
    // A close by the window manager before the timer would leave nothing on screen: it starts
    // the program at once instead.
    if (!gestart_) {
        e->ignore();
        QMetaObject::invokeMethod(this, &frmIntro::Timer1_Timer, Qt::QueuedConnection);
        return;
    }
    QWidget::closeEvent(e);
}

void frmIntro::Timer1_Timer() {
    if (gestart_)
        return;
    gestart_ = true;
    Timer1->stop();
    if (stappen_.startMuziek)
        stappen_.startMuziek();
    QWidget* oefenscherm = stappen_.toonOefenscherm ? stappen_.toonOefenscherm() : nullptr;
    // Taken as typed: no trimming, no length limit; only kept on one line.
    Algemeen::SpelerNaam = Opmaak::eenRegel(stappen_.dialogen.invoer(oefenscherm, naamTitel(), naamPrompt()));
    if (Algemeen::SpelerNaam.isEmpty())
        Algemeen::SpelerNaam = Algemeen::standaardNaam();
    if (stappen_.naamGevraagd)
        stappen_.naamGevraagd();
    close();
    deleteLater();
}
