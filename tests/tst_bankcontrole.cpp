#include "exercise/BankControle.h"

#include <QtTest>

namespace {

// One usable line per word type, code 0 to 9 in order; é is written as the single byte E9.
const QList<QByteArray> kGoed = {
    "De kat slaapt.|0|kat",      "De rode fiets staat buiten.|1|rode", "Wij lopen naar school.|2|lopen",
    "Het paard eet hooi.|3|Het", "De bal ligt onder de kast.|4|onder", "Ik eet graag appels.|5|graag",
    "Tim en Sanne spelen.|6|en", "Zij leest een boek.|7|Zij",          "Ik eet \xE9\xE9n appel.|8|\xE9\xE9n",
    "Au, mijn teen!|9|Au",
};

QByteArray goedeBank() {
    QByteArray uit;
    for (const QByteArray& r : kGoed)
        uit += r + "\r\n";
    return uit;
}

// The good bank with `ruw` (a line with its own line end, or none) put in as line `plek`.
QByteArray metRegel(int plek, const QByteArray& ruw) {
    QByteArray uit;
    for (int i = 0; i < kGoed.size(); ++i) {
        if (i + 1 == plek)
            uit += ruw;
        uit += kGoed.at(i) + "\r\n";
    }
    if (plek > kGoed.size())
        uit += ruw;
    return uit;
}

} // namespace

class TestBankControle : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aGoodBankHasNoFaultsAndNoWarnings() {
        const BankControle::Uitslag u = BankControle::controleer(goedeBank(), "bank.txt", 10);
        QCOMPARE(u.fouten, QStringList());
        QCOMPARE(u.waarschuwingen, QStringList());
        QVERIFY(u.bruikbaar());
    }

    void aBrokenLineIsNamedByFileAndLineNumber_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<QString>("voorvoegsel");
        QTest::addColumn<QString>("kern");

        QTest::newRow("too few fields") << metRegel(1, "De hond blaft.|0\r\n") << "bank.txt:1: "
                                        << "2 velden in plaats van drie";
        QTest::newRow("only a sentence") << metRegel(2, "De hond blaft.\r\n") << "bank.txt:2: "
                                         << "1 veld in plaats van drie";
        QTest::newRow("empty line") << metRegel(6, "\r\n") << "bank.txt:6: "
                                    << "de regel is leeg";
        QTest::newRow("code with a leading zero") << metRegel(4, "Het huis is groot.|01|groot\r\n") << "bank.txt:4: "
                                                  << "de code \"01\" is geen enkel cijfer";
        QTest::newRow("code with a blank") << metRegel(7, "De muis piept.| 0|muis\r\n") << "bank.txt:7: "
                                           << "de code \" 0\" is geen enkel cijfer";
        QTest::newRow("code is a letter") << metRegel(3, "De muis piept.|a|muis\r\n") << "bank.txt:3: "
                                          << "de code \"a\" is geen enkel cijfer";
        QTest::newRow("code missing") << metRegel(3, "De muis piept.||muis\r\n") << "bank.txt:3: "
                                      << "de code ontbreekt";
        QTest::newRow("word missing from the sentence") << metRegel(11, "De hond blaft.|0|fiets\r\n") << "bank.txt:11: "
                                                        << "het woord \"fiets\" staat niet in de zin";
        QTest::newRow("word only inside a longer word")
            << metRegel(5, "De kattenbak is vol.|0|kat\r\n") << "bank.txt:5: "
            << "het woord \"kat\" staat niet in de zin";
        QTest::newRow("word only with other capitals") << metRegel(5, "De hond blaft.|3|de\r\n") << "bank.txt:5: "
                                                       << "let op de hoofdletters";
        QTest::newRow("word twice") << metRegel(8, "Wij zien de kat en de hond.|3|de\r\n") << "bank.txt:8: "
                                    << "het woord \"de\" staat 2 keer in de zin";
        QTest::newRow("word again with other capitals")
            << metRegel(9, "De kat ziet de muis.|3|de\r\n") << "bank.txt:9: "
            << "nog eens in de zin met andere hoofdletters";
        QTest::newRow("word empty") << metRegel(2, "De hond blaft.|0|\r\n") << "bank.txt:2: "
                                    << "het woord ontbreekt";
        QTest::newRow("blank before the word") << metRegel(2, "De hond blaft.|0| hond\r\n") << "bank.txt:2: "
                                               << "het woord \" hond\" heeft een spatie ervoor of erna";
        QTest::newRow("blank after the sentence") << metRegel(2, "De hond blaft. |0|hond\r\n") << "bank.txt:2: "
                                                  << "de zin heeft een spatie ervoor of erna";
        QTest::newRow("utf-8 bytes") << metRegel(5, "Ik eet \xC3\xA9\xC3\xA9n peer.|8|peer\r\n") << "bank.txt:5: "
                                     << "UTF-8-tekens (bytes C3 A9)";
        QTest::newRow("utf-8 three-byte sequence")
            << metRegel(5, "Ik zeg \xE2\x80\x9Challo\xE2\x80\x9D tegen oma.|0|oma\r\n") << "bank.txt:5: "
            << "UTF-8-tekens (bytes E2 80 9C)";
        QTest::newRow("unassigned byte") << metRegel(5, "Ik eet een \x81peer.|0|peer\r\n") << "bank.txt:5: "
                                         << "byte 81, dat is geen leesbaar teken";
        QTest::newRow("tab in the line") << metRegel(5, "Ik eet\teen peer.|0|peer\r\n") << "bank.txt:5: "
                                         << "byte 09, dat is geen leesbaar teken";
        QTest::newRow("lf line end") << metRegel(2, "De hond blaft.|0|hond\n") << "bank.txt:2: "
                                     << "eindigt op LF zonder CR";
        QTest::newRow("last line without line end") << metRegel(11, "De hond blaft.|0|hond") << "bank.txt:11: "
                                                    << "de laatste regel eindigt niet op CR LF";
        QTest::newRow("last line ends in a lone cr") << metRegel(11, "De hond blaft.|0|hond\r") << "bank.txt:11: "
                                                     << "eindigt op CR zonder LF";
        QTest::newRow("lone cr inside a line") << metRegel(3, "De hond\rblaft.|0|hond\r\n") << "bank.txt:3: "
                                               << "losse CR midden in de regel";
    }
    void aBrokenLineIsNamedByFileAndLineNumber() {
        QFETCH(QByteArray, inhoud);
        QFETCH(QString, voorvoegsel);
        QFETCH(QString, kern);
        const QStringList fouten = BankControle::controleerBank(inhoud, "bank.txt", 11);
        QVERIFY2(fouten.size() == 1, qPrintable(fouten.join(u'\n')));
        QVERIFY2(fouten.first().startsWith(voorvoegsel), qPrintable(fouten.first()));
        QVERIFY2(fouten.first().contains(kern), qPrintable(fouten.first()));
    }

    void fourthAndLaterFieldsAreAllowed() {
        QCOMPARE(BankControle::controleerBank(metRegel(3, "De hond blaft.|0|hond|uitleg\r\n"), "bank.txt", 11),
                 QStringList());
    }

    void aBankWithTooFewLinesIsNamedWithoutALineNumber() {
        const QStringList fouten = BankControle::controleerBank(goedeBank(), "zinnen1.txt", BankControle::MinimumKort);
        QCOMPARE(fouten, QStringList{"zinnen1.txt: de bank heeft 10 regels; er zijn er minstens 143 nodig"});
    }

    void anEmptyFileIsUnusable() {
        const QStringList fouten = BankControle::controleerBank(QByteArray(), "leeg.txt", 1);
        QVERIFY(fouten.contains("leeg.txt: het bestand is leeg"));
        QVERIFY(fouten.contains("leeg.txt: de bank heeft 0 regels; er zijn er minstens 1 nodig"));
    }

    void everyWordTypeMustBeAskedInTheDrawnLines_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QStringList>("fouten");
        QTest::addColumn<QStringList>("waarschuwingen");

        QByteArray zonderNegen;
        for (int i = 0; i < 9; ++i)
            zonderNegen += kGoed.at(i) + "\r\n";
        QTest::newRow("a type missing entirely is a fault")
            << zonderNegen << 9
            << QStringList{"bank.txt: geen enkele regel van 1 tot en met 9 vraagt naar een tussenwerpsel (code 9)"}
            << QStringList{};

        // Twenty drawn lines need 2 of each type (6 % rounded up); one interjection is too few.
        QByteArray twintig = goedeBank();
        for (int i = 0; i < 9; ++i)
            twintig += kGoed.at(i) + "\r\n";
        twintig += kGoed.at(0) + "\r\n";
        QTest::newRow("a type under six percent is a warning")
            << twintig << 20 << QStringList{}
            << QStringList{"bank.txt: maar 1 van de regels 1 tot en met 20 vragen naar een tussenwerpsel (code 9); "
                           "dat is minder dan 6 %, minstens 2 is beter"};

        // The interjection stands on line 10, past the drawn lines 1 to 9.
        QTest::newRow("lines past the drawn ones do not count")
            << goedeBank() << 9
            << QStringList{"bank.txt: geen enkele regel van 1 tot en met 9 vraagt naar een tussenwerpsel (code 9)"}
            << QStringList{};

        QByteArray slechteCode = metRegel(10, "Au, mijn teen!|09|Au\r\n");
        slechteCode.replace("Au, mijn teen!|9|Au\r\n", "");
        QTest::newRow("a line with a bad code counts for no type")
            << slechteCode << 10
            << QStringList{"bank.txt:10: de code \"09\" is geen enkel cijfer van 0 tot en met 9",
                           "bank.txt: geen enkele regel van 1 tot en met 10 vraagt naar een tussenwerpsel (code 9)"}
            << QStringList{};
    }
    void everyWordTypeMustBeAskedInTheDrawnLines() {
        QFETCH(QByteArray, inhoud);
        QFETCH(int, minimum);
        QFETCH(QStringList, fouten);
        QFETCH(QStringList, waarschuwingen);
        const BankControle::Uitslag u = BankControle::controleer(inhoud, "bank.txt", minimum);
        QCOMPARE(u.fouten, fouten);
        QCOMPARE(u.waarschuwingen, waarschuwingen);
    }

    void theSpreadCountsDrawnLinesAndTheWholeFile() {
        QByteArray inhoud = goedeBank();
        inhoud += "De hond blaft.|0|hond\r\nZij zingt.|7|Zij\r\nkapot\r\n";
        const BankControle::Verdeling v = BankControle::verdeling(inhoud, 11);
        QCOMPARE(v.regels, 13);
        QCOMPARE(v.getrokkenRegels, 11);
        QCOMPARE(v.getrokken[0], 2);
        QCOMPARE(v.getrokken[7], 1);
        QCOMPARE(v.totaal[7], 2);
        QCOMPARE(v.totaal[9], 1);
        int som = 0;
        for (int n : v.totaal)
            som += n;
        QCOMPARE(som, 12); // the line without fields is not counted
    }

    void aWholeWordIsNotGluedToLettersHyphensOrApostrophes_data() {
        QTest::addColumn<QString>("zin");
        QTest::addColumn<QString>("woord");
        QTest::addColumn<int>("hoofdlettersGelijk");
        QTest::addColumn<int>("hoofdlettersVrij");

        QTest::newRow("plain") << "De kat slaapt."
                               << "kat" << 1 << 1;
        QTest::newRow("before punctuation") << "Waar is de kat?"
                                            << "kat" << 1 << 1;
        QTest::newRow("inside a compound") << "De kattenbak is vol."
                                           << "kat" << 0 << 0;
        QTest::newRow("plural with an apostrophe") << "De auto's staan stil."
                                                   << "auto" << 0 << 0;
        QTest::newRow("part of a hyphenated name") << "Wij wonen in Noord-Holland."
                                                   << "Holland" << 0 << 0;
        QTest::newRow("hyphenated name whole") << "Wij wonen in Noord-Holland."
                                               << "Noord-Holland" << 1 << 1;
        QTest::newRow("between quotes") << "'Hallo', zegt ze."
                                        << "Hallo" << 1 << 1;
        QTest::newRow("after an elided article") << "Wij eten 's avonds soep."
                                                 << "avonds" << 1 << 1;
        QTest::newRow("capitals differ") << "De kat ziet de muis."
                                         << "de" << 1 << 2;
        QTest::newRow("accented letters") << QString::fromUtf8("Hè, één appel!") << QString::fromUtf8("één") << 1 << 1;
        QTest::newRow("accent is a letter") << QString::fromUtf8("Zij eet één appel.") << "n" << 0 << 0;
    }
    void aWholeWordIsNotGluedToLettersHyphensOrApostrophes() {
        QFETCH(QString, zin);
        QFETCH(QString, woord);
        QFETCH(int, hoofdlettersGelijk);
        QFETCH(int, hoofdlettersVrij);
        QCOMPARE(BankControle::telWoord(zin, woord, Qt::CaseSensitive), hoofdlettersGelijk);
        QCOMPARE(BankControle::telWoord(zin, woord, Qt::CaseInsensitive), hoofdlettersVrij);
    }

    void windows1252AccentsAreNotMistakenForUtf8_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reeks");
        QTest::newRow("cp1252 accents") << QByteArray("caf\xE9 \xE9\xE9n ru\xEFne \x80") << QString();
        QTest::newRow("lead byte at the end") << QByteArray("caf\xC3") << QString();
        QTest::newRow("overlong two-byte form") << QByteArray("a\xC0\xA9") << QString();
        QTest::newRow("two-byte sequence") << QByteArray("caf\xC3\xA9") << "C3 A9";
        QTest::newRow("four-byte sequence") << QByteArray("\xF0\x9F\x98\x80!") << "F0 9F 98 80";
    }
    void windows1252AccentsAreNotMistakenForUtf8() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reeks);
        QCOMPARE(BankControle::utf8Reeks(bytes), reeks);
    }
};

QTEST_GUILESS_MAIN(TestBankControle)
#include "tst_bankcontrole.moc"
