#pragma once

#include "platform/MediaSpeler.h"

#include <QObject>
#include <QString>
#include <memory>

// The hidden owner of the background music: the one media player and the chosen tune number.
// It exists once, from its first use to the end of the program, and is never shown.
class frmMuziek : public QObject {
    Q_OBJECT
public:
    // Creates the one instance with this player (the real one when null) and runs its Load,
    // which starts the default tune. When it exists already, it stays as it is and the given
    // player is dropped.
    static frmMuziek* laad(std::unique_ptr<MediaSpeler> speler = nullptr);
    // The instance, or null when it has not been loaded.
    static frmMuziek* instantie();
    // Unload: pauses a playing tune and removes the instance.
    static void ontlaad();

    // The chosen tune number as text, "1" to "8"; it starts at "7".
    QString txtMuziek() const { return tekstMuziek; }
    void zetTxtMuziek(const QString& tekst) { tekstMuziek = tekst; }

    const std::unique_ptr<MediaSpeler> MediaPlayer1;

private:
    explicit frmMuziek(std::unique_ptr<MediaSpeler> speler);
    void Form_Load();
    void Form_Unload();

    QString tekstMuziek = QStringLiteral("7");
};

// The music procedures. Each works on the one frmMuziek, loading it with the real player first
// when it is not loaded yet.
// Loads the start-up tune "cooleys.mid" and plays it.
void StartMuziek();
// Pauses a playing tune; plays a paused or stopped one; in a passing state does nothing.
void MuziekAanUit();
// Plays the tune whose number (1 to 8) stands in txtMuziek, 20 times in a row, from its start;
// another number plays the current tune on.
void KiesMuziek();

// The tune file of a tune number, or an empty text outside 1 to 8.
QString muziekBestand(int nummer);
