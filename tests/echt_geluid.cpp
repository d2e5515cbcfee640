// Helper of the real-sound test: plays through the desktop's sound server, and measures a
// recording of it afterwards.
//   taalpit_echt_geluid speel <datamap>           the right-answer sound, then 3 s of music
//   taalpit_echt_geluid meet <opname.raw>         checks a 44100 Hz s16le stereo recording
//   taalpit_echt_geluid cpu <datamap> <seconden>  plays music and reports the CPU it costs
//   taalpit_echt_geluid blokkeer <datamap>        music, with the calling thread blocked for 1 s
//   taalpit_echt_geluid gaten <opname.raw>        no digital silence over 20 ms inside the music
//   taalpit_echt_geluid pauze <datamap>           records the music itself and times a pause
//   taalpit_echt_geluid herstart <datamap> <map>  verdict sounds before, while and after the sound
//                                                 server is gone; talks with the script by files
//   taalpit_echt_geluid gehoord <opname.raw>      a verdict sound is in the recording
#include "media/Geluid.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Inhoud.h"
#include "platform/MediaSpeler.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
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

// Music for three seconds, then the thread that drives the player sleeps for a second, as a busy
// user-interface thread would; then two more seconds of music and a pause.
int blokkeer(const QString& data) {
    EchteMediaSpeler speler;
    speler.zetHerhalingen(1);
    speler.zetBestand(data + "/Geluid/cooleys.mid");
    speler.speel();
    // The music starts on the player's own thread meanwhile, but the caller sees the state change
    // only in its own event loop, as the start-up's two switches right after the play request need.
    QThread::msleep(300);
    if (speler.speelStatus() != MediaSpeler::Wacht) {
        std::printf("FOUT: de status veranderde buiten de gebeurtenislus van de aanroeper (%d)\n",
                    speler.speelStatus());
        return 1;
    }
    wacht(2700);
    QElapsedTimer klok;
    klok.start();
    QThread::msleep(1000);
    std::printf("de aanroepende draad stond %lld ms stil\n", qint64(klok.elapsed()));
    wacht(2000);
    const int status = speler.speelStatus();
    speler.pauzeer();
    wacht(1200);
    if (status != MediaSpeler::Speelt) {
        std::printf("FOUT: de muziek speelde niet (status %d)\n", status);
        return 1;
    }
    return 0;
}

// The longest run of digital silence (both channels exactly zero) between the first and the last
// sound of the recording; the music has none that long, a sound server left without data has.
// (The monitor of a null sink that was idle misses the first second or so of a new stream.)
int gaten(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        std::printf("FOUT: geen opname %s\n", qPrintable(pad));
        return 1;
    }
    const QByteArray ruw = f.readAll();
    const auto* m = reinterpret_cast<const qint16*>(ruw.constData());
    const qsizetype frames = ruw.size() / 4;
    auto stil = [&](qsizetype i) { return m[2 * i] == 0 && m[2 * i + 1] == 0; };
    qsizetype eerste = 0, laatste = frames - 1;
    while (eerste < frames && stil(eerste))
        ++eerste;
    while (laatste > eerste && stil(laatste))
        --laatste;
    qsizetype langste = 0, waar = 0, loop = 0;
    for (qsizetype i = eerste; i <= laatste; ++i) {
        loop = stil(i) ? loop + 1 : 0;
        if (loop > langste) {
            langste = loop;
            waar = i - loop + 1;
        }
    }
    const double klank = double(laatste - eerste) / 44100.0;
    const double gatMs = 1000.0 * double(langste) / 44100.0;
    std::printf("klank van %.2f tot %.2f s; langste digitale stilte daarin %.1f ms, vanaf %.2f s\n",
                double(eerste) / 44100.0, double(laatste) / 44100.0, gatMs, double(waar) / 44100.0);
    if (klank < 3.5) {
        std::printf("FOUT: de muziek klonk maar %.2f s\n", klank);
        return 1;
    }
    if (gatMs > 20) {
        std::printf("FOUT: de muziek viel %.0f ms weg\n", gatMs);
        return 1;
    }
    std::printf("goed: geen gat in de muziek\n");
    return 0;
}

// Records the null sink's monitor with parec and notes when each sample was heard: the earliest
// arrival of the samples, less their length, gives the offset between the two clocks. The monitor
// of a null sink may lose data when a stream starts, so the offset is taken close to the moment of
// interest.
class Opname : public QObject {
public:
    explicit Opname(const QElapsedTimer& klok) : klok(klok) {}
    bool start() {
        connect(&parec, &QProcess::readyReadStandardOutput, this, [this] {
            pcm += parec.readAllStandardOutput();
            aankomst.append({klok.nsecsElapsed(), pcm.size() / 4});
        });
        parec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("nullsink.monitor"),
                                              QStringLiteral("--format=s16le"), QStringLiteral("--rate=44100"),
                                              QStringLiteral("--channels=2"), QStringLiteral("--latency-msec=10")});
        return parec.waitForStarted(3000);
    }
    void stop() {
        parec.terminate();
        parec.waitForFinished(3000);
    }
    // Fixes the clocks' offset from the samples that arrived in the second before this moment.
    void ijkOp(double ms) {
        verschuiving = std::numeric_limits<qint64>::max();
        for (const auto& [ns, frames] : aankomst) {
            if (ns > (ms - 1000) * 1e6 && ns <= ms * 1e6)
                verschuiving = qMin(verschuiving, ns - qint64(double(frames) * 1e9 / 44100.0));
        }
    }
    // Milliseconds since the clock started at which this frame was heard, and back.
    double tijdMs(qsizetype frame) const { return (double(verschuiving) + double(frame) * 1e9 / 44100.0) / 1e6; }
    qsizetype frameOp(double ms) const { return qsizetype((ms * 1e6 - double(verschuiving)) * 44100.0 / 1e9); }
    const qint16* monsters() const { return reinterpret_cast<const qint16*>(pcm.constData()); }
    qsizetype frames() const { return pcm.size() / 4; }
    // The level in dBFS of the frames [begin, begin + lengte), both channels.
    double niveau(qsizetype begin, qsizetype lengte) const {
        const qint16* m = monsters();
        double e = 0;
        for (qsizetype i = 2 * begin; i < 2 * (begin + lengte); ++i)
            e += double(m[i]) * m[i];
        return 10 * std::log10(e / double(2 * lengte) / (32768.0 * 32768.0) + 1e-12);
    }
    // Waits until the recording delivers (parec can take a second to start on a loaded machine).
    bool wachtOpGeluid() {
        QElapsedTimer k;
        k.start();
        while (aankomst.isEmpty() && k.elapsed() < 10000)
            wacht(10);
        wacht(200);
        return !aankomst.isEmpty();
    }

private:
    const QElapsedTimer& klok;
    QProcess parec;
    QByteArray pcm;
    QList<std::pair<qint64, qsizetype>> aankomst; // time of arrival, frames received by then
    qint64 verschuiving = 0;
};

// Plays music, pauses it, and measures in the recording how long the sound goes on after the call.
int pauze(const QString& data) {
    QElapsedTimer klok;
    klok.start();
    Opname opname(klok);
    if (!opname.start()) {
        std::printf("FOUT: parec start niet\n");
        return 1;
    }
    wacht(300);
    EchteMediaSpeler speler;
    speler.zetBestand(data + "/Geluid/cooleys.mid");
    speler.speel();
    wacht(2500);
    const double pauzeMs = double(klok.nsecsElapsed()) / 1e6;
    speler.pauzeer();
    if (speler.speelStatus() != MediaSpeler::Gepauzeerd) {
        std::printf("FOUT: na pauzeer() is de status %d\n", speler.speelStatus());
        return 1;
    }
    wacht(1500);
    opname.stop();
    opname.ijkOp(pauzeMs);
    const qint16* m = opname.monsters();
    // Level per 5 ms window; the music lies around -20 dBFS.
    const qsizetype venster = 220;
    auto niveau = [&](qsizetype begin) { return opname.niveau(begin, venster); };
    const qsizetype vanaf = qMax<qsizetype>(0, opname.frameOp(pauzeMs - 500));
    double muziek = -120;
    for (qsizetype b = vanaf; b + venster <= opname.frameOp(pauzeMs); b += venster)
        muziek = qMax(muziek, niveau(b));
    // The last window above each threshold, and the last frame that is not zero.
    const double drempels[] = {-40, -60};
    double tot[2] = {0, 0};
    double nul = 0;
    for (qsizetype b = opname.frameOp(pauzeMs); b + venster <= opname.frames(); b += venster) {
        const double n = niveau(b);
        for (int k = 0; k < 2; ++k) {
            if (n > drempels[k])
                tot[k] = opname.tijdMs(b + venster) - pauzeMs;
        }
        for (qsizetype i = b; i < b + venster; ++i) {
            if (m[2 * i] != 0 || m[2 * i + 1] != 0)
                nul = opname.tijdMs(i + 1) - pauzeMs;
        }
    }
    std::printf("muziek voor de pauze tot %.1f dBFS; na pauzeer(): onder -40 dBFS na %.0f ms, onder -60 dBFS na "
                "%.0f ms, digitaal stil na %.0f ms\n",
                muziek, tot[0], tot[1], nul);
    if (muziek < -40) {
        std::printf("FOUT: er klonk geen muziek voor de pauze\n");
        return 1;
    }
    if (tot[1] > 300) {
        std::printf("FOUT: de muziek klinkt na pauzeer() nog %.0f ms door\n", tot[1]);
        return 1;
    }
    std::printf("goed: de pauze is binnen 300 ms stil\n");
    return 0;
}

// Plays a tune twenty times and measures the CPU of the whole process over this many seconds:
// "na-opname": once its first pass is recorded (waited for up to two minutes), so played from the
// recording; "eerste-pas": from the start, while the first pass is synthesised (and recorded when
// the cache folder can be written); "uit": recorded, then paused.
int cpuNaOpname(const QString& data, const QString& tune, int seconden, const QString& wanneer) {
    const bool uit = wanneer == u"uit";
    EchteGeluidsuitvoer uitvoer;
    EchteMediaSpeler speler;
    speler.zetHerhalingen(20);
    speler.zetBestand(data + "/Geluid/" + tune);
    speler.speel();
    QElapsedTimer klok;
    klok.start();
    while (wanneer != u"eerste-pas" && !speler.speeltVanOpname() && klok.elapsed() < 120000)
        wacht(200);
    const double opnameS = double(klok.elapsed()) / 1000.0;
    if (uit)
        speler.pauzeer();
    wacht(2000);
    const double cpuVoor = cpuSeconden();
    klok.restart();
    wacht(seconden * 1000);
    const double cpu = cpuSeconden() - cpuVoor;
    const double wand = double(klok.elapsed()) / 1000.0;
    std::printf("%s, %s: na %.1f s %s; %.2f s CPU in %.1f s = %.2f %% van een kern\n", qPrintable(tune),
                qPrintable(wanneer), opnameS, speler.speeltVanOpname() ? "van de opname" : "gesynthetiseerd", cpu,
                wand, 100.0 * cpu / wand);
    return wanneer == u"eerste-pas" || speler.speeltVanOpname() ? 0 : 1;
}

// Plays the test tune through the sound server while parec records it; the script tells whether
// this is the first start (no recording yet) or a later one. The helper writes the recording
// itself and checks it: the music is heard from the play on without a gap (no 10 ms window below
// -50 dBFS, the tune has no rests), with no click where a pass turns into the next (no bend in the
// wave half as large again as the largest of the first pass; a hard turn bends three times as
// much), and a later start plays from
// the recording from its first note, heard within 300 ms.
int opnameGehoord(const QString& tune, bool later) {
    EchteGeluidsuitvoer uitvoer;
    QElapsedTimer klok;
    klok.start();
    Opname opname(klok);
    if (!opname.start() || !opname.wachtOpGeluid()) {
        std::printf("FOUT: parec start niet\n");
        return 1;
    }
    EchteMediaSpeler speler;
    speler.zetHerhalingen(4);
    speler.zetBestand(tune);
    const bool vanOpnameBijStart = speler.speeltVanOpname();
    const double speelMs = double(klok.nsecsElapsed()) / 1e6;
    speler.speel();
    wacht(1000);
    const bool vanOpnameInPasEen = speler.speeltVanOpname();
    QElapsedTimer duur;
    duur.start();
    while (speler.speelStatus() != MediaSpeler::Gestopt && duur.elapsed() < 20000)
        wacht(100);
    const bool vanOpnameAanHetEind = speler.speeltVanOpname();
    wacht(1000);
    opname.stop();
    opname.ijkOp(speelMs + 1000);
    const qint16* m = opname.monsters();
    const qsizetype venster = 441;
    auto niveau = [&](qsizetype b) { return opname.niveau(b, venster); };
    qsizetype eerste = -1, laatste = -1;
    for (qsizetype b = qMax<qsizetype>(0, opname.frameOp(speelMs)); b + venster <= opname.frames(); b += venster) {
        if (niveau(b) > -40) {
            if (eerste < 0)
                eerste = b;
            laatste = b;
        }
    }
    if (eerste < 0) {
        std::printf("FOUT: er klonk geen muziek\n");
        return 1;
    }
    int stilte = 0, langsteStilte = 0;
    for (qsizetype b = eerste; b + venster <= laatste; b += venster) {
        stilte = niveau(b) < -50 ? stilte + 1 : 0;
        langsteStilte = qMax(langsteStilte, stilte);
    }
    auto buiging = [&](qsizetype van, qsizetype tot) {
        int grootste = 0;
        for (qsizetype i = qMax<qsizetype>(2 * van, 4); i < 2 * tot; ++i)
            grootste = qMax(grootste, std::abs(int(m[i]) - 2 * int(m[i - 2]) + int(m[i - 4])));
        return grootste;
    };
    const qsizetype pas = 2 * 44100;
    // The first note's attack out of silence bends as a click would: the first pass is measured
    // from 20 ms on.
    const int inPasEen = buiging(eerste + 882, eerste + pas - 441);
    const int daarna = buiging(eerste + pas - 441, laatste);
    const double gehoordNa = opname.tijdMs(eerste) - speelMs;
    std::printf("%s start: van de opname bij de start %s, in de eerste pas %s, aan het eind %s; muziek gehoord na "
                "%.0f ms, %.1f s lang; langste stilte %d ms; grootste buiging %d in de eerste pas, %d daarna\n",
                later ? "latere" : "eerste", vanOpnameBijStart ? "ja" : "nee", vanOpnameInPasEen ? "ja" : "nee",
                vanOpnameAanHetEind ? "ja" : "nee", gehoordNa, double(laatste - eerste) / 44100.0, langsteStilte * 10,
                inPasEen, daarna);
    if (vanOpnameBijStart != later || vanOpnameInPasEen != later || !vanOpnameAanHetEind) {
        std::printf("FOUT: de opname werd niet (of te vroeg) gebruikt\n");
        return 1;
    }
    if (laatste - eerste < 4 * pas - 44100 / 2) {
        std::printf("FOUT: de vier passen klonken niet helemaal\n");
        return 1;
    }
    if (langsteStilte > 1 || daarna > inPasEen * 3 / 2) {
        std::printf("FOUT: een gat of een tik waar een pas in de volgende overgaat\n");
        return 1;
    }
    if (gehoordNa > 300) {
        std::printf("FOUT: de muziek begon pas na %.0f ms\n", gehoordNa);
        return 1;
    }
    std::printf("goed\n");
    return 0;
}

// What the sound server says, in English whatever the machine's language.
QString pactl(const QStringList& argumenten) {
    QProcess p;
    QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
    omgeving.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(omgeving);
    p.start(QStringLiteral("pactl"), argumenten);
    p.waitForFinished(5000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// "yes" or "no" for the one playing stream, empty without one; and the null sink's state
// (RUNNING, IDLE or SUSPENDED).
QString gekurkt() {
    const auto m = QRegularExpression(QStringLiteral("Corked: (\\w+)")).match(pactl({"list", "sink-inputs"}));
    return m.hasMatch() ? m.captured(1) : QString();
}
QString sinkStaat() {
    for (const QString& regel : pactl({"list", "sinks", "short"}).split(u'\n')) {
        const QStringList velden = regel.split(u'\t');
        if (velden.value(1) == u"nullsink")
            return velden.last().trimmed();
    }
    return {};
}

// Music plays, is paused and plays again, on a server that suspends a sink idle for a second:
// while paused the stream is corked and the sink sleeps; after the play the music is heard again
// within 300 ms.
int kurk(const QString& data) {
    EchteGeluidsuitvoer uitvoer;
    EchteMediaSpeler speler;
    speler.zetHerhalingen(5);
    speler.zetBestand(data + "/Geluid/cooleys.mid");
    speler.speel();
    wacht(1500);
    const QString spelend[2] = {gekurkt(), sinkStaat()};
    speler.pauzeer();
    // The stream plays out, is corked after a second, and the server suspends the sink a second later.
    QString gepauzeerd[2];
    QElapsedTimer slaap;
    slaap.start();
    while (slaap.elapsed() < 6000) {
        wacht(200);
        gepauzeerd[0] = gekurkt();
        gepauzeerd[1] = sinkStaat();
        if (gepauzeerd[1] == u"SUSPENDED")
            break;
    }
    const qint64 slaapMs = slaap.elapsed();
    QElapsedTimer klok;
    klok.start();
    Opname opname(klok);
    if (!opname.start()) {
        std::printf("FOUT: parec start niet\n");
        return 1;
    }
    wacht(500);
    const double speelMs = double(klok.nsecsElapsed()) / 1e6;
    speler.speel();
    wacht(1500);
    const QString weer[2] = {gekurkt(), sinkStaat()};
    opname.stop();
    opname.ijkOp(speelMs);
    // The first 5 ms window above -40 dBFS after the play.
    double gehoordNa = -1;
    for (qsizetype b = qMax<qsizetype>(0, opname.frameOp(speelMs)); b + 220 <= opname.frames(); b += 220) {
        if (opname.niveau(b, 220) > -40) {
            gehoordNa = opname.tijdMs(b) - speelMs;
            break;
        }
    }
    std::printf("spelend: gekurkt %s, sink %s; gepauzeerd: gekurkt %s, sink %s na %lld ms; weer spelend: gekurkt "
                "%s, sink %s, muziek gehoord na %.0f ms\n",
                qPrintable(spelend[0]), qPrintable(spelend[1]), qPrintable(gepauzeerd[0]), qPrintable(gepauzeerd[1]),
                slaapMs, qPrintable(weer[0]), qPrintable(weer[1]), gehoordNa);
    if (spelend[0] != u"no" || spelend[1] != u"RUNNING") {
        std::printf("FOUT: de muziek speelde niet door een open stroom\n");
        return 1;
    }
    if (gepauzeerd[0] != u"yes" || gepauzeerd[1] != u"SUSPENDED") {
        std::printf("FOUT: met de muziek uit slaapt het geluidsapparaat niet\n");
        return 1;
    }
    if (weer[0] != u"no" || gehoordNa < 0 || gehoordNa > 300) {
        std::printf("FOUT: na speel() klinkt de muziek niet binnen 300 ms\n");
        return 1;
    }
    std::printf("goed: de muziek uit laat het apparaat slapen en klinkt weer na speel()\n");
    return 0;
}

// Plays the right-answer sound while the sound server is there, while the script has stopped it,
// and after the script has started it again. Files in <map> say where the script is: "weg" (the
// server is gone), "terug" (it runs again and the script records). The helper writes "gespeeld"
// after its first sound and "stil" when its plays without a server are done. Every play without a
// server must return at once; after the restart the helper plays a sound every 300 ms for 6 s.
// The script starts the server again within about a second: Qt 6.4 tries to reconnect once, three
// seconds after the loss, and gives up for good when no server is there at that moment.
// With alleenMuziek no verdict sound is played: the music alone must be heard after the restart.
int herstart(const QString& data, const QString& map, bool metMuziek, bool alleenMuziek) {
    Inhoud::zetWortel(data);
    const QByteArray goed = LeesGeluid("goed.wav");
    if (!leesWavKop(goed).speelbaar) {
        std::printf("FOUT: goed.wav is niet speelbaar\n");
        return 1;
    }
    const QDir m(map);
    auto meld = [&m](const char* naam) {
        QFile f(m.filePath(naam));
        f.open(QIODevice::WriteOnly);
    };
    auto wachtOp = [&m](const char* naam) {
        QElapsedTimer klok;
        klok.start();
        while (!m.exists(naam)) {
            if (klok.elapsed() > 30000)
                return false;
            wacht(50);
        }
        return true;
    };
    EchteGeluidsuitvoer uitvoer;
    std::unique_ptr<EchteMediaSpeler> muziek;
    if (metMuziek) {
        muziek = std::make_unique<EchteMediaSpeler>();
        muziek->zetHerhalingen(5);
        muziek->zetBestand(data + "/Geluid/cooleys.mid");
        muziek->speel();
        wacht(500);
    }
    if (!alleenMuziek)
        uitvoer.speel(goed);
    meld("gespeeld");
    if (!wachtOp("weg")) {
        std::printf("FOUT: het script stopte de server niet\n");
        return 1;
    }
    qint64 langste = 0;
    for (int i = 0; i < 5 && !alleenMuziek; ++i) {
        QElapsedTimer klok;
        klok.start();
        uitvoer.speel(goed);
        langste = qMax(langste, klok.elapsed());
        wacht(20);
    }
    std::printf("zonder server: vijf keer speel(), de langste duurde %lld ms\n", langste);
    meld("stil");
    if (!wachtOp("terug")) {
        std::printf("FOUT: het script startte de server niet opnieuw\n");
        return 1;
    }
    QElapsedTimer sindsTerug;
    sindsTerug.start();
    while (sindsTerug.elapsed() < 6000) {
        if (!alleenMuziek)
            uitvoer.speel(goed);
        wacht(300);
    }
    if (muziek && muziek->speelStatus() != MediaSpeler::Speelt) {
        std::printf("FOUT: na de herstart speelt de muziek niet (status %d)\n", muziek->speelStatus());
        return 1;
    }
    if (langste > 500) {
        std::printf("FOUT: speel() zonder server keerde niet meteen terug\n");
        return 1;
    }
    return 0;
}

// Whether the recording holds a verdict sound: 300 ms or more above -35 dBFS in one piece.
int gehoord(const QString& pad) {
    QFile f(pad);
    if (!f.open(QIODevice::ReadOnly)) {
        std::printf("FOUT: geen opname %s\n", qPrintable(pad));
        return 1;
    }
    const QByteArray ruw = f.readAll();
    const auto* m = reinterpret_cast<const qint16*>(ruw.constData());
    const qsizetype venster = 441 * 2; // 10 ms of stereo samples
    int loop = 0, langste = 0;
    for (qsizetype begin = 0; begin + venster <= ruw.size() / 2; begin += venster) {
        double e = 0;
        for (qsizetype i = begin; i < begin + venster; ++i)
            e += double(m[i]) * m[i];
        const bool klinkt = 10 * std::log10(e / venster / (32768.0 * 32768.0) + 1e-12) > -35;
        loop = klinkt ? loop + 1 : 0;
        langste = qMax(langste, loop);
    }
    std::printf("opname na de herstart: %.2f s, langste klank %d ms\n", double(ruw.size()) / (4 * 44100.0),
                langste * 10);
    if (langste < 30) {
        std::printf("FOUT: na de herstart van de server klonk geen geluid\n");
        return 1;
    }
    std::printf("goed: het geluid klinkt weer na de herstart van de server\n");
    return 0;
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
    if (a.size() == 3 && a[1] == "blokkeer")
        return blokkeer(a[2]);
    if (a.size() == 3 && a[1] == "gaten")
        return gaten(a[2]);
    if (a.size() == 3 && a[1] == "pauze")
        return pauze(a[2]);
    if ((a.size() == 4 || a.size() == 5) && a[1] == "herstart")
        return herstart(a[2], a[3], a.value(4).startsWith("muziek"), a.value(4) == "muziek-alleen");
    if (a.size() == 3 && a[1] == "kurk")
        return kurk(a[2]);
    if ((a.size() == 5 || a.size() == 6) && a[1] == "cpu")
        return cpuNaOpname(a[2], a[3], a[4].toInt(), a.value(5, QStringLiteral("na-opname")));
    if (a.size() == 4 && a[1] == "opname")
        return opnameGehoord(a[2], a[3] == "later");
    if (a.size() == 3 && a[1] == "gehoord")
        return gehoord(a[2]);
    std::fprintf(stderr,
                 "gebruik: %s speel <datamap> | meet <opname.raw> | cpu <datamap> <seconden> | blokkeer <datamap> | "
                 "gaten <opname.raw> | pauze <datamap> | kurk <datamap> | cpu <datamap> <tune> <seconden> [na-opname|eerste-pas|uit] | "
                 "opname <tune.mid> eerste|later | herstart <datamap> <map> [muziek|muziek-alleen] | "
                 "gehoord <opname.raw>\n",
                 argv[0]);
    return 2;
}
