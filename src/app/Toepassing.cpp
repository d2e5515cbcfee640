#include "app/Toepassing.h"

#include "app/frmEinde.h"
#include "app/frmGebruik.h"
#include "app/frmIntro.h"
#include "exercise/Algemeen.h"
#include "exercise/TopTienVenster.h"
#include "exercise/frmTaalpit.h"
#include "help/frmHelp.h"
#include "media/Muziek.h"
#include "platform/Dialogen.h"
#include "platform/Inhoud.h"
#include "platform/Logboek.h"
#include "platform/MediaSpeler.h"
#include "platform/Opmaak.h"
#include "platform/Twips.h"
#include "results/Antwoord.h"
#include "results/KlasInstellingen.h"
#include "results/OpzijMelding.h"
#include "results/ResultatenOpslag.h"
#include "results/ResultatenVerzender.h"
#include "results/Vergeten.h"
#include "results/frmResultaten.h"
#include "scores/frmScores1.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <utility>

using Opmaak::toonGemaximaliseerd;

Toepassing::Toepassing(Diensten diensten, QObject* ouder)
    : QObject(ouder), d_(std::move(diensten)), m_sessieBegin(QDateTime::currentDateTimeUtc()) {}

Toepassing::~Toepassing() = default;

ResultatenOpslag& Toepassing::resultaten() {
    if (!m_resultaten) {
        // A teacher's settings may name a class folder and a school server; without them the
        // results stay in the pupil's own data folder.
        const KlasInstellingen klas = KlasInstellingen::lees();
        const auto toegang = klas.inKlasMap() ? ResultatenOpslag::Toegang::Klas : ResultatenOpslag::Toegang::Prive;
        m_resultaten =
            std::make_unique<ResultatenOpslag>(klas.resultatenMap(), ResultatenOpslag::Modus::Schrijven, toegang);
        if (!klas.serverService().isEmpty())
            m_verzender = std::make_unique<ResultatenVerzender>(klas.resultatenMap(), toegang, klas.serverService());
        ruimOp(klas);
    }
    return *m_resultaten;
}

void Toepassing::ruimOp(const KlasInstellingen& klas) {
    // Answers older than the teacher's keeping time go at start: here, and on the school server
    // from the sending thread.
    const QDateTime grens = Vergeten::grens(klas.bewaarDagen, QDateTime::currentDateTimeUtc());
    if (!grens.isValid())
        return;
    const int weg = m_resultaten->wisOuderDan(grens);
    if (weg > 0)
        qCInfo(lcResultaten) << weg << "answers older than" << klas.bewaarDagen << "days deleted";
    if (m_verzender)
        m_verzender->wisOuderDan(grens);
}

void Toepassing::bewaarAntwoord(const Uitkomst& uitkomst) {
    Antwoord a;
    a.naam = Algemeen::SpelerNaam.isEmpty() ? Algemeen::standaardNaam() : Algemeen::SpelerNaam;
    a.niveau = uitkomst.niveau;
    a.bank = uitkomst.bank;
    a.regel = uitkomst.regel;
    a.woord = uitkomst.woord;
    a.zin = uitkomst.zin;
    a.gevraagd = uitkomst.gevraagd;
    a.gekozen = uitkomst.gekozen;
    a.goed = uitkomst.goed;
    a.oefenen = uitkomst.oefenen;
    a.focus = uitkomst.focus;
    // Stored before the pupil sees the verdict. An answer the store cannot take waits in memory
    // for the store to come back; the pupil is told once, after the verdict. A busy class store is
    // only worth a word when it stays busy.
    ResultatenOpslag& opslag = resultaten();
    if (!opslag.bewaar(a) && !m_nietBewaardGemeld &&
        (opslag.probleem() != ResultatenOpslag::Probleem::Bezet || opslag.wachtend() >= 3))
        m_nietBewaard = nietBewaardTekst(ResultatenOpslag::redenVoorLeerling(opslag.probleem()));
    // Off the pupil's path: the sending thread takes the pending answers to the school server.
    if (m_verzender)
        m_verzender->verzendNu();
}

QString Toepassing::nietBewaardTekst(const QString& reden) {
    return QStringLiteral("Je antwoorden worden nu niet bewaard, want %1.\n\nJe kunt gewoon verder oefenen. Taalpit "
                          "onthoudt je antwoorden zolang het openstaat, en bewaart ze zodra het weer kan. Zeg het "
                          "even tegen je juf of meester.")
        .arg(reden);
}

void Toepassing::meldNietBewaard() {
    if (m_nietBewaard.isEmpty() || m_nietBewaardGemeld || !oefenscherm_)
        return;
    m_nietBewaardGemeld = true;
    const QString tekst = std::exchange(m_nietBewaard, QString());
    d_.dialogen.melding(oefenscherm_, applicatieTitel(), tekst, Dialogen::Pictogram::Informatie);
}

void Toepassing::openResultaten() {
    if (!oefenscherm_)
        return;
    const QString naam = Algemeen::SpelerNaam.isEmpty() ? Algemeen::standaardNaam() : Algemeen::SpelerNaam;
    // Answers that waited in memory go in first, when the store is back.
    ResultatenOpslag& opslag = resultaten();
    opslag.schrijfWachtrij();
    // A damaged store kept aside took answers out of view: said once to each pupil.
    const QStringList opzij =
        OpzijMelding::nieuw(opslag.map(), QStringLiteral("leerling:") + ResultatenBron::naamSleutel(naam));
    if (!opzij.isEmpty())
        d_.dialogen.melding(oefenscherm_, applicatieTitel(), OpzijMelding::tekstVoorLeerling(opzij),
                            Dialogen::Pictogram::Informatie);
    if (!oefenscherm_)
        return;
    frmResultaten venster(opslag, naam, m_sessieBegin, oefenscherm_->Niveau, oefenscherm_);
    if (!opslag.isOpen())
        venster.zetMelding(
            QStringLiteral("Dat komt doordat %1.").arg(ResultatenOpslag::redenVoorLeerling(opslag.probleem())));
    else if (opslag.wachtend() > 0)
        venster.zetMelding(opslag.wachtend() == 1
                               ? QStringLiteral("Je laatste antwoord is nog niet bewaard en telt hier nog niet mee.")
                               : QStringLiteral("Je laatste %1 antwoorden zijn nog niet bewaard en tellen hier nog "
                                                "niet mee.")
                                     .arg(opslag.wachtend()));
    QList<int> regels;
    connect(&venster, &frmResultaten::oefenFoutenGevraagd, &venster, [&] {
        // Only lines of the bank the pupil drills now; the most recent mistake first.
        const QString bank = QFileInfo(Inhoud::zoekPad(QStringLiteral("Data"), oefenscherm_->Niveau == 2
                                                                                   ? QStringLiteral("zinnen2.txt")
                                                                                   : QStringLiteral("zinnen1.txt")))
                                 .fileName();
        for (const auto& r : resultaten().foutRegels(naam, oefenscherm_->Niveau))
            if (r.bank == bank)
                regels << r.regel;
        venster.accept();
    });
    venster.exec();
    if (!regels.isEmpty() && oefenscherm_)
        oefenscherm_->OefenFouten(regels);
}

QWidget* Toepassing::start() {
    // The layout factor at which the screen's free area holds the exercise window's work area (or
    // TAALPIT_SCHAAL); the exercise window fine-tunes it to its own size once it is maximised.
    if (const QScreen* scherm = QGuiApplication::primaryScreen())
        Twips::zetFactor(Twips::factorVoor(scherm->availableGeometry().size()));
    // Messages about the bank wait until the name has been asked: not over the splash or the prompt.
    m_startBezig = true;
    auto* intro = new frmIntro({d_.dialogen, [this] { startMuziek(); }, [this] { return toonOefenscherm(); },
                                [this] {
                                    m_startBezig = false;
                                    if (oefenscherm_)
                                        oefenscherm_->laatMeldingenZien();
                                }});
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
    // The practice focus is read again at every Load, so a teacher's change reaches the next reset.
    auto* scherm = new frmTaalpit(
        {d_.dialogen, d_.geluid, d_.toeval, [] { return KlasInstellingen::lees().oefenSoorten; }, m_startBezig});
    oefenscherm_ = scherm;
    connect(scherm, &frmTaalpit::infoGevraagd, this, &Toepassing::openInfo);
    connect(scherm, &frmTaalpit::sluitenGevraagd, this, &Toepassing::sluiten);
    connect(scherm, &frmTaalpit::resultatenGevraagd, this, &Toepassing::openResultaten);
    connect(&scherm->ronde(), &Oefenronde::antwoordBeoordeeld, this, &Toepassing::bewaarAntwoord);
    connect(&scherm->ronde(), &Oefenronde::antwoordGecontroleerd, this, &Toepassing::meldNietBewaard);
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
    if (!oefenscherm_ || sluitVraagOpen_) {
        qCDebug(lcAfsluiten) << "close asked while" << (oefenscherm_ ? "the question is open" : "no exercise window");
        return;
    }
    sluitVraagOpen_ = true;
    qCDebug(lcAfsluiten) << "closing question shown";
    const auto antwoord =
        d_.dialogen.vraagJaNee(oefenscherm_, QStringLiteral("EINDE VAN 'TAALPIT'."),
                               QStringLiteral("Wil je de 10 hoogste scores zien ?"), Dialogen::Pictogram::Informatie);
    qCDebug(lcAfsluiten) << "closing question answered" << (antwoord == Dialogen::Antwoord::Ja ? "Ja" : "Nee");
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
