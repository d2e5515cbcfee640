#include "platform/Geluidsuitvoer.h"

#include "platform/Logboek.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>

namespace {

quint32 leesLe32(const QByteArray& b, qsizetype op) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + op);
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}

quint16 leesLe16(const QByteArray& b, qsizetype op) {
    const auto* p = reinterpret_cast<const uchar*>(b.constData() + op);
    return quint16(p[0] | p[1] << 8);
}

constexpr int pcmFormaat = 1;
constexpr int laagsteFrequentie = 1000;
constexpr int hoogsteFrequentie = 384000;

} // namespace

qint64 WavKop::duurUs() const {
    if (!speelbaar)
        return 0;
    const qint64 frames = dataLengte / bytesPerFrame();
    return frames * 1000000 / frequentie;
}

WavKop leesWavKop(const QByteArray& wav) {
    WavKop kop;
    const qsizetype totaal = wav.size();
    if (totaal < 12 || !wav.startsWith("RIFF") || wav.mid(8, 4) != "WAVE")
        return kop;

    bool fmtGevonden = false;
    bool dataGevonden = false;
    qint64 op = 12;
    // Chunk sizes come from the file: keep every sum in 64 bits and stop at the end of the image.
    while (op + 8 <= totaal && !(fmtGevonden && dataGevonden)) {
        const QByteArray id = wav.mid(op, 4);
        const qint64 grootte = leesLe32(wav, op + 4);
        const qint64 inhoud = op + 8;
        if (id == "fmt " && !fmtGevonden) {
            if (grootte < 16 || inhoud + 16 > totaal)
                return kop;
            fmtGevonden = true;
            const int formaat = leesLe16(wav, inhoud);
            kop.kanalen = leesLe16(wav, inhoud + 2);
            const quint32 frequentie = leesLe32(wav, inhoud + 4);
            kop.bitsPerMonster = leesLe16(wav, inhoud + 14);
            if (formaat != pcmFormaat || (kop.kanalen != 1 && kop.kanalen != 2) ||
                (kop.bitsPerMonster != 8 && kop.bitsPerMonster != 16) || frequentie < laagsteFrequentie ||
                frequentie > hoogsteFrequentie)
                return kop;
            kop.frequentie = int(frequentie);
        } else if (id == "data" && !dataGevonden) {
            dataGevonden = true;
            kop.dataBegin = inhoud;
            kop.dataLengte = qMin<qint64>(grootte, totaal - inhoud);
        }
        op = inhoud + grootte + (grootte & 1); // chunks are padded to an even size
    }
    if (!fmtGevonden || !dataGevonden)
        return kop;

    const int frame = kop.bytesPerFrame();
    kop.dataLengte -= kop.dataLengte % frame;
    kop.speelbaar = kop.dataLengte > 0;
    return kop;
}

namespace {

// One sink with its source, for one device and PCM format; made once and never freed.
struct Effectuitvoer {
    QByteArray apparaatId;
    QAudioFormat formaat;
    QAudioSink* sink = nullptr;
    QByteArray pcm;
    QBuffer bron{&pcm};
};

// All sinks ever made, reachable for the process's whole life (so a leak checker does not count
// them). Only the user-interface thread plays effects.
QList<Effectuitvoer*>& effectuitvoeren() {
    static auto* lijst = new QList<Effectuitvoer*>;
    return *lijst;
}

Effectuitvoer& effectuitvoerVoor(const QAudioDevice& apparaat, const QAudioFormat& formaat) {
    for (Effectuitvoer* u : effectuitvoeren()) {
        if (u->apparaatId == apparaat.id() && u->formaat == formaat)
            return *u;
    }
    auto* u = new Effectuitvoer;
    u->apparaatId = apparaat.id();
    u->formaat = formaat;
    u->sink = new QAudioSink(apparaat, formaat);
    effectuitvoeren().append(u);
    return *u;
}

// The format of the shipped verdict sounds.
QAudioFormat gewoonFormaat() {
    QAudioFormat formaat;
    formaat.setSampleRate(44100);
    formaat.setChannelCount(1);
    formaat.setSampleFormat(QAudioFormat::Int16);
    return formaat;
}

} // namespace

EchteGeluidsuitvoer::EchteGeluidsuitvoer() {
    const QAudioDevice apparaat = QMediaDevices::defaultAudioOutput();
    if (apparaat.isNull())
        return;
    // Starting a sink once, with nothing to play, sets up Qt's connection to the server here.
    Effectuitvoer& u = effectuitvoerVoor(apparaat, gewoonFormaat());
    u.bron.close();
    u.pcm.clear();
    u.bron.open(QIODevice::ReadOnly);
    u.sink->start(&u.bron);
    u.sink->stop();
}

void EchteGeluidsuitvoer::speel(const QByteArray& wav) {
    const WavKop kop = leesWavKop(wav);
    if (!kop.speelbaar)
        return;
    const QAudioDevice apparaat = QMediaDevices::defaultAudioOutput();
    if (apparaat.isNull())
        return;

    QAudioFormat formaat;
    formaat.setSampleRate(kop.frequentie);
    formaat.setChannelCount(kop.kanalen);
    formaat.setSampleFormat(kop.bitsPerMonster == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    Effectuitvoer& u = effectuitvoerVoor(apparaat, formaat);
    QAudioSink& sink = *u.sink;

    // Only whole frames: a part frame at the end makes the next start() hang.
    u.bron.close();
    u.pcm = wav.mid(kop.dataBegin, kop.dataLengte);
    u.bron.open(QIODevice::ReadOnly);

    // About 100 ms in the server: without a size PulseAudio asks for two seconds, and on a sink
    // that adapts its latency the verdict would then be heard late.
    sink.setBufferSize(qsizetype(kop.frequentie) * kop.bytesPerFrame() / 10);
    // start() closes the stream of the previous sound and opens a new one; without a sound server
    // (also while it restarts) it fails at once and no signal follows.
    sink.start(&u.bron);
    if (sink.state() == QAudio::StoppedState || sink.error() == QAudio::OpenError ||
        sink.error() == QAudio::FatalError) {
        qCDebug(lcGeluid) << "geen geluid:" << sink.error();
        sink.stop();
        return;
    }

    // Idle comes about 100 ms before the end is heard and stop() cuts the tail, so wait until the
    // server reports the whole duration played; a lost server stops the sink, and a guard ends the
    // wait if the server stalls.
    const qint64 duur = kop.duurUs();
    QEventLoop lus;
    QTimer kijk;
    kijk.setInterval(10);
    QObject::connect(&kijk, &QTimer::timeout, &lus, [&] {
        if (sink.processedUSecs() >= duur || sink.state() == QAudio::StoppedState)
            lus.quit();
    });
    QTimer bewaker;
    bewaker.setSingleShot(true);
    QObject::connect(&bewaker, &QTimer::timeout, &lus, &QEventLoop::quit);
    kijk.start();
    bewaker.start(int(duur / 1000) + 3000);
    lus.exec(QEventLoop::ExcludeUserInputEvents);
    // Closes the stream; the sink stays for the next sound.
    sink.stop();
}
