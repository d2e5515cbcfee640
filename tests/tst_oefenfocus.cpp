// Practising what the class mixes up: a teacher's [oefenen] woordsoorten= in taalpit.conf (or in
// the class folder's own file) makes the drill ask only lines of those word types, at both
// levels, says so above the picture, and falls back to the whole bank when it has no such line.
#include "app/Toepassing.h"
#include "exercise/Algemeen.h"
#include "exercise/Oefenronde.h"
#include "exercise/TopTienVenster.h"
#include "exercise/frmTaalpit.h"
#include "platform/Woordsoort.h"
#include "results/KlasInstellingen.h"
#include "scores/frmScores1.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/KoppelingenDubbel.h"
#include "support/Logboekvanger.h"
#include "support/Oefenomgeving.h"
#include "support/ToevalDubbel.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

// Numbers spread over [0, 1) without a pattern a bank's line numbers could line up with (steps of
// the golden ratio): 50 of them reach every part of a bank.
QList<double> verspreid(int n = 50) {
    QList<double> uit;
    // Each step adds the golden ratio's fraction and wraps at 1, so the values never repeat and
    // spread evenly: k = 0 gives 0.5, k = 1 gives 0.118…, k = 2 gives 0.736…, k = 3 gives 0.354….
    for (int k = 0; k < n; ++k)
        uit << std::fmod(0.5 + k * 0.6180339887498949, 1.0);
    return uit;
}

void schrijf(const QString& pad, const QByteArray& inhoud) {
    QFile f(pad);
    // Truncate empties a file left by an earlier test; if the file cannot be opened nothing is
    // written and no error is reported, so a later read finds the old or no content.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhoud);
}

// Line n asks "woordn" with code n % 10, as in Oefenomgeving.
QByteArray genummerdeBank(int aantal, const QList<int>& codes = {}) {
    QByteArray uit;
    for (int n = 1; n <= aantal; ++n) {
        const int code = codes.isEmpty() ? n % 10 : codes.at(n % codes.size());
        uit += QStringLiteral("Zin nummer %1 met woord%1.|%2|woord%1\r\n").arg(n).arg(code).toLatin1();
    }
    return uit;
}

// The word types of `n` exercises drawn by the model from the bank at `pad`, with their focus.
struct Trekking {
    QList<int> soorten;
    QList<QList<int>> focus;
    QList<BankMelding> meldingen;
    QStringList focusTeksten;
};
Trekking trek(Oefenronde& ronde, ToevalDubbel& toeval, const QString& pad, int n = 50) {
    Trekking t;
    // The random double is given a fresh sequence on every call, so each run of draws starts from
    // the same spread values.
    toeval.reeks = verspreid(n);
    for (int i = 0; i < n; ++i) {
        // The order is count, choose, read, judge, process; leesZin fills the shared meldingen
        // list and a failed read ends the loop, so soorten can hold fewer than n entries, which
        // the tests check.
        ronde.telOefening();
        ronde.kiesZin(pad);
        if (!ronde.leesZin(t.meldingen))
            break;
        t.focusTeksten << ronde.focusTekst();
        // Answering with the exercise's own code makes every answer right, which is why a focused
        // run of 50 scores 50 times the level.
        const Uitkomst u = ronde.beoordeel(ronde.oefening().code);
        ronde.verwerk(u);
        t.soorten << u.gevraagd;
        t.focus << u.focus;
    }
    return t;
}

} // namespace

// Each test builds its own Oefenronde or window from doubles; only map_ and the user config file
// outlive a single test, and cleanup removes the config file.
class TestOefenfocus : public QObject {
    Q_OBJECT

    QTemporaryDir map_;

    // The window's focus callback captures this, so an Opstelling must stay where it was built;
    // scherm is declared last, so it is destroyed before the doubles it refers to.
    struct Opstelling {
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        QList<int> focus;
        int gevraagd = 0;
        std::unique_ptr<frmTaalpit> scherm;
        explicit Opstelling(QList<int> f) : focus(std::move(f)) {
            toeval.reeks = verspreid();
            // The window asks for the focus while it is built (gevraagd is 1 straight after), and
            // every call of the lambda is counted in gevraagd.
            scherm = std::make_unique<frmTaalpit>(OefenDiensten{dialogen, geluid, toeval, [this] {
                                                                    ++gevraagd;
                                                                    return focus;
                                                                }});
        }
    };

private Q_SLOTS:
    // Test mode sends QStandardPaths to test locations, so the config written and removed by these
    // tests never touches the user's real settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() { Algemeen::SpelerNaam = QStringLiteral("Anna"); }
    void cleanup() {
        delete TopTienVenster::bestaand();
        // Removing the user config keeps a focus written by one test from reaching the next.
        QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                      QStringLiteral("/taalpit/taalpit.conf"));
    }

    void theFocusComesFromTheTeachersSettings_data() {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("gebruiker");
        QTest::addColumn<QString>("klas"); // the class folder's own taalpit.conf
        QTest::addColumn<QList<int>>("focus");
        QTest::addColumn<QString>("inLog");

        // The @ is replaced by the temporary folder's path, so map= names the klas subfolder made
        // in the test.
        const QString metKlas = QStringLiteral("[klas]\nmap=@/klas\n");
        QTest::newRow("two codes") << ""
                                   << "[oefenen]\nwoordsoorten=1,5\n"
                                   << "" << QList<int>{1, 5} << "";
        // The expected focus is sorted and without doubles, whatever order and spacing the setting
        // uses.
        QTest::newRow("any order, blanks and doubles") << ""
                                                       << "[oefenen]\nwoordsoorten=5, 1 ,5\n"
                                                       << "" << QList<int>{1, 5} << "";
        QTest::newRow("three codes") << "[oefenen]\nwoordsoorten=9,0,3\n"
                                     << ""
                                     << "" << QList<int>{0, 3, 9} << "";
        // Fewer than two valid codes give no focus at all, and the log says why.
        QTest::newRow("one code is ignored") << ""
                                             << "[oefenen]\nwoordsoorten=3\n"
                                             << "" << QList<int>{} << "woordsoorten=3 names fewer than two word types";
        QTest::newRow("one valid code is ignored")
            << ""
            << "[oefenen]\nwoordsoorten=3,x\n"
            << "" << QList<int>{} << "woordsoorten=3,x names fewer than two word types";
        // Only the invalid code is dropped; the two valid ones still form a focus.
        QTest::newRow("a code that is not a word type is left out")
            << ""
            << "[oefenen]\nwoordsoorten=1,5,12\n"
            << "" << QList<int>{1, 5} << "12 is not a word type code 0-9";
        // The user's file comes second in the list and its value replaces the machine's.
        QTest::newRow("the user's file wins") << "[oefenen]\nwoordsoorten=0,2\n"
                                              << "[oefenen]\nwoordsoorten=1,5\n"
                                              << "" << QList<int>{1, 5} << "";
        // An empty value in the later file clears the focus the earlier file set.
        QTest::newRow("an empty value switches the focus off") << "[oefenen]\nwoordsoorten=1,5\n"
                                                               << "[oefenen]\nwoordsoorten=\n"
                                                               << "" << QList<int>{} << "";
        QTest::newRow("the class folder's file wins") << "" << metKlas + "[oefenen]\nwoordsoorten=0,2\n"
                                                      << "[oefenen]\nwoordsoorten=1,5\n"
                                                      << QList<int>{1, 5} << "";
        QTest::newRow("only the focus is taken from the class folder")
            << "" << metKlas
            << "[klas]\nmap=/elders\n[resultaten]\ndatabase=postgresql\nservice=taalpit\n[oefenen]\nwoordsoorten=2,7\n"
            << QList<int>{2, 7} << "";
    }
    void theFocusComesFromTheTeachersSettings() {
        QFETCH(QString, machine);
        QFETCH(QString, gebruiker);
        QFETCH(QString, klas);
        QFETCH(QList<int>, focus);
        QFETCH(QString, inLog);
        QTemporaryDir map;
        QVERIFY(QDir(map.path()).mkpath(QStringLiteral("klas")));
        QStringList bestanden;
        // Both paths are always passed to lees, including a file that was never written, so a
        // missing file must read as empty.
        for (const auto& [naam, inhoud] :
             {std::pair{"machine.conf", machine}, std::pair{"gebruiker.conf", gebruiker}}) {
            bestanden << map.filePath(QLatin1String(naam));
            if (!inhoud.isEmpty())
                schrijf(bestanden.last(), QString(inhoud).replace(u'@', map.path()).toUtf8());
        }
        if (!klas.isEmpty())
            schrijf(KlasInstellingen::klasBestand(map.filePath(QStringLiteral("klas"))), klas.toUtf8());
        // The catcher must exist before lees runs, or the log lines written while reading would be
        // missed.
        Logboekvanger log("taalpit.resultaten");
        const KlasInstellingen instellingen = KlasInstellingen::lees(bestanden);
        QCOMPARE(instellingen.oefenSoorten, focus);
        // With no expected message, any log line mentioning oefenen counts as a failure.
        if (inLog.isEmpty())
            QVERIFY2(!log.bevat(QStringLiteral("oefenen")), qPrintable(log.alles()));
        else
            QVERIFY2(log.bevat(inLog), qPrintable(log.alles()));
        // The class folder's file sets nothing but the focus.
        if (!klas.isEmpty()) {
            QCOMPARE(instellingen.map, map.filePath(QStringLiteral("klas")));
            QCOMPARE(instellingen.serverService(), QString());
        }
    }

    void withAFocusOnlyThoseTypesAreDrawnAtBothLevels_data() {
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QList<int>>("focus");
        QTest::addColumn<QString>("tekst");
        // The focus is given unsorted here; the text lists the types in code order either way.
        QTest::newRow("short, two types") << 1 << QList<int>{5, 1} << "Je oefent nu: bijvoeglijk naamwoord en bijwoord";
        QTest::newRow("long, two types") << 2 << QList<int>{1, 5} << "Je oefent nu: bijvoeglijk naamwoord en bijwoord";
        // Three or more types are joined by commas with "en" before the last.
        QTest::newRow("short, three types")
            << 1 << QList<int>{7, 0, 1}
            << "Je oefent nu: zelfstandig naamwoord, bijvoeglijk naamwoord en voornaamwoord";
    }
    void withAFocusOnlyThoseTypesAreDrawnAtBothLevels() {
        QFETCH(int, niveau);
        QFETCH(QList<int>, focus);
        QFETCH(QString, tekst);
        const QString pad = map_.filePath(niveau == 2 ? QStringLiteral("zinnen2.txt") : QStringLiteral("zinnen1.txt"));
        // Level 2 reads a 118-line bank and level 1 a 143-line bank, each numbered so a line's
        // code is its number modulo 10.
        schrijf(pad, genummerdeBank(niveau == 2 ? 118 : 143));
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        ronde.begin(niveau);
        ronde.zetFocus(focus);
        // The round keeps its focus sorted, so the expected list is sorted before comparing.
        std::sort(focus.begin(), focus.end());
        QCOMPARE(ronde.focus(), focus);
        const Trekking t = trek(ronde, toeval, pad);
        QCOMPARE(t.soorten.size(), 50);
        const QSet<int> gevraagd(t.soorten.begin(), t.soorten.end());
        // The set must equal the focus, so each focus type is drawn at least once in 50 draws and
        // no other type is.
        QCOMPARE(gevraagd, QSet<int>(focus.begin(), focus.end()));
        for (const QList<int>& f : t.focus)
            QCOMPARE(f, focus);
        QCOMPARE(t.focusTeksten, QStringList(50, tekst));
        QVERIFY(t.meldingen.isEmpty());
        QCOMPARE(ronde.Score, 50 * niveau);
    }

    void withoutAFocusTheDrawingCoversTheTenTypes_data() {
        QTest::addColumn<QList<int>>("focus");
        QTest::newRow("no focus") << QList<int>{};
        QTest::newRow("one type is no focus") << QList<int>{3};
        QTest::newRow("one type twice is no focus") << QList<int>{3, 3};
        // Dropping -1 and 10 leaves a single type, which is no focus.
        QTest::newRow("codes outside 0 to 9 are no focus") << QList<int>{3, 10, -1};
    }
    void withoutAFocusTheDrawingCoversTheTenTypes() {
        QFETCH(QList<int>, focus);
        const QString pad = map_.filePath(QStringLiteral("zinnen1.txt"));
        schrijf(pad, genummerdeBank(143));
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        ronde.begin(1);
        ronde.zetFocus(focus);
        QVERIFY(ronde.focus().isEmpty());
        const Trekking t = trek(ronde, toeval, pad);
        QCOMPARE(QSet<int>(t.soorten.begin(), t.soorten.end()).size(), 10);
        for (const QList<int>& f : t.focus)
            QVERIFY(f.isEmpty());
        QCOMPARE(t.focusTeksten, QStringList(50, QString()));
        // Exactly the lines drawn without any focus: line floor(143 r + 1), whose code is its number % 10.
        const QList<double> r = verspreid();
        for (int k = 0; k < 50; ++k)
            QCOMPARE(t.soorten.at(k), (static_cast<int>(143 * r.at(k)) + 1) % 10);
    }

    // A bank without a line of the focus types is drawn from as a whole, and the pupil and the
    // log are told once; a bank that has them brings the focus back.
    void aBankWithoutTheFocusTypesFallsBackToTheWholeBankAndSaysSoOnce() {
        const QString zonder = map_.filePath(QStringLiteral("zonder.txt"));
        // Every line of this bank has code 0, 2 or 3, so none matches the focus 1 and 5.
        schrijf(zonder, genummerdeBank(143, {0, 2, 3}));
        const QString met = map_.filePath(QStringLiteral("met.txt"));
        schrijf(met, genummerdeBank(143));
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        ronde.begin(1);
        ronde.zetFocus({1, 5});
        Trekking t = trek(ronde, toeval, zonder, 20);
        QCOMPARE(t.soorten.size(), 20);
        QCOMPARE(QSet<int>(t.soorten.begin(), t.soorten.end()), (QSet<int>{0, 2, 3}));
        // Twenty draws from the same bank give a single message, not one per draw.
        QCOMPARE(t.meldingen.size(), 1);
        QCOMPARE(
            t.meldingen.first().leerling,
            QStringLiteral("Je juf of meester wil dat je oefent met bijvoeglijk naamwoord en bijwoord. Bij de korte "
                           "zinnen zijn daar geen vragen over.\n\nJe krijgt nu vragen over alle woordsoorten."));
        // The log line names the bank's path and the focus codes as "1, 5".
        QVERIFY2(t.meldingen.first().logboek.contains(zonder) && t.meldingen.first().logboek.contains("1, 5"),
                 qPrintable(t.meldingen.first().logboek));
        for (const QList<int>& f : t.focus)
            QVERIFY(f.isEmpty());
        QCOMPARE(t.focusTeksten, QStringList(20, QString()));

        // Assigning a new Trekking empties meldingen, so the later checks see only the messages of
        // this run.
        t = trek(ronde, toeval, met, 20);
        QCOMPARE(QSet<int>(t.soorten.begin(), t.soorten.end()), (QSet<int>{1, 5}));
        QVERIFY(t.meldingen.isEmpty());
        // Back to the bank without them: said before, not again.
        t = trek(ronde, toeval, zonder, 5);
        QVERIFY(t.meldingen.isEmpty());
    }

    // The exercise window: one line above the picture says what is practised, 50 exercises ask
    // only those types, and each answer carries its focus; a practice round hides the line.
    void theExerciseWindowShowsTheFocusAndAsksOnlyItsTypes() {
        Opstelling o({1, 5});
        QCOMPARE(o.gevraagd, 1);
        frmTaalpit& s = *o.scherm;
        QVERIFY(s.lblFocus->isVisibleTo(&s));
        QCOMPARE(s.lblFocus->text(), QStringLiteral("Je oefent nu: bijvoeglijk naamwoord en bijwoord"));
        // On one line, within the picture's width, clear of the instruction and the choices.
        QVERIFY(s.lblFocus->sizeHint().width() <= s.lblFocus->width());
        QVERIFY(s.lblFocus->geometry().left() >= s.img01->geometry().left());
        QVERIFY(s.lblFocus->geometry().right() <= s.img01->geometry().right());
        QVERIFY(s.lblFocus->geometry().bottom() <= s.img01->geometry().top());
        for (QWidget* w : std::initializer_list<QWidget*>{s.Label3, s.Option1, s.fraKeuze, s.Label2})
            QVERIFY2(!s.lblFocus->geometry().intersects(w->geometry()), qPrintable(w->objectName()));

        // The spy records every Uitkomst the round sends, including the practice answer below.
        QSignalSpy antwoorden(&s.ronde(), &Oefenronde::antwoordGecontroleerd);
        o.toeval.reeks = verspreid();
        QSet<QString> codes;
        // The shown word is the line's code in this test environment, so clicking the option of
        // that number always answers right.
        for (int i = 0; i < 50; ++i) {
            codes << s.txtWoord->text();
            s.optKeuze[s.txtWoord->text().toInt()]->click();
            s.cmdControleer->click();
        }
        QCOMPARE(codes, (QSet<QString>{"1", "5"}));
        QCOMPARE(antwoorden.size(), 50);
        // Every checked answer carries the focus, not only the first.
        for (const auto& a : antwoorden)
            QCOMPARE(a.first().value<Uitkomst>().focus, (QList<int>{1, 5}));
        QCOMPARE(s.Score, 50);

        // A practice round asks the pupil's own lines, whatever their type.
        s.OefenFouten({3});
        QCOMPARE(s.txtWoord->text(), QStringLiteral("3"));
        QVERIFY(!s.lblFocus->isVisibleTo(&s));
        s.optKeuze[3]->click();
        s.cmdControleer->click();
        QVERIFY(antwoorden.last().first().value<Uitkomst>().focus.isEmpty());
        QVERIFY(s.lblFocus->isVisibleTo(&s));
        // A reset by the settings panel asks for the focus again.
        s.cmdInstellen->click();
        QCOMPARE(o.gevraagd, 2);
    }

    void withoutAFocusTheWindowShowsNoFocusLine() {
        Opstelling o({});
        QVERIFY(!o.scherm->lblFocus->isVisibleTo(o.scherm.get()));
        QVERIFY(o.scherm->lblFocus->text().isEmpty());
    }

    // Many types: a smaller letter, then two lines, still over the picture and inside the window.
    void aLongFocusLineStaysOverThePicture() {
        Opstelling o({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        frmTaalpit& s = *o.scherm;
        QVERIFY(s.lblFocus->text().endsWith(QStringLiteral("telwoord en tussenwerpsel")));
        // Either the wrapped text fits the label's height at its width, or it fits on one line.
        QVERIFY(s.lblFocus->heightForWidth(s.lblFocus->width()) <= s.lblFocus->height() ||
                s.lblFocus->sizeHint().width() <= s.lblFocus->width());
        QVERIFY(s.lblFocus->geometry().bottom() <= s.img01->geometry().top());
        // The label's top must stay inside the window even when the text takes two lines.
        QVERIFY(s.lblFocus->geometry().top() >= 0);
        QVERIFY(!s.lblFocus->geometry().intersects(s.Label3->geometry()));
    }

    // Through the app: the teacher's file reaches the drill.
    void theTeachersFileReachesTheDrill() {
        // This is the same test-mode path that cleanup removes.
        const QString pad = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                            QStringLiteral("/taalpit/taalpit.conf");
        QVERIFY(QDir().mkpath(QFileInfo(pad).path()));
        schrijf(pad, "[oefenen]\nwoordsoorten=5,1\n");
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        KoppelingenDubbel koppelingen;
        Toepassing app({dialogen, geluid, toeval, koppelingen, nullptr, [] {}});
        // The window is deleted by the test itself at the end.
        frmTaalpit* scherm = app.toonOefenscherm();
        QCOMPARE(scherm->lblFocus->text(), QStringLiteral("Je oefent nu: bijvoeglijk naamwoord en bijwoord"));
        // The file lists 5,1; the round holds the codes sorted.
        QCOMPARE(scherm->ronde().focus(), (QList<int>{1, 5}));
        delete scherm;
    }
};

QTEST_MAIN(TestOefenfocus)
#include "tst_oefenfocus.moc"
