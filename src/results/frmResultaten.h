#pragma once

#include "results/ResultatenBron.h"

#include <QDialog>
#include <QList>
#include <array>

class QLabel;
class QPushButton;
class ResultatenGrafiek;

// "Mijn resultaten": how one pupil is doing. Per word type two bars with the share answered
// right, this session and all sessions, each with "3 van 4 goed"; the three mix-ups she makes
// most as sentences, each with the short test that tells the two types apart and a button
// "Uitleg" that opens the explanation screen at the type she should have chosen; "Oefen mijn
// fouten" (only when there are lines to practise) and "Sluiten". Escape closes it. Show it with
// exec().
class frmResultaten : public QDialog {
    Q_OBJECT
public:
    // sessieBegin: when this session started (the first bar of each type); niveau: the level whose
    // wrong lines "Oefen mijn fouten" would practise (any level when <= 0).
    frmResultaten(const ResultatenBron& bron, const QString& naam, const QDateTime& sessieBegin, int niveau,
                  QWidget* ouder = nullptr);

    // Reads the store again.
    void vernieuw();

    // The teacher's view has no practice round.
    void toonOefenKnop(bool tonen);

    // The first bar of each type counts the answers since another time, under another heading
    // ("vandaag", "deze week").
    void zetPeriode(const QDateTime& begin, const QString& kop);

    // A line for the pupil above the bars: why the results cannot be read, or that her last
    // answers are not in them yet. Empty: none.
    void zetMelding(const QString& tekst);

    QLabel* lblKop = nullptr;
    // Shown when the results cannot be read ("Je resultaten kunnen nu niet gelezen worden.") or
    // when the caller has something to say; hidden otherwise.
    QLabel* lblMelding = nullptr;
    ResultatenGrafiek* picGrafiek = nullptr;
    QLabel* lblVerwisselKop = nullptr;
    std::array<QLabel*, 3> lblVerwisseling{};
    // Under each mix-up, the test that tells its two word types apart.
    std::array<QLabel*, 3> lblToets{};
    std::array<QPushButton*, 3> cmdUitleg{};
    QPushButton* cmdOefenen = nullptr;
    QPushButton* cmdSluiten = nullptr;

    QString naam() const { return m_naam; }
    const QList<ResultatenBron::Verwisseling>& verwisselingen() const { return m_verwisselingen; }

    // The sentence of a mix-up: "Je koos 5 keer bijwoord, maar het was een bijvoeglijk naamwoord."
    static QString verwisselZin(const ResultatenBron::Verwisseling& v);

Q_SIGNALS:
    // The pupil wants a practice round of the lines she answered wrong. The window closes.
    void oefenFoutenGevraagd();

private:
    void toonUitleg(int regel);

    const ResultatenBron& m_bron;
    QString m_naam;
    QDateTime m_sessieBegin;
    int m_niveau;
    bool m_oefenKnop = true;
    QString m_melding;
    QList<ResultatenBron::Verwisseling> m_verwisselingen;
};

// The bar chart of "Mijn resultaten", drawn with QPainter: per word type its name and two bars
// (this session, all sessions) with the number right and the number of answers after each.
class ResultatenGrafiek : public QWidget {
    Q_OBJECT
public:
    explicit ResultatenGrafiek(QWidget* ouder = nullptr);

    void zet(const ResultatenBron::PerSoort& sessie, const ResultatenBron::PerSoort& alles);
    // The heading over the first bars; "deze keer" unless set.
    void zetSessieKop(const QString& kop);
    QString sessieKop() const { return m_sessieKop; }

    // The text after a bar: "3 van 4 goed", or "nog niet" without answers.
    QString tekst(int soort, bool sessie) const;
    // The whole length of a bar (its track), in this widget's coordinates.
    QRect staaf(int soort, bool sessie) const;
    // Where the text after a bar is drawn.
    QRect tekstVak(int soort, bool sessie) const;
    // The share right of a bar, 0..1; -1 without answers.
    double deel(int soort, bool sessie) const;
    // The colour of the filled part of a bar.
    static QColor kleur(bool sessie);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    struct Maten {
        int naamBreedte, tekstBreedte, rij, kop, staafHoogte, tussen;
    };
    Maten maten() const;

    ResultatenBron::PerSoort m_sessie{};
    ResultatenBron::PerSoort m_alles{};
    QString m_sessieKop = QStringLiteral("deze keer");
};
