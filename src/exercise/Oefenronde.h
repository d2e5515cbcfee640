#pragma once

#include "exercise/Zinnenbank.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

class Toeval;

// What one checked answer came to.
struct Uitkomst {
    bool goed = false;
    int gevraagd = -1; // the answer code of the line, 0 to 9
    int gekozen = -1;  // the chosen word type, -1 when none was chosen
    int punten = 0;    // what the answer added to the score
    bool oefenen = false;
    int niveau = 1;
    QString bank; // the bank's file name
    int regel = 0;
    QString woord;
    QString reden;
    QList<int> focus; // the word types the line was drawn from (ascending); empty: the whole bank
};

Q_DECLARE_METATYPE(Uitkomst)

// A message about the bank: what the pupil reads (no file path, no line number) and what the
// log gets for the teacher.
struct BankMelding {
    QString leerling;
    QString logboek;
};

// The drill's state and rules without any widget: the level, score and counter, drawing a
// line from the bank, checking an answer and the animal picture's number. The exercise window
// drives it step by step and shows what it holds; features that need an answer's outcome
// (results, practice) connect to antwoordGecontroleerd.
class Oefenronde : public QObject {
    Q_OBJECT
public:
    explicit Oefenronde(Toeval& toeval, QObject* ouder = nullptr);

    // The reset of the Load step: level 1 draws from 143 short lines, level 2 from 118 long ones.
    void begin(int niveau);

    // One more exercise: the counter rises (not during practice).
    void telOefening();

    // Draws a line of the bank at `pad`, or the next line of a practice round.
    void kiesZin(const QString& pad);

    // Reads the drawn line. An unusable line is reported (each at most once) and another usable
    // line is drawn in its place; false when the bank has none. `meldingen` gets the messages.
    bool leesZin(QList<BankMelding>& meldingen);

    // The word types to practise, as a teacher set them: at least two codes 0 to 9, else no focus.
    // With a focus, only lines of those types are drawn, at both levels; a bank without such a
    // line is drawn from as a whole, and says so once.
    void zetFocus(const QList<int>& soorten);
    const QList<int>& focus() const { return m_focus; }
    // The focus held for the exercise shown now: not in a practice round, nor when the bank has
    // no line of those types.
    bool focusActief() const { return m_focusActief; }
    // "Je oefent nu: bijvoeglijk naamwoord en bijwoord" while the focus holds, else empty.
    QString focusTekst() const;

    // Sets WoordsoortNaam from an answer code; a code that is not 0 to 9 leaves it.
    void bepaalWoordsoort(const QString& code);

    // Judges `keuze` (the chosen index as text, empty for none) against the answer code as
    // texts: only an exact match is right.
    Uitkomst beoordeel(const QString& keuze) const;

    // Reports a judged answer the moment its verdict is known, before the pupil sees it, so
    // that it is kept even when the program ends while the verdict is shown.
    void legVast(const Uitkomst& uitkomst);

    // Counts the judged answer: the points go onto the score (not during practice), a practice
    // line answered wrong comes back later, and antwoordGecontroleerd reports it.
    void verwerk(const Uitkomst& uitkomst);

    // The next animal picture, 1 to 19 and round again.
    void volgendBeeld();

    // A practice round over these lines of the current level's bank, in this order: each comes
    // back until it is answered right. Answers count for nothing. Empty: no round.
    void begindOefenen(const QList<int>& regels);
    void stopOefenen();
    bool oefent() const { return !m_herhaling.isEmpty() || m_herhalingBezig; }
    // "Herhaling: 3 van 7"
    QString herhalingTekst() const;

    // The exercise shown now (valid after a successful leesZin).
    const Zinnenbank::Oefening& oefening() const { return m_oefening; }
    bool geldig() const { return m_geldig; }

    int Score = 0;
    int AantalOef = 0;
    int Niveau = 1;
    int AantalRegels = 143;
    int Regel = 1;
    QString ZinnenPad;
    int BeeldNr = 1;
    QString WoordsoortNaam;

Q_SIGNALS:
    // A verdict is known (legVast); the results store keeps the answer here.
    void antwoordBeoordeeld(const Uitkomst& uitkomst);
    // The judged answer is counted (verwerk), after the pupil has seen the verdict.
    void antwoordGecontroleerd(const Uitkomst& uitkomst);
    // A practice round ended: every line was answered right, or it was stopped.
    void oefenenKlaar();

private:
    // The bank at `pad`, read again only when the file has changed since it was read.
    void laadBank(const QString& pad);
    // The usable lines of the focus types among lines 1 to `beschikbaar`.
    QList<int> focusRegels(int beschikbaar) const;

    Toeval& m_toeval;
    Zinnenbank::Bank m_bank;
    QList<int> m_focus;
    bool m_focusActief = false;
    Zinnenbank::Oefening m_oefening;
    bool m_geldig = false;
    QSet<QString> m_gemeld; // bad lines and focus fallbacks already reported
    QList<int> m_herhaling; // practice lines still to be answered right, next first
    int m_herhalingTotaal = 0;
    bool m_herhalingBezig = false;
};
