#include "exercise/BankControle.h"
#include "exercise/Zinnenbank.h"

#include <QProcess>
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

QByteArray fixture(const QString& naam) {
    QFile f(QStringLiteral(TAALPIT_FIXTURES "/banken/") + naam);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture %s ontbreekt", qPrintable(naam));
    return f.readAll();
}

// The lines that the program's own reader refuses, counted from 1.
QList<int> onbruikbaarVoorLezer(const QByteArray& inhoud) {
    QList<int> uit;
    const QStringList regels = Zinnenbank::regels(inhoud);
    for (int i = 0; i < regels.size(); ++i) {
        Zinnenbank::Oefening o;
        if (!Zinnenbank::ontleed(regels.at(i), o).isEmpty())
            uit << i + 1;
    }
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

    void messagesAboutTheWholeFile_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("streng");
        QTest::addColumn<QStringList>("fouten");
        QTest::addColumn<QStringList>("waarschuwingen");

        // A bank with a reason on every line, for the strict rows.
        const QByteArray twintig = fixture("twintig.txt");
        QTest::newRow("fewer lines than drawn")
            << goedeBank() << 143 << false << QStringList{}
            << QStringList{"bank.txt: de bank heeft 10 regels, minder dan de 143 waaruit het programma trekt; de "
                           "zinnen komen vaker terug"};
        QTest::newRow("fewer lines than drawn, strict")
            << twintig << 143 << true
            << QStringList{"bank.txt: de bank heeft 20 regels, minder dan de 143 waaruit het programma trekt; de "
                           "zinnen komen vaker terug"}
            << QStringList{};
        QTest::newRow("one line never asked")
            << metRegel(11, "De hond blaft.|0|hond\r\n") << 10 << false << QStringList{}
            << QStringList{"bank.txt: regel 11 wordt nooit gevraagd; het programma trekt alleen uit de regels 1 tot en "
                           "met 10"};
        QTest::newRow("lines never asked, also when strict")
            << twintig << 10 << true << QStringList{}
            << QStringList{"bank.txt: de regels 11 tot en met 20 worden nooit gevraagd; het programma trekt alleen uit "
                           "de regels 1 tot en met 10"};
        QTest::newRow("some lf line ends")
            << metRegel(4, "De hond blaft.|0|hond\n").replace("Au, mijn teen!|9|Au\r\n", "Au, mijn teen!|9|Au\n") << 11
            << false << QStringList{}
            << QStringList{"bank.txt: 2 van de 11 regels eindigen op LF in plaats van CR LF, de eerste is regel 4; het "
                           "programma leest ze wel"};
        QTest::newRow("last line without line end")
            << metRegel(11, "De hond blaft.|0|hond") << 11 << false << QStringList{}
            << QStringList{"bank.txt:11: de laatste regel heeft geen regeleinde; het programma leest hem wel"};
        QTest::newRow("last line ends in a lone cr")
            << metRegel(11, "De hond blaft.|0|hond\r") << 11 << false << QStringList{}
            << QStringList{"bank.txt:11: de laatste regel eindigt op CR zonder LF; het programma leest hem wel"};
        QTest::newRow("lone cr inside a line, strict")
            << QByteArray(twintig).replace("Wij lopen naar", "Wij lopen\rnaar") << 20 << true
            << QStringList{"bank.txt:3: er staat een losse CR in de regel; het programma leest de regel wel, maar "
                           "toont "
                           "daar misschien een vreemd teken"}
            << QStringList{};
    }
    void messagesAboutTheWholeFile() {
        QFETCH(QByteArray, inhoud);
        QFETCH(int, minimum);
        QFETCH(bool, streng);
        QFETCH(QStringList, fouten);
        QFETCH(QStringList, waarschuwingen);
        const BankControle::Uitslag u = BankControle::controleer(inhoud, "bank.txt", minimum, streng);
        QCOMPARE(u.fouten, fouten);
        QCOMPARE(u.waarschuwingen, waarschuwingen);
    }

    void anEmptyFileIsUnusable() {
        QCOMPARE(BankControle::controleerBank(QByteArray(), "leeg.txt", 1),
                 QStringList{"leeg.txt: het bestand is leeg"});
    }

    // Fixture banks as a teacher might save them. The program's reader must refuse no line that the
    // checker lets through.
    void aFixtureBankGivesTheseMessagesAndTheReaderAgrees_data() {
        QTest::addColumn<QString>("bestand");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("streng");
        QTest::addColumn<QStringList>("fouten");
        QTest::addColumn<QStringList>("waarschuwingen");
        QTest::addColumn<int>("metReden");
        QTest::addColumn<QList<int>>("onbruikbaar");

        QTest::newRow("utf-8 without bom")
            << "utf8_zonder_bom.txt" << 10 << false << QStringList{}
            << QStringList{"utf8_zonder_bom.txt: de bank is opgeslagen als UTF-8; het programma leest haar als UTF-8"}
            << 10 << QList<int>{};
        QTest::newRow("utf-8 with bom")
            << "utf8_met_bom.txt" << 10 << false << QStringList{}
            << QStringList{"utf8_met_bom.txt: de bank is opgeslagen als UTF-8 met BOM; het programma leest haar als "
                           "UTF-8"}
            << 10 << QList<int>{};
        QTest::newRow("bom before windows-1252 accents")
            << "bom_cp1252.txt" << 10 << false
            << QStringList{"bom_cp1252.txt:9: de regel bevat bytes die geen geldig UTF-8 zijn; de leerling ziet hier "
                           "vreemde tekens"}
            << QStringList{"bom_cp1252.txt: de bank is opgeslagen als UTF-8 met BOM; het programma leest haar als "
                           "UTF-8"}
            << 10 << QList<int>{};
        QTest::newRow("lf line ends")
            << "lf.txt" << 10 << false << QStringList{}
            << QStringList{"lf.txt: de regels eindigen op LF in plaats van CR LF; het programma leest ze wel"} << 10
            << QList<int>{};
        QTest::newRow("code 12") << "code_12.txt" << 11 << false
                                 << QStringList{"code_12.txt:6: de code \"12\" is geen enkel cijfer van 0 tot en met 9"}
                                 << QStringList{} << 11 << QList<int>{6};
        QTest::newRow("code x") << "code_x.txt" << 11 << false
                                << QStringList{"code_x.txt:3: de code \"x\" is geen enkel cijfer van 0 tot en met 9"}
                                << QStringList{} << 11 << QList<int>{3};
        QTest::newRow("line over 300 characters")
            << "te_lang.txt" << 12 << false
            << QStringList{"te_lang.txt:4: de regel is langer dan 300 tekens; het programma gebruikt hem niet"}
            << QStringList{} << 11 << QList<int>{4};
        QTest::newRow("twenty lines")
            << "twintig.txt" << BankControle::MinimumKort << false << QStringList{}
            << QStringList{"twintig.txt: de bank heeft 20 regels, minder dan de 143 waaruit het programma trekt; de "
                           "zinnen komen vaker terug"}
            << 20 << QList<int>{};
        QTest::newRow("twenty lines, all drawn")
            << "twintig.txt" << 20 << true << QStringList{} << QStringList{} << 20 << QList<int>{};
        const QString vijfVelden = "redenen.txt:5: de regel heeft 5 velden in plaats van drie of vier: "
                                   "zin|code|woord|reden; een reden mag geen \"|\" bevatten";
        const QString legeReden =
            "redenen.txt:2: de reden na de laatste \"|\" is leeg; schrijf een reden of haal die \"|\" weg";
        QTest::newRow("reasons: present, empty, with a bar, missing")
            << "redenen.txt" << 10 << false << QStringList{vijfVelden} << QStringList{legeReden} << 8 << QList<int>{};
        QTest::newRow("reasons, strict")
            << "redenen.txt" << 10 << true
            << QStringList{legeReden, vijfVelden,
                           "redenen.txt:7: de regel heeft geen reden; schrijf hem na een derde \"|\": "
                           "zin|code|woord|reden"}
            << QStringList{} << 8 << QList<int>{};
    }
    void aFixtureBankGivesTheseMessagesAndTheReaderAgrees() {
        QFETCH(QString, bestand);
        QFETCH(int, minimum);
        QFETCH(bool, streng);
        QFETCH(QStringList, fouten);
        QFETCH(QStringList, waarschuwingen);
        QFETCH(int, metReden);
        QFETCH(QList<int>, onbruikbaar);
        const QByteArray inhoud = fixture(bestand);
        const BankControle::Uitslag u = BankControle::controleer(inhoud, bestand, minimum, streng);
        QCOMPARE(u.fouten, fouten);
        QCOMPARE(u.waarschuwingen, waarschuwingen);
        QCOMPARE(u.metReden, metReden);

        QCOMPARE(onbruikbaarVoorLezer(inhoud), onbruikbaar);
        QCOMPARE(u.verdeling.regels, static_cast<int>(Zinnenbank::regels(inhoud).size()));
        for (int regel : onbruikbaar)
            QVERIFY2(!u.fouten.filter(QStringLiteral("%1:%2: ").arg(bestand).arg(regel)).isEmpty(),
                     qPrintable(QStringLiteral("regel %1").arg(regel)));
    }

    void theToolExitsWithZeroOnlyForAUsableBank_data() {
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<int>("uitkomst");
        QTest::addColumn<QString>("regel");

        QTest::newRow("usable, with notes")
            << QStringList{"--kort", "utf8_met_bom.txt"} << 0 << "utf8_met_bom.txt: bruikbaar (2 waarschuwingen)";
        QTest::newRow("reasons counted") << QStringList{"--kort", "redenen.txt"} << 1
                                         << "redenen.txt: 8 van 10 regels hebben een reden";
        QTest::newRow("bad code") << QStringList{"--lang", "code_12.txt"} << 1 << "code_12.txt: niet bruikbaar, 1 fout";
        QTest::newRow("strict, twenty lines")
            << QStringList{"--streng", "--kort", "twintig.txt"} << 1 << "twintig.txt: niet bruikbaar, 1 fout";
        QTest::newRow("missing file") << QStringList{"--kort", "bestaat_niet.txt"} << 2 << QString();
    }
    void theToolExitsWithZeroOnlyForAUsableBank() {
        QFETCH(QStringList, argumenten);
        QFETCH(int, uitkomst);
        QFETCH(QString, regel);
        QProcess p;
        p.setWorkingDirectory(QStringLiteral(TAALPIT_FIXTURES "/banken"));
        p.start(QStringLiteral(TAALPIT_BANKCONTROLE), argumenten);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), uitkomst);
        if (!regel.isEmpty())
            QVERIFY2(QString::fromUtf8(p.readAllStandardOutput()).split(u'\n').contains(regel), qPrintable(regel));
    }

    void everyWordTypeMustBeAskedInTheDrawnLines_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("streng");
        QTest::addColumn<QStringList>("fouten");
        QTest::addColumn<QStringList>("waarschuwingen");

        // A bank that asks only some types is one to practise them with: the program plays it.
        const QString alleBehalveNegen = "zelfstandig naamwoord, bijvoeglijk naamwoord, werkwoord, lidwoord, "
                                         "voorzetsel, bijwoord, voegwoord, voornaamwoord en telwoord";
        QByteArray zonderNegen;
        for (int i = 0; i < 9; ++i)
            zonderNegen += kGoed.at(i) + "\r\n";
        QTest::newRow("a type missing entirely is a note")
            << zonderNegen << 9 << false << QStringList{}
            << QStringList{"bank.txt: de regels 1 tot en met 9 vragen alleen naar " + alleBehalveNegen +
                           "; de leerling krijgt dan alleen die woordsoorten (een bank om die mee te oefenen)"};
        QByteArray tweeSoorten;
        for (int i = 0; i < 6; ++i)
            tweeSoorten += kGoed.at(i % 2 == 0 ? 1 : 5) + "\r\n";
        QTest::newRow("a bank of two types is a note")
            << tweeSoorten << 6 << false << QStringList{}
            << QStringList{"bank.txt: de regels 1 tot en met 6 vragen alleen naar bijvoeglijk naamwoord en bijwoord; "
                           "de leerling krijgt dan alleen die woordsoorten (een bank om die mee te oefenen)"};

        // The standard of the shipped banks still asks every type.
        QByteArray twintigZonderNegen = fixture("twintig.txt");
        twintigZonderNegen.replace("Au, mijn teen!|9|Au|'Au' roep je als iets pijn doet.\r\n", "");
        twintigZonderNegen.replace("Hoera, we hebben vrij!|9|Hoera|'Hoera' roep je als je blij bent.\r\n", "");
        QTest::newRow("a type missing entirely is a fault when strict")
            << twintigZonderNegen << 18 << true
            << QStringList{"bank.txt: geen enkele regel van 1 tot en met 18 vraagt naar een tussenwerpsel (code 9)"}
            << QStringList{};

        // Twenty drawn lines need 2 of each type (6 % rounded up); one interjection is too few.
        QByteArray twintig = goedeBank();
        for (int i = 0; i < 9; ++i)
            twintig += kGoed.at(i) + "\r\n";
        twintig += kGoed.at(0) + "\r\n";
        QTest::newRow("a type under six percent is a warning")
            << twintig << 20 << false << QStringList{}
            << QStringList{"bank.txt: maar 1 van de regels 1 tot en met 20 vragen naar een tussenwerpsel (code 9); "
                           "dat is minder dan 6 %, minstens 2 is beter"};

        // The interjection stands on line 10, past the drawn lines 1 to 9.
        QTest::newRow("lines past the drawn ones do not count")
            << goedeBank() << 9 << false << QStringList{}
            << QStringList{"bank.txt: regel 10 wordt nooit gevraagd; het programma trekt alleen uit de regels 1 tot en "
                           "met 9",
                           "bank.txt: de regels 1 tot en met 9 vragen alleen naar " + alleBehalveNegen +
                               "; de leerling krijgt dan alleen die woordsoorten (een bank om die mee te oefenen)"};

        QByteArray slechteCode = metRegel(10, "Au, mijn teen!|09|Au\r\n");
        slechteCode.replace("Au, mijn teen!|9|Au\r\n", "");
        QTest::newRow("a line with a bad code counts for no type")
            << slechteCode << 10 << false
            << QStringList{"bank.txt:10: de code \"09\" is geen enkel cijfer van 0 tot en met 9"}
            << QStringList{"bank.txt: de regels 1 tot en met 10 vragen alleen naar " + alleBehalveNegen +
                           "; de leerling krijgt dan alleen die woordsoorten (een bank om die mee te oefenen)"};

        // No usable line at all: nothing can be played.
        QStringList geenEnkele{"bank.txt:1: de code \"x\" is geen enkel cijfer van 0 tot en met 9"};
        for (int code = 0; code < 10; ++code)
            geenEnkele << QStringLiteral("bank.txt: geen enkele regel van 1 tot en met 1 vraagt naar een %1 (code %2)")
                              .arg(Woordsoort::naam(code))
                              .arg(code);
        QTest::newRow("no usable line asks no type")
            << QByteArray("De kat slaapt.|x|kat\r\n") << 1 << false << geenEnkele << QStringList{};
    }
    void everyWordTypeMustBeAskedInTheDrawnLines() {
        QFETCH(QByteArray, inhoud);
        QFETCH(int, minimum);
        QFETCH(bool, streng);
        QFETCH(QStringList, fouten);
        QFETCH(QStringList, waarschuwingen);
        const BankControle::Uitslag u = BankControle::controleer(inhoud, "bank.txt", minimum, streng);
        QCOMPARE(u.fouten, fouten);
        QCOMPARE(u.waarschuwingen, waarschuwingen);
        QCOMPARE(u.bruikbaar(), fouten.isEmpty());
    }

    // Messages reach a Melder the moment they are found, in the order of the lines, and are
    // counted; nothing is kept in the Uitslag then.
    void aMelderGetsEveryMessageInLineOrder() {
        const QByteArray inhoud = fixture("redenen.txt");
        QStringList gemeld;
        QFile f(QStringLiteral(TAALPIT_FIXTURES "/banken/redenen.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const BankControle::Uitslag u =
            BankControle::controleer(f, "redenen.txt", 10, true, [&](BankControle::Soort soort, const QString& tekst) {
                gemeld << (soort == BankControle::Soort::Fout ? "F " : "W ") + tekst;
            });
        const BankControle::Uitslag verzameld = BankControle::controleer(inhoud, "redenen.txt", 10, true);
        QVERIFY(u.fouten.isEmpty() && u.waarschuwingen.isEmpty());
        QCOMPARE(u.aantalFouten, static_cast<int>(verzameld.fouten.size()));
        QCOMPARE(u.aantalWaarschuwingen, static_cast<int>(verzameld.waarschuwingen.size()));
        QStringList fouten;
        for (const QString& m : gemeld)
            if (m.startsWith("F "))
                fouten << m.mid(2);
        QCOMPARE(fouten, verzameld.fouten);
        QVERIFY2(gemeld.first().startsWith("F redenen.txt:2: "), qPrintable(gemeld.join(u'\n')));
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
