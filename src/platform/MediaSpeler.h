#pragma once

#include <QString>
#include <QStringList>
#include <memory>

class QIODevice;

// A player of MIDI tunes with the five operations the music procedures use.
class MediaSpeler {
public:
    // The play states as the procedures read them.
    enum Status { Gestopt = 0, Gepauzeerd = 1, Speelt = 2, Wacht = 3 };

    virtual ~MediaSpeler() = default;

    // Drops the current tune and opens this one, ready to play from its start. From then until the
    // tune sounds after a play request the state reads Wacht. A file that is missing or no MIDI
    // file leaves the player silent and stopped.
    virtual void zetBestand(const QString& pad) = 0;
    // The tune plays this many times in a row; after the last one the state reads Gestopt.
    virtual void zetHerhalingen(int aantal) = 0;
    virtual int speelStatus() const = 0;
    // From the start when newly set or run out, from the paused point when paused.
    virtual void speel() = 0;
    // Halts the sound; the tune stays loaded and the state reads Gepauzeerd.
    virtual void pauzeer() = 0;
};

// FluidSynth renders the tune into 44100 Hz stereo 16-bit PCM. With a sound card, a thread of the
// player's own renders it and writes it to a QAudioSink, so the music never waits for the caller's
// thread; the state the caller reads still changes only by its own calls or in its event loop.
// Without one (tests, offline rendering) the caller reads pcmBron() itself, and every read
// advances the tune by that much. Without a SoundFont or a sound server the player stays silent and
// otherwise behaves the same; a sound server that goes away and comes back is heard again.
// While nothing sounds (paused, or the last repeat rung out) the stream is corked, so the sound
// server can let the device sleep.
class EchteMediaSpeler : public MediaSpeler {
public:
    enum class Uitvoer { Geluidskaart, Geen };
    static constexpr int frequentie = 44100;
    static constexpr int kanalen = 2;
    static constexpr int bytesPerFrame = 4;

    // The SoundFonts to try, in order: the one a setting names (when given), then the General MIDI
    // SoundFont the program is tuned for (TimGM6mb), and the system's default-GM only when that
    // is missing; whatever a desktop points default-GM at (a large one of 148 MB, say) is then
    // never loaded while ours is there.
    static QStringList klankbankVolgorde(const QString& instelling,
                                         const QString& map = QStringLiteral("/usr/share/sounds/sf2"));

    explicit EchteMediaSpeler(Uitvoer uitvoer = Uitvoer::Geluidskaart,
                              const QStringList& klankbanken = klankbankVolgorde(QString()));
    ~EchteMediaSpeler() override;

    void zetBestand(const QString& pad) override;
    void zetHerhalingen(int aantal) override;
    int speelStatus() const override;
    void speel() override;
    void pauzeer() override;

    // Without a sound card: the rendered PCM, open for reading; sequential and never at its end.
    // With one it is null: the player's thread reads the music itself.
    QIODevice* pcmBron() const;
    // True when a SoundFont was loaded, so tunes can sound at all.
    bool heeftKlanken() const;
    // The SoundFont file that was loaded; empty when none.
    QString klankbank() const;
    // The folder where tunes are recorded: each tune's first pass is kept there as it was
    // synthesised (see MuziekOpname), and its later passes, and later starts, play from that
    // recording. With a sound card it is the user's cache folder; an empty one records nothing.
    // A missing, read-only or full folder leaves the music synthesised as before.
    void zetOpnameMap(const QString& map);
    // True while the tune plays from its recording.
    bool speeltVanOpname() const;

    struct Binnen;

private:
    std::unique_ptr<Binnen> d;
};

// The player the program uses: FluidSynth through the default sound device, with the SoundFont a
// setting names first (empty: none named).
std::unique_ptr<MediaSpeler> maakEchteMediaSpeler(const QString& klankbank = QString());
