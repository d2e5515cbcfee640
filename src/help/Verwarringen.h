#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// The word-type pairs pupils mix up, read from Data/verwarringen.txt (UTF-8, its format is
// described in the file's own header): per pair one test that tells the two types apart inside
// the sentence and, per direction, a sentence that says why the chosen type does not fit; per
// word type its own test and a general sentence for when the pair is not in the file.
// A missing or damaged file gives fewer (or no) sentences, never an error.
class Verwarringen {
public:
    // Reads a pair file; what cannot be read is left out and noted in meldingen().
    static Verwarringen lees(const QString& pad);
    static Verwarringen leesTekst(const QString& tekst);

    // The pair file under the content root, read again when its path or modification time
    // changes.
    static const Verwarringen& gedeeld();

    // After a wrong answer: why the chosen type `gekozen` does not fit where `gevraagd` is
    // right, with the asked word filled in. The pair's sentence for this word, else the pair's
    // sentence for any word, else the chosen type's own sentence. Empty without a choice, for
    // two equal types, or when the file has nothing for it.
    QString waaromNiet(int gevraagd, int gekozen, const QString& woord) const;

    // The test that tells the two types apart: the pair's, else the right type's own test.
    QString toets(int gevraagd, int gekozen) const;
    // The same test in one short line, for lists: the pair's short test or test, else the right
    // type's.
    QString korteToets(int gevraagd, int gekozen) const;

    bool heeftPaar(int a, int b) const;
    int aantalParen() const { return int(m_paren.size()); }
    QString eigenToets(int soort) const;
    // What could not be read, as "regel 12: ..." (Dutch, for the log).
    const QStringList& meldingen() const { return m_meldingen; }

    // The text below the verdict: the line's reason, then the "why not" sentence; either may be
    // empty.
    static QString toelichting(const QString& reden, const QString& waaromNiet);

    // The word type of a name as the file writes it ("bijwoord"), -1 if it is none.
    static int soortVanNaam(const QString& naam);

private:
    struct Zin {
        QStringList woorden; // lower case; empty: any word
        QString tekst;
    };
    struct Paar {
        int a = -1;
        int b = -1;
        QString toets;
        QString kort;
        QList<Zin> nietA; // the pupil chose a, b was right
        QList<Zin> nietB;
    };
    struct Soort {
        QString toets;
        QString kort;
        QString niet;
    };

    const Paar* paar(int a, int b) const;

    QList<Paar> m_paren;
    std::array<Soort, 10> m_soorten{};
    QStringList m_meldingen;
};
