#include "platform/MediaSpeler.h"

#include "platform/Geheugen.h"
#include "platform/Logboek.h"
#include "platform/MuziekOpname.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QStandardPaths>
#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <fluidsynth.h>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// Gain 0.2 (FluidSynth's default) is very quiet; 0.9 keeps our fullest tune about 9 dB below clipping.
constexpr double versterking = 0.9;
constexpr int bytesPerSeconde = EchteMediaSpeler::frequentie * EchteMediaSpeler::bytesPerFrame;
// The latency asked of the sound server. The music thread keeps 250 ms of music in the stream
// and tops it up every 150 ms in one write: the stream never holds less than about 100 ms, and a
// pause is heard within 250 ms. (Fed 20 ms at a time, as Qt's pulling sink does, the same music
// cost the thread and the sound library twice the processor time.)
constexpr int gevraagdeLatentie = bytesPerSeconde * 2 / 5;
constexpr int bijvulMs = 150;
constexpr qint64 doelVulling = bytesPerSeconde / 4;
// Less than this is not worth a write: 20 ms.
constexpr int kleinsteSchrijf = bytesPerSeconde / 50;
// Silent this long, the stream has played out what it held and is corked.
constexpr auto stilTotKurk = std::chrono::milliseconds(1000);

void fluidLog(int niveau, const char* bericht, void*) {
    // FluidSynth's own messages are for developers only: the pupil never sees a music failure.
    if (niveau <= FLUID_ERR)
        qCDebug(lcMuziek) << "fluidsynth:" << bericht;
}

void stilFluidSynth() {
    static const bool gedaan = [] {
        for (int niveau : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(niveau, fluidLog, nullptr);
        return true;
    }();
    Q_UNUSED(gedaan);
}

// The synthesiser and the MIDI player with the rules of the play states. Without a sound card
// the caller drives it on its own thread; with one, only the music thread touches it.
class Synth {
public:
    using Status = MediaSpeler::Status;

    explicit Synth(const QStringList& klankbanken) { laad(klankbanken); }
    ~Synth() {
        if (speler)
            delete_fluid_player(speler);
        if (synth)
            delete_fluid_synth(synth);
        if (instellingen)
            delete_fluid_settings(instellingen);
    }

    bool heeftKlanken() const { return synth != nullptr; }
    const QString& klankbank() const { return geladen; }
    int status() const { return m_status.load(); }
    // Called on the rendering thread when rendering moves the state on (the tune sounds, or its
    // last repeat has ended).
    std::function<void()> gewijzigd;

    // Where the recordings of tunes are kept; empty: every pass is synthesised.
    void zetOpnameMap(const QString& map) { opnameMap = map; }
    // True while the tune plays back from its recording, without synthesis.
    bool vanOpname() const { return opname != nullptr; }

    void zetBestand(const QString& pad) {
        verwijderSpeler();
        zet(MediaSpeler::Gestopt);
        gevraagd = false;
        begonnen = false;
        if (!synth)
            return;
        const QByteArray naam = QFile::encodeName(pad);
        // fluid_player_add takes any name, so check here that it is a MIDI file.
        if (!QFileInfo(pad).isFile() || !fluid_is_midifile(naam.constData())) {
            qCDebug(lcMuziek) << "geen MIDI-bestand:" << pad;
            return;
        }
        speler = new_fluid_player(synth);
        if (!speler || fluid_player_add(speler, naam.constData()) != FLUID_OK) {
            verwijderSpeler();
            return;
        }
        fluid_player_set_loop(speler, herhalingen);
        resterend = herhalingen - 1;
        if (!opnameMap.isEmpty()) {
            sleutel = MuziekOpname::sleutel(pad, geladen, rendererInstellingen());
            opname = MuziekOpname::Lezer::open(opnameMap, sleutel);
        }
        if (opname)
            legKlankenWeg();
        else if (!haalKlankenTerug())
            return verwijderSpeler();
        zet(MediaSpeler::Wacht);
    }

    void zetHerhalingen(int aantal) {
        // Never -1 (for ever) or 0: at least one pass.
        herhalingen = qMax(1, aantal);
        // A tune under way counts its running pass as one of them.
        const bool onderweg = begonnen && status() != MediaSpeler::Gestopt;
        resterend = herhalingen - 1;
        if (speler)
            fluid_player_set_loop(speler, onderweg ? herhalingen - 1 : herhalingen);
    }

    void speel() {
        if (!speler)
            return;
        switch (status()) {
        case MediaSpeler::Speelt:
            return;
        case MediaSpeler::Gestopt:
            // After the last repeat the player has no passes left: give them back first.
            resterend = herhalingen - 1;
            fluid_player_set_loop(speler, herhalingen);
            opnamePos = 0;
            uitFade = 0;
            overgang.clear();
            zet(MediaSpeler::Wacht);
            break;
        case MediaSpeler::Gepauzeerd:
            zet(begonnen ? MediaSpeler::Speelt : MediaSpeler::Wacht);
            uitFade = 0;
            // From a recording the paused point fades in; a tune from its start begins as recorded.
            if (begonnen)
                inFade = overgangFrames;
            break;
        default:
            break;
        }
        gevraagd = true;
        if (!opname)
            fluid_player_play(speler);
    }

    void pauzeer() {
        if (!speler || status() == MediaSpeler::Gestopt || status() == MediaSpeler::Gepauzeerd)
            return;
        // A short fade from where it is, live or from a recording: the paused point is heard
        // within 10 ms. (Live, the released notes and their reverb would otherwise ring on for up
        // to 150 ms after the music already in the stream.)
        uitFade = status() == MediaSpeler::Speelt ? pauzeFadeFrames : 0;
        uitFadeLengte = pauzeFadeFrames;
        if (opname) {
            overgang.clear();
        } else if (gevraagd) {
            // fluid_player_stop keeps the position and releases the notes; its status then reads
            // DONE, as after the last repeat, so the paused state is ours.
            fluid_player_stop(speler);
        }
        // A recording under way would now hold the pause: it is made another time.
        schrijver.reset();
        zet(MediaSpeler::Gepauzeerd);
    }

    // True while rendering gives more than silence: a tune asked to play, or notes ringing out.
    bool klinkt() const {
        if (!synth)
            return false;
        if (status() == MediaSpeler::Speelt || (status() == MediaSpeler::Wacht && gevraagd))
            return true;
        return opname ? uitFade > 0 : fluid_synth_get_active_voice_count(synth) > 0;
    }

    qint64 render(char* data, qint64 maxlen) {
        const qint64 frames = maxlen / EchteMediaSpeler::bytesPerFrame;
        if (frames <= 0)
            return 0;
        bool anders = false;
        if (status() == MediaSpeler::Wacht && gevraagd) {
            zet(MediaSpeler::Speelt);
            anders = true;
            if (!begonnen && !opname && !opnameMap.isEmpty() && !sleutel.isEmpty()) {
                // The first pass from its start: recorded as it is synthesised.
                schrijver = std::make_unique<MuziekOpname::Schrijver>(opnameMap, sleutel);
                if (!schrijver->goed())
                    schrijver.reset();
                pasEinde = -1;
                vorigeTik = -1;
                tikStap = 0;
                // Read once: FluidSynth walks every event of every track for it.
                totaalTikken = fluid_player_get_total_ticks(speler);
            }
            begonnen = true;
        }
        auto* uit = reinterpret_cast<qint16*>(data);
        if (opname)
            speelOpname(uit, frames, anders);
        else if (klinkt() && status() == MediaSpeler::Gepauzeerd)
            synthetiseerGepauzeerd(uit, frames);
        else if (klinkt())
            synthetiseer(uit, frames);
        else
            std::memset(data, 0, size_t(frames * EchteMediaSpeler::bytesPerFrame));
        if (!opname && status() == MediaSpeler::Speelt && speler &&
            fluid_player_get_status(speler) == FLUID_PLAYER_DONE) {
            schrijver.reset(); // a single pass is not kept
            stop(anders);
        }
        if (anders && gewijzigd)
            gewijzigd();
        return frames * EchteMediaSpeler::bytesPerFrame;
    }

private:
    // The frames of the turn from one pass into the next, and of the fade-in after a pause.
    static constexpr qint64 overgangFrames = EchteMediaSpeler::frequentie / 20;
    static constexpr qint64 pauzeFadeFrames = EchteMediaSpeler::frequentie / 100;

    void stop(bool& anders) {
        zet(MediaSpeler::Gestopt); // the last repeat has ended
        gevraagd = false;
        begonnen = false;
        anders = true;
    }

    // Live synthesis. While a recording is made and the end of the first pass draws near, in
    // blocks of 64 frames, so that the turn into the second pass is found to the block.
    void synthetiseer(qint16* uit, qint64 frames) {
        qint64 klaar = 0;
        while (klaar < frames) {
            // Blocks of at most 4096 frames: FluidSynth takes an int count.
            int stuk = int(qMin<qint64>(frames - klaar, 4096));
            if (schrijver && (pasEinde >= 0 || vorigeTik + 2 * tikStap + 1 >= totaalTikken))
                stuk = qMin(stuk, 64);
            qint16* hier = uit + 2 * klaar;
            fluid_synth_write_s16(synth, stuk, hier, 0, 2, hier, 1, 2);
            klaar += stuk;
            if (!schrijver)
                continue;
            const int tik = fluid_player_get_current_tick(speler);
            if (pasEinde < 0 && tik < vorigeTik) {
                if (stuk > 64) {
                    // Turned inside a larger block (the tempo rose at the end): not found exactly.
                    schrijver.reset();
                    continue;
                }
                pasEinde = schrijver->geschreven(); // this block began the second pass
            }
            // The ticks a block of this size moves on, scaled to the largest block.
            if (tik > vorigeTik && vorigeTik >= 0)
                tikStap = qMax(tikStap, int(qint64(tik - vorigeTik) * 4096 / stuk));
            vorigeTik = tik;
            schrijver->schrijf(hier, stuk);
            if (pasEinde >= 0 && schrijver->geschreven() >= pasEinde + overgangFrames) {
                neemOpnameOver(uit + 2 * klaar, frames - klaar);
                return;
            }
        }
    }

    // The next n frames (at most what is left of it) along the fade-out of a pause or of the end.
    void vervaag(qint16* hier, qint64 n) {
        for (qint64 i = 0; i < n; ++i) {
            const double g = double(uitFade - i) / double(uitFadeLengte);
            hier[2 * i] = qint16(hier[2 * i] * g);
            hier[2 * i + 1] = qint16(hier[2 * i + 1] * g);
        }
        uitFade -= n;
    }

    // Live music just paused: the pause's fade, then silence while the released notes end in the
    // synthesiser. Once faded they are cut, so none rings on into the tune when it plays again.
    void synthetiseerGepauzeerd(qint16* uit, qint64 frames) {
        synthetiseer(uit, frames);
        const qint64 n = qMin(frames, uitFade);
        vervaag(uit, n);
        std::memset(uit + 2 * n, 0, size_t((frames - n) * EchteMediaSpeler::bytesPerFrame));
        if (uitFade == 0)
            fluid_synth_all_sounds_off(synth, -1);
    }

    // The first pass and a little of the second are recorded: the file is closed and from here the
    // music comes from it. The synthesiser plays on for one turn, faded out while the recording
    // fades in at the same point of the tune.
    void neemOpnameOver(qint16* rest, qint64 restFrames) {
        const qint64 inPas = schrijver->geschreven() - pasEinde;
        const bool bewaard = schrijver->rond(pasEinde);
        schrijver.reset();
        vorigeTik = -1;
        if (bewaard)
            opname = MuziekOpname::Lezer::open(opnameMap, sleutel);
        if (!opname)
            return synthetiseer(rest, restFrames);
        resterend = qMax(0, resterend - 1); // the second pass is under way
        overgang.resize(size_t(2 * overgangFrames));
        fluid_synth_write_s16(synth, int(overgangFrames), overgang.data(), 0, 2, overgang.data(), 1, 2);
        overgangPos = 0;
        fluid_player_stop(speler);
        legKlankenWeg();
        opnamePos = inPas;
        bool anders = false;
        speelOpname(rest, restFrames, anders);
    }

    // Playback from the recording, with the passes, the pause and the end as the live player has them.
    void speelOpname(qint16* uit, qint64 frames, bool& anders) {
        const qint64 pas = opname->pasFrames();
        const qint64 totaal = pas + opname->extraFrames();
        qint64 klaar = 0;
        while (klaar < frames) {
            qint16* hier = uit + 2 * klaar;
            qint64 n = frames - klaar;
            if (status() != MediaSpeler::Speelt) {
                // Paused, or the last pass over: the fade-out, then silence.
                n = qMin(n, uitFade);
                n = qMin(n, totaal - opnamePos);
                if (n <= 0) {
                    uitFade = 0;
                    std::memset(hier, 0, size_t((frames - klaar) * EchteMediaSpeler::bytesPerFrame));
                    return;
                }
                opname->lees(opnamePos, hier, n);
                vervaag(hier, n);
                opnamePos += n;
                klaar += n;
                continue;
            }
            n = qMin(n, pas - opnamePos);
            if (n > 0) {
                opname->lees(opnamePos, hier, n);
                // Outside a fade or a turn the recording goes out as it is.
                const bool bewerken = inFade > 0 || overgangPos < qint64(overgang.size()) / 2;
                for (qint64 i = 0; bewerken && i < n; ++i) {
                    double g = 1.0;
                    if (inFade > 0)
                        g = 1.0 - double(inFade--) / double(overgangFrames);
                    for (int k = 0; k < 2; ++k) {
                        double m = hier[2 * i + k] * g;
                        if (overgangPos < qint64(overgang.size()) / 2) {
                            const double w = double(overgangPos) / double(overgangFrames);
                            m = m * w + overgang[size_t(2 * overgangPos + k)] * (1.0 - w);
                        }
                        hier[2 * i + k] = qint16(qBound(-32768.0, m, 32767.0));
                    }
                    if (overgangPos < qint64(overgang.size()) / 2)
                        ++overgangPos;
                }
                opnamePos += n;
                klaar += n;
            }
            if (opnamePos < pas)
                continue;
            if (resterend > 0) {
                // The next pass: what followed the pass when it was recorded turns into its start.
                --resterend;
                const qint64 extra = qMin(opname->extraFrames(), overgangFrames);
                overgang.assign(size_t(2 * extra), 0);
                opname->lees(pas, overgang.data(), extra);
                overgangPos = 0;
                opnamePos = 0;
            } else {
                // The last pass ends as it was recorded going on, faded out.
                stop(anders);
                opnamePos = pas;
                uitFade = uitFadeLengte = opname->extraFrames();
                overgang.clear();
            }
        }
    }

    // While the tune plays from its recording the SoundFont's samples (6 MB and more) are not
    // needed: they are freed, and loaded again for the next tune that is synthesised.
    void legKlankenWeg() {
        if (klankbankId < 0)
            return;
        // The voices let go of their samples only when the synthesiser renders once more; a sample
        // still held keeps the whole SoundFont in memory.
        fluid_synth_all_sounds_off(synth, -1);
        qint16 weg[2 * 64];
        fluid_synth_write_s16(synth, 64, weg, 0, 2, weg, 1, 2);
        fluid_synth_sfunload(synth, klankbankId, 1);
        klankbankId = -1;
        geefGeheugenTerug();
    }
    bool haalKlankenTerug() {
        if (klankbankId < 0)
            klankbankId = fluid_synth_sfload(synth, QFile::encodeName(geladen).constData(), 1);
        if (klankbankId < 0)
            qCWarning(lcMuziek) << "SoundFont" << geladen << "laadt niet meer; de muziek blijft stil.";
        return klankbankId >= 0;
    }

    QByteArray rendererInstellingen() const {
        return QByteArrayLiteral("44100 s16 stereo gain 0.9 reverb 1 chorus 0 polyphony 64 fluidsynth ") +
               QByteArray(fluid_version_str());
    }

    void laad(const QStringList& klankbanken) {
        stilFluidSynth();
        instellingen = new_fluid_settings();
        if (!instellingen)
            return;
        fluid_settings_setnum(instellingen, "synth.sample-rate", EchteMediaSpeler::frequentie);
        fluid_settings_setnum(instellingen, "synth.gain", versterking);
        fluid_settings_setint(instellingen, "synth.chorus.active", 0);
        fluid_settings_setint(instellingen, "synth.reverb.active", 1);
        fluid_settings_setint(instellingen, "synth.polyphony", 64);
        fluid_settings_setint(instellingen, "synth.lock-memory", 0);
        // The player advances with the rendered samples, not with a timer thread of its own.
        fluid_settings_setstr(instellingen, "player.timing-source", "sample");
        synth = new_fluid_synth(instellingen);
        if (!synth)
            return;
        for (const QString& bank : klankbanken) {
            if (!QFileInfo(bank).isFile())
                continue;
            klankbankId = fluid_synth_sfload(synth, QFile::encodeName(bank).constData(), 1);
            if (klankbankId >= 0) {
                geladen = bank;
                return;
            }
            qCWarning(lcMuziek) << "SoundFont" << bank << "laadt niet; de volgende wordt geprobeerd.";
        }
        qCWarning(lcMuziek) << "Geen SoundFont gevonden in" << klankbanken << "- de muziek blijft stil.";
        delete_fluid_synth(synth);
        synth = nullptr;
    }

    void verwijderSpeler() {
        schrijver.reset();
        opname.reset();
        overgang.clear();
        uitFade = inFade = 0;
        opnamePos = 0;
        vorigeTik = -1;
        tikStap = 0;
        if (speler) {
            delete_fluid_player(speler);
            speler = nullptr;
        }
        if (synth)
            fluid_synth_all_sounds_off(synth, -1);
    }

    void zet(Status s) { m_status.store(s); }

    fluid_settings_t* instellingen = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* speler = nullptr;
    QString geladen;
    int klankbankId = -1; // of the loaded SoundFont; -1 while it is set aside
    int herhalingen = 1;
    int resterend = 0; // passes still to come after the running one
    std::atomic<int> m_status{MediaSpeler::Gestopt};
    bool gevraagd = false; // a play request came since the tune was set or ran out
    bool begonnen = false; // the tune has sounded since it was set or ran out

    QString opnameMap;
    QByteArray sleutel;                              // of the tune's recording
    std::unique_ptr<MuziekOpname::Schrijver> schrijver; // the first pass being recorded
    qint64 pasEinde = -1;                            // frames of the first pass, once its end is found
    int vorigeTik = -1;
    int tikStap = 0; // the most ticks a block of 4096 frames has moved the tune on
    int totaalTikken = 0;
    std::unique_ptr<MuziekOpname::Lezer> opname;     // the recording the tune plays from
    qint64 opnamePos = 0;
    std::vector<qint16> overgang; // what fades out while the recording fades in
    qint64 overgangPos = 0;
    qint64 inFade = 0;
    qint64 uitFade = 0;
    qint64 uitFadeLengte = 1;
};

// The PCM of the synthesiser for a caller that reads it itself: each read renders that much.
class PcmBron : public QIODevice {
public:
    explicit PcmBron(Synth& synth) : synth(synth) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return bytesPerSeconde + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxlen) override { return synth.render(data, maxlen); }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    Synth& synth;
};

// The thread that owns the sound output and alone drives the synthesiser: it renders the music
// and writes it to a QAudioSink, so a busy user-interface thread is never heard. It runs no Qt
// event loop: it sleeps until the next top-up of the sink or the next command.
class MuziekDraad : public QThread {
public:
    MuziekDraad(Synth& synth, const QAudioDevice& apparaat) : synth(synth), apparaat(apparaat) {
        setObjectName(QStringLiteral("muziek"));
        start();
    }
    ~MuziekDraad() override {
        {
            std::lock_guard<std::mutex> slot(m);
            klaar = true;
        }
        wakker.notify_all();
        wait();
    }

    // Runs the command on this thread and returns once it has run.
    void voerUit(std::function<void()> opdracht) {
        std::packaged_task<void()> taak(std::move(opdracht));
        std::future<void> gedaan = taak.get_future();
        {
            std::lock_guard<std::mutex> slot(m);
            opdrachten.push_back(std::move(taak));
        }
        wakker.notify_all();
        gedaan.wait();
    }

    // On this thread: opens the sound output once a tune is to be played. After the output was lost
    // it is opened again only once the sound system has a device again (herkans()).
    void startUitvoer() {
        if (sink || geenApparaat || verloren)
            return;
        if (apparaat.isNull()) {
            // No sound server at start: Qt 6.4 does not look for one again in this process.
            qCDebug(lcMuziek) << "geen geluidsapparaat";
            geenApparaat = true;
            return;
        }
        QAudioFormat formaat;
        formaat.setSampleRate(EchteMediaSpeler::frequentie);
        formaat.setChannelCount(EchteMediaSpeler::kanalen);
        formaat.setSampleFormat(QAudioFormat::Int16);
        sink = std::make_unique<QAudioSink>(apparaat, formaat);
        sink->setBufferSize(gevraagdeLatentie);
        // This thread writes to the sink itself (see vul()).
        schrijfKanaal = sink->start();
        wachtend.clear();
        // Without a sound server start() fails at once, without a signal.
        if (sink->state() == QAudio::StoppedState) {
            qCDebug(lcMuziek) << "geluidsuitvoer start niet:" << sink->error();
            sluitUitvoer();
            return;
        }
        stilSinds.reset();
    }

    // Called on this thread when the output failed or was lost.
    std::function<void()> verlorenMelding;

    // From the user-interface thread: the sound system has an output device again (the sound server
    // is back), so a lost output may be opened again. Until then this thread does not touch the
    // sound system: Qt rebuilds its connection to the server on the user-interface thread, and a
    // sink opened here meanwhile can block both threads.
    void herkans() {
        {
            std::lock_guard<std::mutex> slot(m);
            magHerkansen = true;
        }
        wakker.notify_all();
    }

protected:
    void run() override {
        std::unique_lock<std::mutex> slot(m);
        while (true) {
            while (!opdrachten.empty()) {
                std::packaged_task<void()> taak = std::move(opdrachten.front());
                opdrachten.pop_front();
                slot.unlock();
                taak();
                slot.lock();
            }
            if (klaar)
                break;
            slot.unlock();
            // Delivers what the sound system queued for the sink, such as a lost server.
            QCoreApplication::processEvents();
            const std::optional<Klok::duration> wachtTijd = vul();
            slot.lock();
            if (!opdrachten.empty() || klaar)
                continue;
            if (wachtTijd)
                wakker.wait_for(slot, *wachtTijd);
            else
                wakker.wait(slot);
        }
        slot.unlock();
        const bool hadUitvoer = sink != nullptr;
        sluitUitvoer(true);
        // The server tells Qt's sound engine a moment later that the stream is gone, and the engine
        // then asks after the sink. A program that ends meanwhile tears the engine down while its
        // thread does that (an abort at exit in a few of a hundred runs); this waits it out.
        if (hadUitvoer)
            QThread::msleep(200);
    }

private:
    using Klok = std::chrono::steady_clock;

    // Tops the sink up with rendered music. Gives how long to sleep before the next top-up or
    // check, or nothing when there is nothing to do until a command.
    std::optional<Klok::duration> vul() {
        if (sink && sink->state() == QAudio::StoppedState) {
            // The sound server went away: this stream is dead. A new one is opened below once
            // the server can be reached again.
            qCDebug(lcMuziek) << "geluidsuitvoer gestopt:" << sink->error();
            sluitUitvoer();
        }
        if (!synth.klinkt()) {
            // Paused or stopped with the last notes rung out: write nothing, the stream runs dry in
            // silence. Once it has played out, it is corked so the device may sleep.
            if (!sink || sink->state() == QAudio::SuspendedState)
                return std::nullopt;
            const Klok::time_point nu = Klok::now();
            if (!stilSinds)
                stilSinds = nu;
            if (nu - *stilSinds < stilTotKurk)
                return stilTotKurk - (nu - *stilSinds);
            sink->suspend();
            return std::nullopt;
        }
        stilSinds.reset();
        if (!sink) {
            bool mag = false;
            {
                std::lock_guard<std::mutex> slot(m);
                std::swap(mag, magHerkansen);
            }
            if (mag)
                verloren = false;
            startUitvoer();
            if (!sink)
                return std::nullopt;
        }
        if (sink->state() == QAudio::SuspendedState)
            sink->resume();
        // What the stream lacks of its 250 ms is rendered and written in one piece. What the sink
        // did not take (it takes at most what the server has room for) goes first next time.
        if (wachtend.empty()) {
            const qint64 inStroom = qint64(sink->bufferSize()) - sink->bytesFree();
            qint64 tekort = qMin<qint64>(sink->bytesFree(), doelVulling - inStroom);
            tekort -= tekort % EchteMediaSpeler::bytesPerFrame;
            if (tekort >= kleinsteSchrijf) {
                wachtend.resize(size_t(tekort));
                synth.render(wachtend.data(), tekort);
            }
        }
        if (!wachtend.empty() && schrijfKanaal) {
            const qint64 genomen = schrijfKanaal->write(wachtend.data(), qint64(wachtend.size()));
            if (genomen > 0)
                wachtend.erase(wachtend.begin(), wachtend.begin() + genomen);
        }
        return std::chrono::milliseconds(bijvulMs);
    }

    // `bijHetEinde`: the player goes for good, mostly because the program ends. A stopped sink is
    // kept, never destroyed: the sound server's thread may still be delivering a last state change
    // or the end of a drain to it (seen as a crash at exit in a few of twenty runs), and that
    // thread only stops with the program. A stopped sink holds no stream and costs a few hundred
    // bytes; a new one is opened only after the sound server was lost and came back.
    void sluitUitvoer(bool bijHetEinde = false) {
        // Stopped first: only a stopped sink leaves its stream alone.
        if (sink)
            sink->stop();
        if (!bijHetEinde) {
            verloren = true; // opened again only after herkans()
            if (verlorenMelding)
                verlorenMelding();
        }
        if (sink) {
            static std::mutex bewaardSlot;
            // Never destroyed, so the sinks stay reachable for the program's whole life.
            static auto* bewaard = new std::vector<QAudioSink*>;
            std::lock_guard<std::mutex> slot(bewaardSlot);
            bewaard->push_back(sink.release());
        }
        sink.reset();
        schrijfKanaal = nullptr;
        wachtend.clear();
    }

    Synth& synth;
    const QAudioDevice apparaat;
    std::mutex m;
    std::condition_variable wakker;
    std::deque<std::packaged_task<void()>> opdrachten;
    bool klaar = false;
    std::unique_ptr<QAudioSink> sink;
    QIODevice* schrijfKanaal = nullptr; // the sink's, while it lives
    std::vector<char> wachtend;         // rendered, not yet taken by the sink
    bool geenApparaat = false;
    bool verloren = false;     // the output failed or was lost; this thread waits for herkans()
    bool magHerkansen = false; // set by herkans(), under m
    std::optional<Klok::time_point> stilSinds; // since when nothing sounds with the stream open
};

} // namespace

struct EchteMediaSpeler::Binnen {
    explicit Binnen(const QStringList& klankbanken) : synth(klankbanken) {}
    Synth synth;
    PcmBron bron{synth};
    // The state the caller reads. With a sound card it changes only by the caller's own calls or
    // in the caller's event loop, as if the music played on the caller's thread: a switch right
    // after a play request still sees Wacht.
    int zichtbaar = Gestopt;
    QObject ontvanger;
    std::unique_ptr<MuziekDraad> draad;
    // While the music's output is lost: looks once a second, on this thread, whether Qt has
    // connected to the sound server again, and then lets the music thread open a new output.
    QTimer peiler;
    QElapsedTimer sindsVerlies;

    // Runs a command on the synthesiser where it lives and takes over the state it left, read
    // there and then: the music thread may already have rendered on by the time the call returns.
    void opdracht(const std::function<void()>& f) {
        int na = Gestopt;
        auto metStatus = [&] {
            f();
            na = synth.status();
        };
        if (draad)
            draad->voerUit(metStatus);
        else
            metStatus();
        zichtbaar = na;
    }
};

QStringList EchteMediaSpeler::klankbankVolgorde(const QString& instelling, const QString& map) {
    QStringList uit;
    if (!instelling.isEmpty())
        uit << instelling;
    uit << map + QStringLiteral("/TimGM6mb.sf2") << map + QStringLiteral("/default-GM.sf2");
    return uit;
}

EchteMediaSpeler::EchteMediaSpeler(Uitvoer uitvoer, const QStringList& klankbanken)
    : d(std::make_unique<Binnen>(klankbanken)) {
    d->bron.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    if (uitvoer == Uitvoer::Geluidskaart && d->synth.heeftKlanken()) {
        Binnen* b = d.get();
        d->synth.gewijzigd = [b] {
            QMetaObject::invokeMethod(
                &b->ontvanger, [b] { b->zichtbaar = b->synth.status(); }, Qt::QueuedConnection);
        };
        // Tunes are recorded where the user's cache lies: the first pass is synthesised, the rest
        // played back.
        d->synth.zetOpnameMap(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                              QStringLiteral("/muziek"));
        // The device is looked up here, so that the sound system is set up on the caller's thread.
        d->draad = std::make_unique<MuziekDraad>(d->synth, QMediaDevices::defaultAudioOutput());
        d->peiler.setInterval(1000);
        QObject::connect(&d->peiler, &QTimer::timeout, &d->ontvanger, [b] {
            // Qt 6.4 connects again three seconds after the loss; a device listed before then is
            // the lost one.
            if (b->sindsVerlies.elapsed() > 4000 && !QMediaDevices::defaultAudioOutput().isNull()) {
                b->peiler.stop();
                b->draad->herkans();
            }
        });
        d->draad->verlorenMelding = [b] {
            QMetaObject::invokeMethod(
                &b->ontvanger,
                [b] {
                    b->sindsVerlies.start();
                    b->peiler.start();
                },
                Qt::QueuedConnection);
        };
    } else {
        Binnen* b = d.get();
        d->synth.gewijzigd = [b] { b->zichtbaar = b->synth.status(); };
    }
}

EchteMediaSpeler::~EchteMediaSpeler() {
    // No more word of devices; the thread stops and destroys the sink on its way out, before the
    // synthesiser goes.
    d->peiler.stop();
    d->draad.reset();
}

void EchteMediaSpeler::zetBestand(const QString& pad) {
    d->opdracht([this, pad] { d->synth.zetBestand(pad); });
}

void EchteMediaSpeler::zetHerhalingen(int aantal) {
    d->opdracht([this, aantal] { d->synth.zetHerhalingen(aantal); });
}

int EchteMediaSpeler::speelStatus() const {
    return d->zichtbaar;
}

void EchteMediaSpeler::speel() {
    d->opdracht([this] {
        d->synth.speel();
        if (d->draad && d->synth.status() != Gestopt)
            d->draad->startUitvoer();
    });
}

void EchteMediaSpeler::pauzeer() {
    d->opdracht([this] { d->synth.pauzeer(); });
}

QIODevice* EchteMediaSpeler::pcmBron() const {
    return d->draad ? nullptr : &d->bron;
}

bool EchteMediaSpeler::heeftKlanken() const {
    return d->synth.heeftKlanken();
}

void EchteMediaSpeler::zetOpnameMap(const QString& map) {
    d->opdracht([this, map] { d->synth.zetOpnameMap(map); });
}

bool EchteMediaSpeler::speeltVanOpname() const {
    bool ja = false;
    auto vraag = [this, &ja] { ja = d->synth.vanOpname(); };
    if (d->draad)
        d->draad->voerUit(vraag);
    else
        vraag();
    return ja;
}

QString EchteMediaSpeler::klankbank() const {
    return d->synth.klankbank();
}

std::unique_ptr<MediaSpeler> maakEchteMediaSpeler(const QString& klankbank) {
    return std::make_unique<EchteMediaSpeler>(EchteMediaSpeler::Uitvoer::Geluidskaart,
                                              EchteMediaSpeler::klankbankVolgorde(klankbank));
}
