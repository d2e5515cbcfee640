#include "exercise/Zinnenbank.h"
#include "help/Verwarringen.h"
#include "platform/Inhoud.h"
#include "platform/Woordsoort.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A small pair file: one pair with both directions, one with a sentence for some words only and
// no test, and the own tests and sentences of three word types.
const QString kProef =
    QStringLiteral("# proef\n"
                   "paar: bijvoeglijk naamwoord + bijwoord\n"
                   "toets: Zet het voor het zelfstandig naamwoord.\n"
                   "kort: Voor het zelfstandig naamwoord?\n"
                   "niet bijvoeglijk naamwoord: Geen bijvoeglijk naamwoord: '{woord}' zegt iets over een ander woord.\n"
                   "niet bijwoord: Geen bijwoord: '{woord}' zegt hoe iets is.\n"
                   "\n"
                   "paar: lidwoord + voornaamwoord\n"
                   "niet lidwoord: Geen lidwoord: alleen de, het en een.\n"
                   "niet lidwoord (het, dat): Geen lidwoord: bij '{woord}' hoort hier geen zelfstandig naamwoord.\n"
                   "\n"
                   "soort: werkwoord\n"
                   "toets: Een werkwoord kun je vervoegen.\n"
                   "niet: Geen werkwoord: '{woord}' kun je niet vervoegen.\n"
                   "soort: bijwoord\n"
                   "toets: Een bijwoord zegt iets over een ander woord.\n"
                   "niet: Geen bijwoord: '{woord}' zegt niet wanneer of hoe.\n"
                   "soort: voornaamwoord\n"
                   "toets: Een voornaamwoord staat in de plaats van iets.\n"
                   "niet: Geen voornaamwoord: '{woord}' staat niet in de plaats van iets.\n");

QString bron(const QString& pad) {
    return QStringLiteral(TAALPIT_BRONMAP "/") + pad;
}

// Every line of a shipped bank: (answer code, word).
QList<QPair<int, QString>> bankRegels(const QString& bank) {
    QFile f(bron(QStringLiteral("data/Data/")) + bank);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QList<QPair<int, QString>> uit;
    for (const QString& regel : Zinnenbank::regels(f.readAll())) {
        Zinnenbank::Oefening o;
        if (Zinnenbank::ontleed(regel, o).isEmpty())
            uit.append({Zinnenbank::code(o.code), o.woord});
    }
    return uit;
}

} // namespace

class TestVerwarringen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theWhyNotSentenceComesFromThePairThenTheChosenType_data() {
        QTest::addColumn<int>("gevraagd");
        QTest::addColumn<int>("gekozen");
        QTest::addColumn<QString>("woord");
        QTest::addColumn<QString>("zin");

        QTest::newRow("pair, chose the adjective")
            << 5 << 1 << "erg"
            << "Geen bijvoeglijk naamwoord: 'erg' zegt iets over een ander woord.";
        QTest::newRow("pair, chose the adverb") << 1 << 5 << "warm"
                                                << "Geen bijwoord: 'warm' zegt hoe iets is.";
        QTest::newRow("the sentence for this word comes first, whatever its capitals")
            << 7 << 3 << "Het"
            << "Geen lidwoord: bij 'Het' hoort hier geen zelfstandig naamwoord.";
        QTest::newRow("another word takes the pair's sentence for any word") << 7 << 3 << "Mijn"
                                                                             << "Geen lidwoord: alleen de, het en een.";
        QTest::newRow("a pair without this direction falls back on the chosen type")
            << 3 << 7 << "de"
            << "Geen voornaamwoord: 'de' staat niet in de plaats van iets.";
        QTest::newRow("no pair: the chosen type's own sentence") << 0 << 2 << "kat"
                                                                 << "Geen werkwoord: 'kat' kun je niet vervoegen.";
        QTest::newRow("no pair, chosen type without a sentence") << 2 << 0 << "loopt" << QString();
        QTest::newRow("no choice made") << 1 << -1 << "warm" << QString();
        QTest::newRow("the right type chosen") << 5 << 5 << "erg" << QString();
        QTest::newRow("a chosen type out of range") << 5 << 10 << "erg" << QString();
        QTest::newRow("a right type out of range still names the chosen one")
            << -1 << 2 << "zus"
            << "Geen werkwoord: 'zus' kun je niet vervoegen.";
    }
    void theWhyNotSentenceComesFromThePairThenTheChosenType() {
        QFETCH(int, gevraagd);
        QFETCH(int, gekozen);
        QFETCH(QString, woord);
        QFETCH(QString, zin);
        const Verwarringen v = Verwarringen::leesTekst(kProef);
        QVERIFY2(v.meldingen().isEmpty(), qPrintable(v.meldingen().join(u'\n')));
        QCOMPARE(v.waaromNiet(gevraagd, gekozen, woord), zin);
    }

    void theTestOfAMixUpIsThePairsElseTheRightTypesOwn_data() {
        QTest::addColumn<int>("gevraagd");
        QTest::addColumn<int>("gekozen");
        QTest::addColumn<QString>("toets");
        QTest::newRow("pair, either way") << 5 << 1 << "Zet het voor het zelfstandig naamwoord.";
        QTest::newRow("pair, the other way") << 1 << 5 << "Zet het voor het zelfstandig naamwoord.";
        QTest::newRow("pair without a test: the right type's own")
            << 7 << 3 << "Een voornaamwoord staat in de plaats van iets.";
        QTest::newRow("no pair: the right type's own") << 5 << 0 << "Een bijwoord zegt iets over een ander woord.";
        QTest::newRow("nothing for this type") << 0 << 2 << "";
    }
    void theTestOfAMixUpIsThePairsElseTheRightTypesOwn() {
        QFETCH(int, gevraagd);
        QFETCH(int, gekozen);
        QFETCH(QString, toets);
        QCOMPARE(Verwarringen::leesTekst(kProef).toets(gevraagd, gekozen), toets);
    }

    void theShortTestIsThePairsShortOneElseItsTestElseTheRightTypes_data() {
        QTest::addColumn<int>("gevraagd");
        QTest::addColumn<int>("gekozen");
        QTest::addColumn<QString>("kort");
        QTest::newRow("pair with a short test") << 1 << 5 << "Voor het zelfstandig naamwoord?";
        QTest::newRow("pair without a test: the right type's")
            << 7 << 3 << "Een voornaamwoord staat in de plaats van iets.";
        QTest::newRow("no pair") << 2 << 8 << "Een werkwoord kun je vervoegen.";
        QTest::newRow("no right type") << -1 << 8 << "";
    }
    void theShortTestIsThePairsShortOneElseItsTestElseTheRightTypes() {
        QFETCH(int, gevraagd);
        QFETCH(int, gekozen);
        QFETCH(QString, kort);
        QCOMPARE(Verwarringen::leesTekst(kProef).korteToets(gevraagd, gekozen), kort);
    }

    void theReasonAndTheWhyNotSentenceAreJoined_data() {
        QTest::addColumn<QString>("reden");
        QTest::addColumn<QString>("waaromNiet");
        QTest::addColumn<QString>("tekst");
        QTest::newRow("both") << "'erg' zegt hoe warm."
                              << "Geen bijvoeglijk naamwoord."
                              << "'erg' zegt hoe warm.\n\nGeen bijvoeglijk naamwoord.";
        QTest::newRow("a line without a reason") << ""
                                                 << "Geen bijvoeglijk naamwoord."
                                                 << "Geen bijvoeglijk naamwoord.";
        QTest::newRow("a right answer") << "'erg' zegt hoe warm."
                                        << ""
                                        << "'erg' zegt hoe warm.";
        QTest::newRow("neither") << ""
                                 << ""
                                 << "";
    }
    void theReasonAndTheWhyNotSentenceAreJoined() {
        QFETCH(QString, reden);
        QFETCH(QString, waaromNiet);
        QFETCH(QString, tekst);
        QCOMPARE(Verwarringen::toelichting(reden, waaromNiet), tekst);
    }

    void aDamagedFileKeepsWhatCanBeReadAndSaysWhatNot_data() {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<int>("paren");
        QTest::addColumn<int>("meldingen");

        QTest::newRow("empty") << "" << 0 << 0;
        QTest::newRow("byte-order mark and CR LF")
            << QStringLiteral("\uFEFFpaar: werkwoord + bijwoord\r\ntoets: t\r\nniet bijwoord: z\r\n") << 1 << 0;
        QTest::newRow("a line without a colon") << "paar: werkwoord + bijwoord\nzomaar wat\n" << 1 << 1;
        QTest::newRow("an unknown word type") << "paar: werkwoord + bijvoegsel\ntoets: t\n" << 0 << 2;
        QTest::newRow("a pair of one type") << "paar: werkwoord + werkwoord\n" << 0 << 1;
        QTest::newRow("three types") << "paar: werkwoord + bijwoord + lidwoord\n" << 0 << 1;
        QTest::newRow("the same pair twice") << "paar: werkwoord + bijwoord\npaar: bijwoord + werkwoord\n" << 1 << 1;
        QTest::newRow("a sentence for a type outside the pair") << "paar: werkwoord + bijwoord\nniet lidwoord: z\n"
                                                                << 1 << 1;
        QTest::newRow("a sentence before any pair") << "niet bijwoord: z\ntoets: t\n" << 0 << 2;
        QTest::newRow("an unclosed bracket") << "paar: werkwoord + bijwoord\nniet bijwoord (al, nog: z\n" << 1 << 1;
        QTest::newRow("empty brackets") << "paar: werkwoord + bijwoord\nniet bijwoord (): z\n" << 1 << 1;
        QTest::newRow("an empty text") << "paar: werkwoord + bijwoord\ntoets:\n" << 1 << 1;
        QTest::newRow("a second test") << "soort: werkwoord\ntoets: a\ntoets: b\n" << 0 << 1;
        QTest::newRow("an unknown key") << "soort: werkwoord\nvoorbeeld: a\n" << 0 << 1;
    }
    void aDamagedFileKeepsWhatCanBeReadAndSaysWhatNot() {
        QFETCH(QString, tekst);
        QFETCH(int, paren);
        QFETCH(int, meldingen);
        const Verwarringen v = Verwarringen::leesTekst(tekst);
        QCOMPARE(v.aantalParen(), paren);
        QVERIFY2(v.meldingen().size() == meldingen, qPrintable(v.meldingen().join(u'\n')));
        for (const QString& m : v.meldingen())
            QVERIFY(m.startsWith(QStringLiteral("regel ")));
    }

    void aMissingOrForeignFileGivesNoSentencesAndNoCrash() {
        const Verwarringen weg = Verwarringen::lees(QStringLiteral("/bestaat/niet/verwarringen.txt"));
        QCOMPARE(weg.aantalParen(), 0);
        QCOMPARE(weg.meldingen().size(), 1);
        QVERIFY(weg.waaromNiet(1, 5, QStringLiteral("warm")).isEmpty());
        QVERIFY(weg.toets(1, 5).isEmpty());

        // Random bytes, as a damaged or foreign file would hold.
        QRandomGenerator toeval(23);
        for (int i = 0; i < 200; ++i) {
            QByteArray rommel(int(toeval.bounded(1, 400)), Qt::Uninitialized);
            for (char& c : rommel)
                c = char(toeval.bounded(256));
            if (i % 2)
                rommel.prepend("paar: werkwoord + bijwoord\nniet bijwoord (");
            const QString tekst = QString::fromUtf8(rommel);
            const Verwarringen v = Verwarringen::leesTekst(tekst);
            QVERIFY(v.aantalParen() <= 1);
            QVERIFY(v.meldingen().size() <= tekst.count(u'\n') + 1);
            for (int a = -1; a <= 10; ++a)
                for (int b = -1; b <= 10; ++b)
                    QVERIFY(!v.waaromNiet(a, b, QStringLiteral("woord")).contains(QStringLiteral("{woord}")));
        }

        // The shared set follows the content root: none there, no sentence.
        QTemporaryDir leeg;
        Inhoud::zetWortel(leeg.path());
        QVERIFY(Verwarringen::gedeeld().waaromNiet(1, 5, QStringLiteral("warm")).isEmpty());
        Inhoud::zetWortel(QString());
    }

    // ---- the shipped pair file ----

    void theShippedFileHasTheConfusedPairsEachWithATest_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::newRow("bijvoeglijk naamwoord / bijwoord") << 1 << 5;
        QTest::newRow("lidwoord / telwoord") << 3 << 8;
        QTest::newRow("lidwoord / voornaamwoord") << 3 << 7;
        QTest::newRow("voegwoord / voornaamwoord") << 6 << 7;
        QTest::newRow("voorzetsel / bijwoord") << 4 << 5;
        QTest::newRow("werkwoord / zelfstandig naamwoord") << 2 << 0;
        QTest::newRow("werkwoord / voornaamwoord") << 2 << 7;
        QTest::newRow("bijvoeglijk naamwoord / telwoord") << 1 << 8;
        QTest::newRow("bijwoord / voornaamwoord") << 5 << 7;
        QTest::newRow("voornaamwoord / telwoord") << 7 << 8;
        QTest::newRow("zelfstandig naamwoord / bijwoord") << 0 << 5;
    }
    void theShippedFileHasTheConfusedPairsEachWithATest() {
        QFETCH(int, a);
        QFETCH(int, b);
        const Verwarringen v = Verwarringen::lees(bron(QStringLiteral("data/Data/verwarringen.txt")));
        QVERIFY2(v.meldingen().isEmpty(), qPrintable(v.meldingen().join(u'\n')));
        QVERIFY(v.heeftPaar(a, b));
        QVERIFY(!v.toets(a, b).isEmpty());
        QCOMPARE(v.toets(a, b), v.toets(b, a));
        // A short test of its own, one line in "Mijn resultaten".
        QVERIFY(v.korteToets(a, b) != v.toets(a, b));
        QVERIFY2(v.korteToets(a, b).size() <= 100, qPrintable(v.korteToets(a, b)));
        // Each direction has a sentence of the pair, not the chosen type's general one.
        const QString woord = QStringLiteral("xyz");
        const Verwarringen alleenSoorten = [&] {
            QFile f(bron(QStringLiteral("data/Data/verwarringen.txt")));
            f.open(QIODevice::ReadOnly);
            const QString tekst = QString::fromUtf8(f.readAll());
            return Verwarringen::leesTekst(tekst.mid(tekst.indexOf(QStringLiteral("\nsoort:"))));
        }();
        QVERIFY(v.waaromNiet(a, b, woord) != alleenSoorten.waaromNiet(a, b, woord));
        QVERIFY(v.waaromNiet(b, a, woord) != alleenSoorten.waaromNiet(b, a, woord));
    }

    void everyWrongChoiceOnEveryShippedLineGetsAShortSentenceNamingIt() {
        const Verwarringen v = Verwarringen::lees(bron(QStringLiteral("data/Data/verwarringen.txt")));
        QVERIFY2(v.meldingen().isEmpty(), qPrintable(v.meldingen().join(u'\n')));
        for (int s = 0; s < Woordsoort::Aantal; ++s) {
            QVERIFY2(!v.eigenToets(s).isEmpty(), qPrintable(Woordsoort::naam(s)));
            // Every mix-up has a short test of at most 100 characters.
            for (int k = 0; k < Woordsoort::Aantal; ++k)
                if (k != s)
                    QVERIFY2(v.korteToets(s, k).size() <= 100 && v.korteToets(s, k) != v.toets(s, k),
                             qPrintable(v.korteToets(s, k)));
        }
        int zinnen = 0;
        for (const QString& bank : {QStringLiteral("zinnen1.txt"), QStringLiteral("zinnen2.txt")}) {
            const auto regels = bankRegels(bank);
            QVERIFY(regels.size() > 100);
            for (const auto& [gevraagd, woord] : regels) {
                QVERIFY(gevraagd >= 0 && gevraagd < Woordsoort::Aantal);
                for (int gekozen = 0; gekozen < Woordsoort::Aantal; ++gekozen) {
                    if (gekozen == gevraagd)
                        continue;
                    const QString zin = v.waaromNiet(gevraagd, gekozen, woord);
                    const QString waar =
                        QStringLiteral("%1 '%2', %3 gekozen: %4").arg(bank, woord, Woordsoort::naam(gekozen), zin);
                    QVERIFY2(zin.startsWith(QStringLiteral("Geen %1: ").arg(Woordsoort::naam(gekozen))),
                             qPrintable(waar));
                    QVERIFY2(zin.size() <= 120, qPrintable(waar));
                    QVERIFY2(!zin.contains(u'{') && !zin.contains(u'}'), qPrintable(waar));
                    QVERIFY2(zin.endsWith(u'.'), qPrintable(waar));
                    ++zinnen;
                }
            }
        }
        QVERIFY(zinnen > 2000);
    }
};

QTEST_MAIN(TestVerwarringen)
#include "tst_verwarringen.moc"
