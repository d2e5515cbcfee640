#include "media/Muziek.h"

#include "platform/Inhoud.h"

#include <QCoreApplication>

namespace {

frmMuziek*& enige() {
    static frmMuziek* f = nullptr;
    return f;
}

// The player's stored repeat count, also the count a chosen tune gets.
constexpr int aantalHerhalingen = 20;
constexpr int starttune = 8;

frmMuziek& muziekVenster() {
    return *frmMuziek::laad();
}

QString tunePad(int nummer) {
    return Inhoud::zoekPad(QStringLiteral("Geluid"), muziekBestand(nummer));
}

} // namespace

QString muziekBestand(int nummer) {
    static const char* const bestanden[] = {"wilucome.mid", "ballet.mid",      "highreel.mid", "furelise2.mid",
                                            "duits.mid",    "singingrain.mid", "pipeswed.mid", "cooleys.mid"};
    if (nummer < 1 || nummer > 8)
        return {};
    return QString::fromLatin1(bestanden[nummer - 1]);
}

frmMuziek::frmMuziek(std::unique_ptr<MediaSpeler> speler) : MediaPlayer1(std::move(speler)) {
    setObjectName(QStringLiteral("frmMuziek"));
    MediaPlayer1->zetHerhalingen(aantalHerhalingen);
}

frmMuziek* frmMuziek::laad(std::unique_ptr<MediaSpeler> speler) {
    if (enige())
        return enige();
    if (!speler)
        speler = maakEchteMediaSpeler();
    enige() = new frmMuziek(std::move(speler));
    // The music ends with the program; release the sound device before the application goes.
    if (auto* app = QCoreApplication::instance())
        QObject::connect(app, &QCoreApplication::aboutToQuit, enige(), [] { frmMuziek::ontlaad(); });
    enige()->Form_Load();
    return enige();
}

frmMuziek* frmMuziek::instantie() {
    return enige();
}

void frmMuziek::ontlaad() {
    frmMuziek* f = enige();
    if (!f)
        return;
    f->Form_Unload();
    enige() = nullptr;
    delete f;
}

void frmMuziek::Form_Load() {
    // The two switches come while the new tune still waits to sound, so neither acts.
    StartMuziek();
    MuziekAanUit();
    MuziekAanUit();
}

void frmMuziek::Form_Unload() {
    if (MediaPlayer1->speelStatus() == MediaSpeler::Speelt)
        MediaPlayer1->pauzeer();
}

void StartMuziek() {
    frmMuziek& f = muziekVenster();
    f.MediaPlayer1->zetBestand(tunePad(starttune));
    f.MediaPlayer1->speel();
}

void MuziekAanUit() {
    MediaSpeler& speler = *muziekVenster().MediaPlayer1;
    switch (speler.speelStatus()) {
    case MediaSpeler::Speelt:
        speler.pauzeer();
        break;
    case MediaSpeler::Gestopt:
    case MediaSpeler::Gepauzeerd:
        speler.speel();
        break;
    default:
        break;
    }
}

void KiesMuziek() {
    frmMuziek& f = muziekVenster();
    MediaSpeler& speler = *f.MediaPlayer1;
    speler.pauzeer();
    bool isGetal = false;
    const double getal = f.txtMuziek().trimmed().toDouble(&isGetal);
    if (isGetal && getal >= 1 && getal <= 8 && getal == int(getal))
        speler.zetBestand(tunePad(int(getal)));
    speler.zetHerhalingen(aantalHerhalingen);
    speler.speel();
}
