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

    // Only whole frames: a part frame at the end makes the next start() hang.
    QByteArray pcm = wav.mid(kop.dataBegin, kop.dataLengte);
    QBuffer bron(&pcm);
    bron.open(QIODevice::ReadOnly);

    QAudioSink uitvoer(apparaat, formaat);
    // About 100 ms in the server: without a size PulseAudio asks for two seconds, and on a sink
    // that adapts its latency the verdict would then be heard late.
    uitvoer.setBufferSize(qsizetype(kop.frequentie) * kop.bytesPerFrame() / 10);
    uitvoer.start(&bron);
    // Without a sound server start() fails at once and no signal follows.
    if (uitvoer.state() == QAudio::StoppedState || uitvoer.error() == QAudio::OpenError ||
        uitvoer.error() == QAudio::FatalError) {
        qCDebug(lcGeluid) << "geen geluid:" << uitvoer.error();
        return;
    }

    // Idle comes about 100 ms before the end is heard and stop() cuts the tail, so wait until the
    // server reports the whole duration played; a guard ends the wait if the server stalls.
    const qint64 duur = kop.duurUs();
    QEventLoop lus;
    QTimer kijk;
    kijk.setInterval(10);
    QObject::connect(&kijk, &QTimer::timeout, &lus, [&] {
        if (uitvoer.processedUSecs() >= duur || uitvoer.state() == QAudio::StoppedState)
            lus.quit();
    });
    QTimer bewaker;
    bewaker.setSingleShot(true);
    QObject::connect(&bewaker, &QTimer::timeout, &lus, &QEventLoop::quit);
    kijk.start();
    bewaker.start(int(duur / 1000) + 3000);
    lus.exec(QEventLoop::ExcludeUserInputEvents);
    uitvoer.stop();
}
