#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "exercise/frmTaalpit.h"
#include <functional>
#include <memory>

class Dialogen;
class Geluidsuitvoer;
class Koppelingen;
class MediaSpeler;
class Toeval;

// Creates the windows and wires the flows between them: splash -> exercise; info screen,
// closing with the top-10 question, farewell and the end of the program.
class Toepassing : public QObject {
    Q_OBJECT
public:
    struct Diensten {
        Dialogen& dialogen;
        Geluidsuitvoer& geluid;
        Toeval& toeval;
        Koppelingen& koppelingen;
        std::function<std::unique_ptr<MediaSpeler>()> maakSpeler;
        std::function<void()> beeindig; // ends the program at once
    };

    explicit Toepassing(Diensten diensten, QObject* ouder = nullptr);

    // Shows the splash window; the rest follows from its timer.
    QWidget* start();

    // The steps that the splash, the toolbar and the closing flow call.
    void startMuziek();
    frmTaalpit* toonOefenscherm();
    void openInfo();
    void sluiten();
    void scoresGesloten();
    QWidget* toonEinde();
    void beeindig();

    frmTaalpit* oefenscherm() const { return oefenscherm_; }

private:
    Diensten d_;
    QPointer<frmTaalpit> oefenscherm_;
    bool beeindigd_ = false;
    bool sluitVraagOpen_ = false;
};
