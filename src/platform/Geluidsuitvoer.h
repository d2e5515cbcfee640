#pragma once

#include <QByteArray>
#include <QtGlobal>

// What a WAV image in memory holds, as far as playing it needs: the PCM format and where the
// samples lie. Only plain PCM with 8 or 16 bits, one or two channels is playable.
struct WavKop {
    bool speelbaar = false;
    int kanalen = 0;
    int bitsPerMonster = 0;
    int frequentie = 0;
    qsizetype dataBegin = 0;  // offset of the first sample byte in the image
    qsizetype dataLengte = 0; // whole frames only, never past the end of the image

    int bytesPerFrame() const { return kanalen * bitsPerMonster / 8; }
    qint64 duurUs() const;
};

// Reads the RIFF/WAVE header of a whole file image. Walks the chunks by their sizes, takes the
// first "fmt " and "data" chunk, clamps the data to the image and trims it to whole frames.
// Anything it cannot play gives speelbaar == false.
WavKop leesWavKop(const QByteArray& wav);

// Plays a WAV image held in memory once, from the start, and returns only when it has been heard
// to its end. An empty or unplayable image, or a missing sound device, returns at once, silently.
class Geluidsuitvoer {
public:
    virtual ~Geluidsuitvoer() = default;
    virtual void speel(const QByteArray& wav) = 0;
};

// Through QAudioSink on the desktop's default output device. While the sound plays, a local event
// loop keeps timers running but holds back the pupil's clicks and keys.
//
// The sinks are made once per device and PCM format, on the user-interface thread, and are never
// destroyed while the process runs: Qt 6.4's PulseAudio sink asks the sound server to drain a
// stream that has played out and hands it a pointer to itself, and the answer can come on the
// server's thread after the stream was closed; a sink freed by then crashes the program there.
// A sink that lives on just takes the late answer. When the sound server goes away, a play
// returns at once; once the server is back, the next play opens a new stream on the same sink.
class EchteGeluidsuitvoer : public Geluidsuitvoer {
public:
    // Opens the connection that Qt's sinks share to the sound server on this thread, so make it
    // on the user-interface thread before any other sink (the music's) starts. Qt ties that
    // connection to the thread that first starts a sink, and only that thread's event loop lets
    // it reconnect after the sound server restarts; the music's thread has no event loop to run.
    // (Qt 6.4 tries to reconnect three seconds after the loss; a server that cannot be reached
    // at that moment, no socket at all, makes it give up for the rest of the process.)
    EchteGeluidsuitvoer();
    void speel(const QByteArray& wav) override;
};
