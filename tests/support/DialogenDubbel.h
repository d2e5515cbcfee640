#pragma once

#include "platform/Dialogen.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers the boxes from a script and records what was shown.
class DialogenDubbel : public Dialogen {
public:
    struct Getoond {
        QString soort; // "melding", "vraag" or "invoer"
        QString titel;
        QString tekst;
        Pictogram pictogram = Pictogram::Informatie;
    };

    QList<Getoond> getoond;
    QList<Antwoord> jaNeeAntwoorden;  // taken from the front; "Ja" when empty
    QStringList invoerAntwoorden;     // taken from the front; empty text (Cancel) when empty
    std::function<void()> bijMelding; // runs while a message box "is open"

    void melding(QWidget*, const QString& titel, const QString& tekst, Pictogram pictogram) override {
        getoond.append({QStringLiteral("melding"), titel, tekst, pictogram});
        if (bijMelding)
            bijMelding();
    }
    Antwoord vraagJaNee(QWidget*, const QString& titel, const QString& tekst, Pictogram pictogram) override {
        getoond.append({QStringLiteral("vraag"), titel, tekst, pictogram});
        return jaNeeAntwoorden.isEmpty() ? Antwoord::Ja : jaNeeAntwoorden.takeFirst();
    }
    QString invoer(QWidget*, const QString& titel, const QString& prompt) override {
        getoond.append({QStringLiteral("invoer"), titel, prompt, Pictogram::Informatie});
        return invoerAntwoorden.isEmpty() ? QString() : invoerAntwoorden.takeFirst();
    }
};
