// The drill model without any widget: drawing from a bank, judging and counting answers,
// and practice rounds over a pupil's wrong lines.
#include "exercise/Oefenronde.h"
#include "support/ToevalDubbel.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Exercises Oefenronde, the drill model, against a ten-line bank that is written again before
// every test, with ToevalDubbel supplying the random draws from its reeks list and counting them
// in gevraagd. Each answer takes one fixed path: telOefening, kiesZin with the bank path, leesZin,
// beoordeel, then verwerk. The antwoord helper runs that path, and the practice tests spell it out
// step by step. The tests check what an Uitkomst carries, how Score and AantalOef grow, when the
// signals fire, how begindOefenen replays chosen lines without drawing, and that a missing bank
// fails with one message for the log and another for the pupil.
class TestOefenronde : public QObject {
    Q_OBJECT

    QTemporaryDir map_;
    // Path of zinnen1.txt inside map_. The folder lives as long as the test object, so init
    // rewrites this file before every test.
    QString bank_;

    // Ten lines; line n asks "woordn" with code n % 10 and has a reason.
    void schrijfBank() {
        QFile f(bank_);
        // Truncate makes every test start from the same ten lines, even if an earlier test left
        // the file in another state.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each line is written as Latin-1 bytes ending in CRLF, with four fields split by '|':
        // sentence, code, word and reason.
        for (int n = 1; n <= 10; ++n)
            f.write(QStringLiteral("Zin %1 met woord%1.|%2|woord%1|Reden %1.\r\n").arg(n).arg(n % 10).toLatin1());
    }

    // Plays one whole answer in the order the model needs. If leesZin fails, it returns a
    // value-initialised Uitkomst without judging, and any bank messages are dropped.
    static Uitkomst antwoord(Oefenronde& ronde, const QString& pad, const QString& keuze) {
        QList<BankMelding> meldingen;
        ronde.telOefening();
        ronde.kiesZin(pad);
        if (!ronde.leesZin(meldingen))
            return {};
        const Uitkomst u = ronde.beoordeel(keuze);
        ronde.verwerk(u);
        return u;
    }

private Q_SLOTS:
    void init() {
        bank_ = map_.filePath(QStringLiteral("zinnen1.txt"));
        schrijfBank();
    }

    // Level 1 gives one point for each right answer and level 2 gives two, so two right answers at
    // level 2 make 4. The last row shows that choices are compared as text: " 3", "03" and "3 "
    // all miss code 3.
    void answersAreJudgedAsTextsAndCounted_data() {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QStringList>("keuzes"); // answers to line 3 (code 3)
        QTest::addColumn<QList<bool>>("goed");
        QTest::addColumn<int>("score");
        QTest::newRow("level 1: right, wrong, none")
            << 1 << QStringList{"3", "5", ""} << QList<bool>{true, false, false} << 1;
        QTest::newRow("level 2 counts double") << 2 << QStringList{"3", "3"} << QList<bool>{true, true} << 4;
        QTest::newRow("a blank around the choice never matches")
            << 1 << QStringList{" 3", "03", "3 "} << QList<bool>{false, false, false} << 0;
    }
    void answersAreJudgedAsTextsAndCounted() {
        QFETCH(int, niveau);
        QFETCH(QStringList, keuzes);
        QFETCH(QList<bool>, goed);
        QFETCH(int, score);
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        QSignalSpy gemeld(&ronde, &Oefenronde::antwoordGecontroleerd);
        ronde.begin(niveau);
        // The line count expected after begin depends only on the level: 118 at level 2 and 143 at
        // any other level.
        QCOMPARE(ronde.AantalRegels, niveau == 2 ? 118 : 143);
        for (int i = 0; i < keuzes.size(); ++i) {
            // The draw list is refilled on every pass because each answer takes one value from it.
            toeval.reeks = {0.25}; // a 10-line bank: line 3
            const Uitkomst u = antwoord(ronde, bank_, keuzes.at(i));
            QCOMPARE(u.goed, goed.at(i));
            QCOMPARE(u.gevraagd, 3);
            // gekozen holds the digit only for a one-character choice and -1 otherwise. For
            // example, "5" gives 5, while "" and " 3" give -1.
            QCOMPARE(u.gekozen, keuzes.at(i).size() == 1 ? keuzes.at(i).toInt() : -1);
            // Points equal the level for a right answer and are zero for a wrong one.
            QCOMPARE(u.punten, u.goed ? niveau : 0);
            QCOMPARE(u.regel, 3);
            QCOMPARE(u.bank, QStringLiteral("zinnen1.txt"));
            QCOMPARE(u.woord, QStringLiteral("woord3"));
            QCOMPARE(u.reden, QStringLiteral("Reden 3."));
            QCOMPARE(u.niveau, niveau);
            QVERIFY(!u.oefenen);
        }
        QCOMPARE(ronde.Score, score);
        QCOMPARE(ronde.AantalOef, keuzes.size());
        // Every judged answer, right or wrong, emits antwoordGecontroleerd exactly once.
        QCOMPARE(gemeld.size(), keuzes.size());
        // A new start clears score and counter.
        ronde.begin(niveau);
        QCOMPARE(ronde.Score, 0);
        QCOMPARE(ronde.AantalOef, 0);
    }

    // Only a single digit, after its blanks are trimmed, changes the name. "10" and "x" leave the
    // name that "5" set earlier.
    void theNameOfTheTypeFollowsOnlyValidCodes_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("naam");
        QTest::newRow("5") << "5"
                           << "bijwoord";
        QTest::newRow("blanks around a digit") << " 9 "
                                               << "tussenwerpsel";
        QTest::newRow("10 keeps the last name") << "10"
                                                << "bijwoord";
        QTest::newRow("x keeps the last name") << "x"
                                               << "bijwoord";
    }
    void theNameOfTheTypeFollowsOnlyValidCodes() {
        QFETCH(QString, code);
        QFETCH(QString, naam);
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        // A known name is set first, so the rows with invalid codes can show that it is kept.
        ronde.bepaalWoordsoort(QStringLiteral("5"));
        ronde.bepaalWoordsoort(code);
        QCOMPARE(ronde.WoordsoortNaam, naam);
    }

    void aPracticeRoundRepeatsWrongLinesUntilEachIsRight() {
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        QSignalSpy klaar(&ronde, &Oefenronde::oefenenKlaar);
        ronde.begin(1);
        toeval.reeks = {0.0};
        QVERIFY(antwoord(ronde, bank_, "1").goed);
        QCOMPARE(ronde.Score, 1);
        // Lines 4 and 8, in that order; doubles count once.
        ronde.begindOefenen({4, 8, 4});
        QVERIFY(ronde.oefent());
        // The draw count is recorded here to prove that the practice steps take nothing from the
        // random source.
        const int gevraagdVoor = toeval.gevraagd;
        struct Stap {
            int regel;
            QString keuze;
            QString tekst;
        };
        const QList<Stap> stappen = {{4, "0", "Herhaling: 1 van 2"}, // wrong: 4 goes to the back
                                     {8, "8", "Herhaling: 1 van 2"},
                                     {4, "4", "Herhaling: 2 van 2"}};
        for (const Stap& stap : stappen) {
            QList<BankMelding> meldingen;
            ronde.telOefening();
            ronde.kiesZin(bank_);
            QVERIFY(ronde.leesZin(meldingen));
            QCOMPARE(ronde.Regel, stap.regel);
            QCOMPARE(ronde.herhalingTekst(), stap.tekst);
            const Uitkomst u = ronde.beoordeel(stap.keuze);
            // Practice answers are flagged oefenen and never earn points.
            QVERIFY(u.oefenen);
            QCOMPARE(u.punten, 0);
            ronde.verwerk(u);
        }
        // oefenenKlaar fires once, when the last remaining line is answered right.
        QCOMPARE(klaar.size(), 1);
        QVERIFY(!ronde.oefent());
        QVERIFY(ronde.herhalingTekst().isEmpty());
        // Practice drew nothing at random, and score and counter are as they were.
        QCOMPARE(toeval.gevraagd, gevraagdVoor);
        QCOMPARE(ronde.Score, 1);
        QCOMPARE(ronde.AantalOef, 1);
    }

    void aPracticeLineThatBecameUnusableLeavesTheRound() {
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        ronde.begin(1);
        toeval.reeks = {0.0};
        antwoord(ronde, bank_, "1");
        ronde.begindOefenen({20, 5}); // the bank has only ten lines
        QList<BankMelding> meldingen;
        ronde.kiesZin(bank_);
        QVERIFY(ronde.leesZin(meldingen));
        QCOMPARE(ronde.Regel, 5);
        QCOMPARE(ronde.herhalingTekst(), QStringLiteral("Herhaling: 1 van 1"));
    }

    void aMissingBankCannotBeReadAndSaysWhich() {
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        ronde.begin(1);
        QList<BankMelding> meldingen;
        ronde.kiesZin(map_.filePath(QStringLiteral("weg.txt")));
        QVERIFY(!ronde.leesZin(meldingen));
        // After a failed read the round is not geldig, and judging any answer is then never right.
        QVERIFY(!ronde.geldig());
        QCOMPARE(meldingen.size(), 1);
        // The log names the file; the pupil reads which sentences, not where they are.
        QVERIFY(meldingen.first().logboek.contains(QStringLiteral("weg.txt")));
        QVERIFY(meldingen.first().leerling.contains(QStringLiteral("korte zinnen")));
        QVERIFY(!meldingen.first().leerling.contains(QStringLiteral("weg.txt")));
        QVERIFY(!ronde.beoordeel(QString()).goed);
    }
};

QTEST_GUILESS_MAIN(TestOefenronde)
#include "tst_oefenronde.moc"
