#pragma once

#include <QWidget>
#include <functional>

class QGroupBox;
class QLabel;
class QTimer;
class Dialogen;

// The splash window: name, version, logo and three short lines for three seconds; then the
// music starts, the exercise window opens and the player's name is asked, exactly once.
class frmIntro : public QWidget {
    Q_OBJECT
public:
    struct Stappen {
        Dialogen& dialogen;
        std::function<void()> startMuziek;         // creates the music player and starts the tune
        std::function<QWidget*()> toonOefenscherm; // creates and shows the exercise window
        std::function<void()> naamGevraagd = {};   // the name is in: what waited for it may show now
    };

    explicit frmIntro(Stappen stappen, QWidget* ouder = nullptr);

    // The tick of Timer1: the start-up steps. A second tick does nothing.
    void Timer1_Timer();

    QGroupBox* FrameIntro = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblIntro2 = nullptr;
    QLabel* lblIntro3 = nullptr;
    QLabel* lblThanks = nullptr;
    QTimer* Timer1 = nullptr;

    static QString naamTitel() { return QStringLiteral("JE NAAM IS ..."); }
    static QString naamPrompt();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    Stappen stappen_;
    bool gestart_ = false;
};
