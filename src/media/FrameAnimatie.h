#pragma once

#include <QObject>

class AnimGifReeks;
class Dialogen;
class QLineEdit;
class QTimer;

// Shows the frames of the animated owl one after another, each for its own delay.
//
// zetOp() is the animation part of the exercise window's Load handler: it splits "uil.gif" from the
// Beeld folder into the picture array and starts the frame timer. tik() runs on every timeout of
// the timer (connected here). All frames are visible, stacked, until the first wrap; from then on
// one frame shows at a time.
class FrameAnimatie : public QObject {
    Q_OBJECT
public:
    FrameAnimatie(AnimGifReeks& imgAnimGif, QTimer& tmrAnimGif, QLineEdit& txtAnimGif, Dialogen& dialogen,
                  QObject* ouder = nullptr);

    // The set-up, in this order: frame 0; hide elements 1 and up; the path of uil.gif into
    // txtAnimGif; stop the timer; split the file; on success start the timer with element 0's
    // delay; frame 0; show elements 1 and up. When element 0 holds no delay (a split that made no
    // frame on an element without a tag) or a delay of 0, the timer stays stopped.
    void zetOp();

    // One step: hide the current element and go to the next; after the last one hide elements 1 and
    // up and go back to element 0. Show the current element and wait its delay. A delay of 0 stops
    // the timer, so the animation rests on that frame until the next set-up.
    void tik();

    // The index of the element the animation shows now.
    int HuidigFrame() const { return m_huidigFrame; }

private:
    // Sets the timer's interval to the delay of element k; a delay of 0 (or none) stops it.
    // Returns true when the delay is above 0.
    bool zetInterval(int k);
    void zetZichtbaarVanaf1(bool zichtbaar);

    AnimGifReeks& m_imgAnimGif;
    QTimer& m_tmrAnimGif;
    QLineEdit& m_txtAnimGif;
    Dialogen& m_dialogen;
    int m_huidigFrame = 0;
};
