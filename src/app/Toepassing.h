#pragma once

#include <QDateTime>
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
class ResultatenOpslag;
class ResultatenVerzender;
class Toeval;
struct Uitkomst;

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
    ~Toepassing() override;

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
    // "Mijn resultaten" for the current pupil; "Oefen mijn fouten" there starts a practice round.
    void openResultaten();

    // The store every checked answer goes to (opened on first use).
    ResultatenOpslag& resultaten();

    // What the pupil is told, once, when her answers cannot be kept, with the reason in her words.
    static QString nietBewaardTekst(const QString& reden);

    frmTaalpit* oefenscherm() const { return oefenscherm_; }

private:
    Diensten d_;
    QPointer<frmTaalpit> oefenscherm_;
    bool beeindigd_ = false;
    bool sluitVraagOpen_ = false;
    bool m_startBezig = false; // the splash and the name prompt are still to come
    std::unique_ptr<ResultatenOpslag> m_resultaten;
    std::unique_ptr<ResultatenVerzender> m_verzender;
    QDateTime m_sessieBegin;

    QString m_nietBewaard;            // what to tell the pupil after the verdict, once
    bool m_nietBewaardGemeld = false; // she has been told that her answers are not kept

    void bewaarAntwoord(const Uitkomst& uitkomst);
    void meldNietBewaard();
};
