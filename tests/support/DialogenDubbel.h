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
        QString reden; // the verdict's reason line
    };

    QList<Getoond> getoond;
    QList<Antwoord> jaNeeAntwoorden;  // taken from the front; "Ja" when empty
    QStringList invoerAntwoorden;     // taken from the front; empty text (Cancel) when empty
    std::function<void()> bijMelding; // runs while a message box "is open"
    QList<bool> meerUitleg;           // verdict answers, taken from the front; OK when empty

    void melding(QWidget*, const QString& titel, const QString& tekst, Pictogram pictogram) override {
        getoond.append({QStringLiteral("melding"), titel, tekst, pictogram});
        if (bijMelding)
            bijMelding();
    }
    bool oordeel(QWidget*, const QString& titel, const QString& tekst, const QString& reden) override {
        getoond.append({QStringLiteral("melding"), titel, tekst, Pictogram::Informatie, reden});
        if (bijMelding)
            bijMelding();
        return meerUitleg.isEmpty() ? false : meerUitleg.takeFirst();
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
