#include "platform/MediaSpeler.h"

#include "platform/Logboek.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QMediaDevices>
#include <QStringList>
#include <cstring>
#include <fluidsynth.h>

namespace {

// The General MIDI SoundFont of the system, with the one Debian ships as fallback.
const QStringList klankbanken = {QStringLiteral("/usr/share/sounds/sf2/default-GM.sf2"),
                                 QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2")};

// Gain 0.2 (FluidSynth's default) is very quiet; 0.9 keeps our fullest tune about 9 dB below clipping.
constexpr double versterking = 0.9;
// About 250 ms of PCM in the sound server: enough against hiccups, short enough to pause promptly.
constexpr int buffergrootte = EchteMediaSpeler::frequentie * EchteMediaSpeler::bytesPerFrame / 4;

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

} // namespace

// The PCM the sink pulls: each read renders that many frames of the synthesiser.
class PcmBron : public QIODevice {
public:
    explicit PcmBron(EchteMediaSpeler::Binnen& speler) : speler(speler) {}
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return buffergrootte + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxlen) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    EchteMediaSpeler::Binnen& speler;
};

struct EchteMediaSpeler::Binnen {
    EchteMediaSpeler::Uitvoer uitvoer;
    fluid_settings_t* instellingen = nullptr;
    fluid_synth_t* synth = nullptr;
    fluid_player_t* speler = nullptr;
    int herhalingen = 1;
    Status status = Gestopt;
    bool gevraagd = false; // a play request came since the tune was set or ran out
    bool begonnen = false; // the tune has sounded since it was set or ran out
    PcmBron bron{*this};
    std::unique_ptr<QAudioSink> sink;
    bool uitvoerGeprobeerd = false;

    ~Binnen() {
        // Stop before destroying: the sink's destructor still runs queued feeds, and only a stopped
        // sink leaves them alone instead of handing its closed stream to the sound server.
        if (sink)
            sink->stop();
        sink.reset();
        if (speler)
            delete_fluid_player(speler);
        if (synth)
            delete_fluid_synth(synth);
        if (instellingen)
            delete_fluid_settings(instellingen);
    }

    void laadSynth() {
        stilFluidSynth();
        instellingen = new_fluid_settings();
        if (!instellingen)
            return;
        fluid_settings_setnum(instellingen, "synth.sample-rate", frequentie);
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
            if (QFileInfo(bank).isFile() && fluid_synth_sfload(synth, QFile::encodeName(bank).constData(), 1) >= 0)
                return;
        }
        qCWarning(lcMuziek) << "Geen SoundFont gevonden in" << klankbanken << "- de muziek blijft stil.";
        delete_fluid_synth(synth);
        synth = nullptr;
    }

    void startUitvoer() {
        if (uitvoer != Uitvoer::Geluidskaart || uitvoerGeprobeerd)
            return;
        uitvoerGeprobeerd = true;
        const QAudioDevice apparaat = QMediaDevices::defaultAudioOutput();
        if (apparaat.isNull()) {
            qCDebug(lcMuziek) << "geen geluidsapparaat";
            return;
        }
        QAudioFormat formaat;
        formaat.setSampleRate(frequentie);
        formaat.setChannelCount(kanalen);
        formaat.setSampleFormat(QAudioFormat::Int16);
        sink = std::make_unique<QAudioSink>(apparaat, formaat);
        sink->setBufferSize(buffergrootte);
        sink->start(&bron);
        // Without a sound server start() fails at once, without a signal.
        if (sink->state() == QAudio::StoppedState) {
            qCDebug(lcMuziek) << "geluidsuitvoer start niet:" << sink->error();
            sink.reset();
        }
    }

    void verwijderSpeler() {
        if (speler) {
            delete_fluid_player(speler);
            speler = nullptr;
        }
        if (synth)
            fluid_synth_all_sounds_off(synth, -1);
    }

    qint64 render(char* data, qint64 maxlen) {
        const qint64 frames = maxlen / bytesPerFrame;
        if (frames <= 0)
            return 0;
        if (status == Wacht && gevraagd) {
            status = Speelt;
            begonnen = true;
        }
        const qint64 bytes = frames * bytesPerFrame;
        if (synth && (status == Speelt || fluid_synth_get_active_voice_count(synth) > 0)) {
            qint64 klaar = 0;
            // Blocks of at most 4096 frames: FluidSynth takes an int count.
            while (klaar < frames) {
                const int stuk = int(qMin<qint64>(frames - klaar, 4096));
                fluid_synth_write_s16(synth, stuk, data + klaar * bytesPerFrame, 0, 2, data + klaar * bytesPerFrame, 1,
                                      2);
                klaar += stuk;
            }
        } else {
            std::memset(data, 0, size_t(bytes));
        }
        if (status == Speelt && speler && fluid_player_get_status(speler) == FLUID_PLAYER_DONE) {
            status = Gestopt; // the last repeat has ended
            gevraagd = false;
            begonnen = false;
        }
        return bytes;
    }
};

qint64 PcmBron::readData(char* data, qint64 maxlen) {
    return speler.render(data, maxlen);
}

EchteMediaSpeler::EchteMediaSpeler(Uitvoer uitvoer) : d(std::make_unique<Binnen>()) {
    d->uitvoer = uitvoer;
    d->laadSynth();
    d->bron.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

EchteMediaSpeler::~EchteMediaSpeler() = default;

void EchteMediaSpeler::zetBestand(const QString& pad) {
    d->verwijderSpeler();
    d->status = Gestopt;
    d->gevraagd = false;
    d->begonnen = false;
    if (!d->synth)
        return;
    const QByteArray naam = QFile::encodeName(pad);
    // fluid_player_add takes any name, so check here that it is a MIDI file.
    if (!QFileInfo(pad).isFile() || !fluid_is_midifile(naam.constData())) {
        qCDebug(lcMuziek) << "geen MIDI-bestand:" << pad;
        return;
    }
    d->speler = new_fluid_player(d->synth);
    if (!d->speler || fluid_player_add(d->speler, naam.constData()) != FLUID_OK) {
        d->verwijderSpeler();
        return;
    }
    fluid_player_set_loop(d->speler, d->herhalingen);
    d->status = Wacht;
}

void EchteMediaSpeler::zetHerhalingen(int aantal) {
    // Never -1 (for ever) or 0: at least one pass.
    d->herhalingen = qMax(1, aantal);
    if (!d->speler)
        return;
    // A tune under way counts its running pass as one of them.
    const bool onderweg = d->begonnen && d->status != Gestopt;
    fluid_player_set_loop(d->speler, onderweg ? d->herhalingen - 1 : d->herhalingen);
}

int EchteMediaSpeler::speelStatus() const {
    return d->status;
}

void EchteMediaSpeler::speel() {
    if (!d->speler)
        return;
    switch (d->status) {
    case Speelt:
        return;
    case Gestopt:
        // After the last repeat the player has no passes left: give them back first.
        fluid_player_set_loop(d->speler, d->herhalingen);
        d->status = Wacht;
        break;
    case Gepauzeerd:
        d->status = d->begonnen ? Speelt : Wacht;
        break;
    case Wacht:
        break;
    }
    d->gevraagd = true;
    fluid_player_play(d->speler);
    d->startUitvoer();
}

void EchteMediaSpeler::pauzeer() {
    if (!d->speler || d->status == Gestopt || d->status == Gepauzeerd)
        return;
    // fluid_player_stop keeps the position and releases the notes; its status then reads DONE,
    // as after the last repeat, so the paused state is ours.
    if (d->gevraagd)
        fluid_player_stop(d->speler);
    d->status = Gepauzeerd;
}

QIODevice* EchteMediaSpeler::pcmBron() const {
    return &d->bron;
}

bool EchteMediaSpeler::heeftKlanken() const {
    return d->synth != nullptr;
}

std::unique_ptr<MediaSpeler> maakEchteMediaSpeler() {
    return std::make_unique<EchteMediaSpeler>();
}
