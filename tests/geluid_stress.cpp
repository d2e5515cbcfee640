// Helper of the sound stress test: drives the real sound layers through a sound server, many times
// and fast, as an hour of pupils would.
//   taalpit_geluid_stress effecten <datamap> <aantal>   music plays, and <aantal> verdict sounds
//                                                       after each other, with a short pause between
//   taalpit_geluid_stress start <datamap>               one start of the program's sound: music
//                                                       starts, a verdict sound plays, the end comes
//   taalpit_geluid_stress terug <datamap> <seconden>    plays a verdict sound every 300 ms for that
//                                                       long; says when each one was and was not
//                                                       heard, and how long each play took
// Most verdict sounds are cut to their first 40 ms, so that thousands fit in a minute; every
// tenth is played whole.
#include "media/Geluid.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Inhoud.h"
#include "platform/MediaSpeler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <cstdio>

namespace {

void wacht(int ms) {
    QEventLoop lus;
    QTimer::singleShot(ms, &lus, &QEventLoop::quit);
    lus.exec();
}

// The same WAV image with its data cut to the first `ms` milliseconds (whole frames).
QByteArray ingekort(const QByteArray& wav, int ms) {
    const WavKop kop = leesWavKop(wav);
    if (!kop.speelbaar)
        return wav;
    const qsizetype lengte =
        qMin<qsizetype>(kop.dataLengte, qsizetype(kop.frequentie) * ms / 1000 * kop.bytesPerFrame());
    QByteArray uit = wav.left(kop.dataBegin + lengte);
    // The data chunk's size field lies just before its first byte; RIFF's size counts the rest.
    auto zet32 = [&uit](qsizetype op, quint32 waarde) {
        for (int i = 0; i < 4; ++i)
            uit[op + i] = char((waarde >> (8 * i)) & 0xff);
    };
    zet32(kop.dataBegin - 4, quint32(lengte));
    zet32(4, quint32(uit.size() - 8));
    return uit;
}

struct Geluiden {
    QByteArray goed, fout, goedKort, foutKort;
};

Geluiden laad(const QString& data) {
    Inhoud::zetWortel(data);
    Geluiden g;
    g.goed = LeesGeluid(QStringLiteral("goed.wav"));
    g.fout = LeesGeluid(QStringLiteral("fout.wav"));
    g.goedKort = ingekort(g.goed, 40);
    g.foutKort = ingekort(g.fout, 40);
    return g;
}

std::unique_ptr<EchteMediaSpeler> startMuziek(const QString& data) {
    auto speler = std::make_unique<EchteMediaSpeler>();
    speler->zetHerhalingen(3);
    speler->zetBestand(data + "/Geluid/cooleys.mid");
    speler->speel();
    return speler;
}

int effecten(const QString& data, int aantal) {
    const Geluiden g = laad(data);
    if (!leesWavKop(g.goed).speelbaar || !leesWavKop(g.fout).speelbaar) {
        std::printf("FOUT: goed.wav of fout.wav is niet speelbaar\n");
        return 1;
    }
    EchteGeluidsuitvoer uitvoer;
    auto muziek = startMuziek(data);
    QElapsedTimer klok;
    klok.start();
    qint64 langste = 0, totaal = 0;
    for (int i = 0; i < aantal; ++i) {
        const bool goed = i % 2 == 0;
        const bool heel = i % 10 == 9;
        const QByteArray& wav = heel ? (goed ? g.goed : g.fout) : (goed ? g.goedKort : g.foutKort);
        QElapsedTimer duur;
        duur.start();
        uitvoer.speel(wav);
        const qint64 extra = duur.elapsed() - leesWavKop(wav).duurUs() / 1000;
        langste = qMax(langste, extra);
        totaal += extra;
        // The verdict box is up for a moment; every twentieth answer switches the music off and on.
        wacht(QRandomGenerator::global()->bounded(0, 60));
        if (i % 20 == 19) {
            muziek->pauzeer();
            wacht(5);
            muziek->speel();
        }
        if ((i + 1) % 100 == 0)
            std::printf("%d geluiden in %.1f s\n", i + 1, double(klok.elapsed()) / 1000.0);
    }
    std::printf("klaar: %d geluiden in %.1f s; speel() wachtte gemiddeld %lld ms en hooguit %lld ms langer dan het "
                "geluid duurde\n",
                aantal, double(klok.elapsed()) / 1000.0, totaal / qMax(1, aantal), langste);
    return 0;
}

int start(const QString& data) {
    const Geluiden g = laad(data);
    EchteGeluidsuitvoer uitvoer;
    auto muziek = startMuziek(data);
    wacht(QRandomGenerator::global()->bounded(0, 200));
    uitvoer.speel(g.goedKort);
    wacht(QRandomGenerator::global()->bounded(0, 100));
    uitvoer.speel(g.foutKort);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (a.size() == 4 && a[1] == "effecten")
        return effecten(a[2], a[3].toInt());
    if (a.size() == 3 && a[1] == "start")
        return start(a[2]);
    std::fprintf(stderr, "gebruik: %s effecten <datamap> <aantal> | start <datamap>\n", argv[0]);
    return 2;
}
