#pragma once

#include <QString>

class QWidget;

// Modal message and input boxes. The program talks to this interface so tests can answer
// the boxes from a script.
class Dialogen {
public:
    enum class Pictogram { Informatie, Fout };
    enum class Antwoord { Ok, Ja, Nee };

    virtual ~Dialogen() = default;

    // A box with one OK button. An empty title shows the application's title.
    virtual void melding(QWidget* ouder, const QString& titel, const QString& tekst, Pictogram pictogram) = 0;

    // The verdict: a box with the text, below it `reden` when it is not empty, an OK button (the
    // default) and "Meer uitleg". True when the pupil chose "Meer uitleg".
    virtual bool oordeel(QWidget* ouder, const QString& titel, const QString& tekst, const QString& reden) {
        melding(ouder, titel, reden.isEmpty() ? tekst : tekst + QStringLiteral("\n\n") + reden, Pictogram::Informatie);
        return false;
    }

    // A box with "Ja" (the default) and "Nee", no Cancel: Escape and a close by the window
    // manager do nothing, so one of the two must be chosen.
    virtual Antwoord vraagJaNee(QWidget* ouder, const QString& titel, const QString& tekst, Pictogram pictogram) = 0;

    // A text input box with OK and Cancel and an empty field. Cancel returns an empty text.
    virtual QString invoer(QWidget* ouder, const QString& titel, const QString& prompt) = 0;
};

// The real boxes: QMessageBox and QInputDialog.
class EchteDialogen : public Dialogen {
public:
    void melding(QWidget* ouder, const QString& titel, const QString& tekst, Pictogram pictogram) override;
    bool oordeel(QWidget* ouder, const QString& titel, const QString& tekst, const QString& reden) override;
    Antwoord vraagJaNee(QWidget* ouder, const QString& titel, const QString& tekst, Pictogram pictogram) override;
    QString invoer(QWidget* ouder, const QString& titel, const QString& prompt) override;
};

// The application's title, shown by boxes that have no title of their own.
inline QString applicatieTitel() {
    return QStringLiteral("Taalpit");
}
