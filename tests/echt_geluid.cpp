// Helper of the real-sound test: plays through the desktop's sound server, and measures a
// recording of it afterwards.
//   taalpit_echt_geluid speel <datamap>           the right-answer sound, then 3 s of music
//   taalpit_echt_geluid meet <opname.raw>         checks a 44100 Hz s16le stereo recording
//   taalpit_echt_geluid cpu <datamap> <seconden>  plays music and reports the CPU it costs
#include "media/Geluid.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Inhoud.h"
#include "platform/MediaSpeler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace {

void wacht(int ms) {
    QEventLoop lus;
    QTimer::singleShot(ms, &lus, &QEventLoop::quit);
    lus.exec();
}

// User plus system CPU time of the whole process (all threads), in seconds.
double cpuSeconden() {
    QFile stat("/proc/self/stat");
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray regel = stat.readAll();
    // Fields after the command name, which stands in parentheses and may hold blanks.
    const QList<QByteArray> velden = regel.mid(regel.lastIndexOf(')') + 2).split(' ');
    const double tikken = velden.value(11).toDouble() + velden.value(12).toDouble(); // utime, stime
    return tikken / double(sysconf(_SC_CLK_TCK));
}

int speelMuziek(const QString& data, int ms, bool meldCpu) {
    EchteMediaSpeler speler;
    speler.zetHerhalingen(1);
    speler.zetBestand(data + "/Geluid/cooleys.mid");
    speler.speel();
    wacht(300); // the tune starts sounding
    const double cpuVoor = cpuSeconden();
    QElapsedTimer klok;
    klok.start();
    wacht(ms - 300);
    const double cpu = cpuSeconden() - cpuVoor;
    const double wand = double(klok.elapsed()) / 1000.0;
    const int status = speler.speelStatus();
    speler.pauzeer();
    wacht(1200); // the released notes and the reverb come out
    if (meldCpu)
        std::printf("muziek: %.2f s CPU in %.2f s = %.2f %% van een kern\n", cpu, wand, 100.0 * cpu / wand);
    if (status != MediaSpeler::Speelt) {
        std::printf("FOUT: de muziek speelde niet (status %d)\n", status);
        return 1;
    }
    return 0;
}

int speel(const QString& data) {
    Inhoud::zetWortel(data);
    const QByteArray goed = LeesGeluid("goed.wav");
    const qint64 duurMs = leesWavKop(goed).duurUs() / 1000;
    if (duurMs <= 0) {
        std::printf("FOUT: goed.wav is niet speelbaar\n");
        return 1;
    }
    EchteGeluidsuitvoer uitvoer;
    QElapsedTimer klok;
    klok.start();
    uitvoer.speel(goed);
    const qint64 geblokkeerd = klok.elapsed();
    std::printf("goed.wav: %lld ms lang, speel() wachtte %lld ms\n", qint64(duurMs), geblokkeerd);
    // A null sink reports up to two seconds of latency, so "heard to its end" may come well after
    // the sound's own length; never later than the player's guard of three seconds, though.
    if (geblokkeerd < duurMs - 50 || geblokkeerd > duurMs + 3300) {
        std::printf("FOUT: speel() wachtte niet tot het geluid uit was\n");
        return 1;
    }
    wacht(700);
    return speelMuziek(data, 3000, true);
}

struct Stuk {
    double begin, eind, niveauDb;
};

int meet(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        std::printf("FOUT: geen opname %s\n", qPrintable(pad));
        return 1;
    }
    const QByteArray ruw = f.readAll();
    const auto* m = reinterpret_cast<const qint16*>(ruw.constData());
    const qsizetype monsters = ruw.size() / 2;
    const qsizetype venster = 441 * 2; // 10 ms of stereo samples
    QList<Stuk> stukken;
    double som = 0;
    qsizetype inStuk = 0;
    int stilteVensters = 0;
    for (qsizetype begin = 0; begin + venster <= monsters; begin += venster) {
        double e = 0;
        for (qsizetype i = begin; i < begin + venster; ++i)
            e += double(m[i]) * m[i];
        const bool klinkt = 10 * std::log10(e / venster / (32768.0 * 32768.0) + 1e-12) > -50;
        const double t = double(begin) / (2 * 44100.0);
        if (klinkt) {
            if (stukken.isEmpty() || stilteVensters > 15) { // quiet for more than 150 ms: a new piece
                if (!stukken.isEmpty())
                    stukken.last().niveauDb = 10 * std::log10(som / double(inStuk) / (32768.0 * 32768.0));
                stukken.append({t, t, 0});
                som = 0;
                inStuk = 0;
            }
            stukken.last().eind = t + 0.01;
            stilteVensters = 0;
        } else {
            ++stilteVensters;
        }
        if (!stukken.isEmpty() && stilteVensters <= 15) {
            som += e;
            inStuk += venster;
        }
    }
    if (!stukken.isEmpty())
        stukken.last().niveauDb = 10 * std::log10(som / double(qMax<qsizetype>(inStuk, 1)) / (32768.0 * 32768.0));
    std::printf("opname: %.2f s\n", double(monsters) / (2 * 44100.0));
    for (const Stuk& s : stukken)
        std::printf("  klank van %.2f tot %.2f s (%.2f s), %.1f dBFS\n", s.begin, s.eind, s.eind - s.begin, s.niveauDb);
    if (stukken.size() != 2) {
        std::printf("FOUT: verwacht twee klanken (het geluid en de muziek), gevonden %lld\n", qint64(stukken.size()));
        return 1;
    }
    const Stuk& effect = stukken[0];
    const Stuk& muziek = stukken[1];
    const bool goed = effect.eind - effect.begin > 0.6 && effect.eind - effect.begin < 1.1 && effect.niveauDb > -35 &&
                      muziek.eind - muziek.begin > 2.5 && muziek.eind - muziek.begin < 5.0 && muziek.niveauDb > -40;
    std::printf(goed ? "goed: geluid en muziek klonken, elk zo lang als verwacht\n"
                     : "FOUT: lengte of niveau klopt niet\n");
    return goed ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() == 3 && a[1] == "speel")
        return speel(a[2]);
    if (a.size() == 3 && a[1] == "meet")
        return meet(a[2]);
    if (a.size() == 4 && a[1] == "cpu")
        return speelMuziek(a[2], a[3].toInt() * 1000, true);
    std::fprintf(stderr, "gebruik: %s speel <datamap> | meet <opname.raw> | cpu <datamap> <seconden>\n", argv[0]);
    return 2;
}
