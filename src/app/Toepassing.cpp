#include "app/Toepassing.h"

#include "app/frmEinde.h"
#include "app/frmGebruik.h"
#include "app/frmIntro.h"
#include "exercise/TopTienVenster.h"
#include "exercise/frmTaalpit.h"
#include "help/frmHelp.h"
#include "media/Muziek.h"
#include "platform/Dialogen.h"
#include "platform/MediaSpeler.h"
#include "platform/Opmaak.h"
#include "scores/frmScores1.h"

using Opmaak::toonGemaximaliseerd;

Toepassing::Toepassing(Diensten diensten, QObject* ouder) : QObject(ouder), d_(std::move(diensten)) {}

QWidget* Toepassing::start() {
    auto* intro = new frmIntro({d_.dialogen, [this] { startMuziek(); }, [this] { return toonOefenscherm(); }});
    intro->show();
    return intro;
}

void Toepassing::startMuziek() {
    // Loading the player runs its start sequence; the splash then runs it once more.
    frmMuziek::laad(d_.maakSpeler ? d_.maakSpeler() : nullptr);
    StartMuziek();
    MuziekAanUit();
    MuziekAanUit();
}

frmTaalpit* Toepassing::toonOefenscherm() {
    if (oefenscherm_)
        return oefenscherm_;
    auto* scherm = new frmTaalpit({d_.dialogen, d_.geluid, d_.toeval});
    oefenscherm_ = scherm;
    connect(scherm, &frmTaalpit::infoGevraagd, this, &Toepassing::openInfo);
    connect(scherm, &frmTaalpit::sluitenGevraagd, this, &Toepassing::sluiten);
    toonGemaximaliseerd(scherm);
    scherm->raise();
    scherm->activateWindow();
    return scherm;
}

void Toepassing::openInfo() {
    if (!oefenscherm_)
        return;
    openInfoScherm(oefenscherm_, d_.koppelingen);
}

void Toepassing::sluiten() {
    // One closing question at a time, however often the close picture or the window manager asks.
    if (!oefenscherm_ || sluitVraagOpen_)
        return;
    sluitVraagOpen_ = true;
    const auto antwoord =
        d_.dialogen.vraagJaNee(oefenscherm_, QStringLiteral("EINDE VAN 'TAALPIT'."),
                               QStringLiteral("Wil je de 10 hoogste scores zien ?"), Dialogen::Pictogram::Informatie);
    if (antwoord == Dialogen::Antwoord::Ja) {
        frmScores1* scores = TopTienVenster::haal();
        disconnect(scores, &frmScores1::sluitenGeklikt, this, nullptr);
        connect(scores, &frmScores1::sluitenGeklikt, this, &Toepassing::scoresGesloten);
        scores->show();
        scores->raise();
        scores->activateWindow();
    } else {
        toonEinde();
    }
    frmHelp::sluitVerzoek();
    oefenscherm_->staSluitenToe();
    oefenscherm_->close();
    oefenscherm_->deleteLater();
}

void Toepassing::scoresGesloten() {
    toonEinde();
    if (frmScores1* scores = TopTienVenster::bestaand())
        scores->close();
}

QWidget* Toepassing::toonEinde() {
    auto* einde = new frmEinde([this] { beeindig(); });
    toonGemaximaliseerd(einde);
    return einde;
}

void Toepassing::beeindig() {
    if (beeindigd_)
        return;
    beeindigd_ = true;
    // The music player unloads itself when the application quits; no window's closing step runs.
    if (d_.beeindig)
        d_.beeindig();
}
