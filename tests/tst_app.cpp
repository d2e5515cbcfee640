// The flows between the windows: the splash and the name prompt, the information screen,
// closing with the top-10 question, and the farewell that ends the program.
#include "app/Afsluitsignalen.h"
#include "app/Toepassing.h"
#include "app/frmEinde.h"
#include "app/frmGebruik.h"
#include "app/frmIntro.h"
#include "exercise/Algemeen.h"
#include "exercise/TopTienVenster.h"
#include "exercise/frmTaalpit.h"
#include "help/frmHelp.h"
#include "results/ResultatenOpslag.h"
#include "results/frmResultaten.h"
#include "scores/frmScores1.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/KoppelingenDubbel.h"
#include "support/Oefenomgeving.h"
#include "support/ToevalDubbel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <csignal>

class TestApp : public QObject {
    Q_OBJECT

    struct Opstelling {
        // Field order matters: the doubles are declared before app, so C++ builds them first and
        // destroys them after app, and app can hold references to them for its whole life.
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        KoppelingenDubbel koppelingen;
        // Counts the calls of the end callback given to app; tests expect exactly 1, never 2.
        int beeindigd = 0;
        // Started by a test just before the action that leads to the end, so eindeNa measures from
        // that action.
        QElapsedTimer sindsEinde;
        // Milliseconds from sindsEinde's start to the end callback; stays -1 while the program has
        // not ended.
        qint64 eindeNa = -1;
        // The lambda captures this, so it records the end inside this Opstelling; the doubles
        // stand in for boxes, sound, chance and links.
        Toepassing app{{dialogen, geluid, toeval, koppelingen, nullptr, [this] {
                            ++beeindigd;
                            eindeNa = sindsEinde.elapsed();
                        }}};
    };

    // Returns the first top-level widget with that object name that is also visible, or nullptr;
    // hidden windows with the same name are skipped.
    static QWidget* zichtbaar(const char* naam) {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(naam) && w->isVisible())
                return w;
        return nullptr;
    }

private Q_SLOTS:
    // Algemeen::SpelerNaam is a static that several tests set, so it is emptied before each test
    // function; the farewell's "vriendje" fallback and the name-prompt rows depend on starting
    // from an empty name.
    void init() { Algemeen::SpelerNaam.clear(); }
    // Removes the top-10 window and any leftover farewell, exercise or info windows, so a later
    // test's zichtbaar() cannot find a visible window from an earlier test.
    void cleanup() {
        delete TopTienVenster::bestaand();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEinde" || w->objectName() == "frmTaalpit" || w->objectName() == "frmGebruik")
                delete w;
    }

    // Each row gives what the name box answers (an empty list means the box is cancelled) and the
    // name expected afterwards.
    void theNameIsTakenExactlyAsTyped_data() {
        QTest::addColumn<QStringList>("antwoord");
        QTest::addColumn<QString>("naam");
        QTest::newRow("cancel") << QStringList{} << QStringLiteral("vriendje");
        // Cancel and an empty answer both fall back to "vriendje", while only blanks are kept as
        // typed: nothing is trimmed.
        QTest::newRow("empty") << QStringList{QString()} << QStringLiteral("vriendje");
        QTest::newRow("only blanks") << QStringList{QStringLiteral("   ")} << QStringLiteral("   ");
        // Thirty characters are kept although the prompt asks for at most 15: nothing is cut off.
        QTest::newRow("30 characters") << QStringList{QString(30, u'x')} << QString(30, u'x');
        QTest::newRow("blanks around") << QStringList{QStringLiteral(" Sofie ")} << QStringLiteral(" Sofie ");
        // One line everywhere: control characters become blanks.
        QTest::newRow("line breaks and a tab")
            << QStringList{QStringLiteral("Sanne\nde\tVries\r\nvan Dam")} << QStringLiteral("Sanne de Vries  van Dam");
        // Only the escape character becomes a blank; the printable "[2J" after it stays, giving
        // "Bo [2J".
        QTest::newRow("an escape sequence") << QStringList{QStringLiteral("Bo\x1b[2J")} << QStringLiteral("Bo [2J");
        // U+2028 is not an ASCII control character but still becomes a single blank.
        QTest::newRow("a line separator") << QStringList{QStringLiteral("Ann\u2028Lou")} << QStringLiteral("Ann Lou");
    }
    // Builds the splash directly with a callback that counts music starts and a factory that
    // counts screens and returns nullptr, then fires the timer by hand instead of waiting three
    // seconds.
    void theNameIsTakenExactlyAsTyped() {
        QFETCH(QStringList, antwoord);
        QFETCH(QString, naam);
        DialogenDubbel dialogen;
        dialogen.invoerAntwoorden = antwoord;
        int muziek = 0;
        int schermen = 0;
        auto* intro = new frmIntro({dialogen, [&] { ++muziek; },
                                    [&]() -> QWidget* {
                                        ++schermen;
                                        return nullptr;
                                    }});
        QCOMPARE(intro->Timer1->interval(), 3000);
        QVERIFY(intro->Timer1->isActive());
        intro->Timer1_Timer();
        QCOMPARE(Algemeen::SpelerNaam, naam);
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond.first().titel, QStringLiteral("JE NAAM IS ..."));
        QCOMPARE(dialogen.getoond.first().tekst,
                 QStringLiteral("Vul even je naam in. (maximum 15 tekens a.u.b.)\r\n\r\nGebruik in dit scherm even de "
                                "knop 'HELP'\r\nvoor iets meer uitleg bij dit programma."));
        // A late second tick starts nothing again.
        intro->Timer1_Timer();
        QCOMPARE(muziek, 1);
        QCOMPARE(schermen, 1);
        QCOMPARE(dialogen.getoond.size(), 1);
        QVERIFY(!intro->Timer1->isActive());
        // Runs pending events, then flushes objects scheduled with deleteLater, so they are
        // destroyed before the next data row starts.
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void theSplashShowsItsTextsAndOpensTheExerciseWindowAfterThreeSeconds() {
        Opstelling o;
        o.dialogen.invoerAntwoorden = {QStringLiteral("Piet")};
        // QPointer because the splash goes away by itself; a raw pointer would dangle once it
        // does.
        QPointer<QWidget> intro = o.app.start();
        QVERIFY(intro->findChild<QLabel*>("lblIntro2")->text() ==
                QStringLiteral(" DEZE SOFTWARE IS \"FREEWARE\" (GRATIS)."));
        QCOMPARE(intro->findChild<QLabel*>("Label1")->text(), QStringLiteral("Taalpit"));
        QCOMPARE(intro->findChild<QLabel*>("lblVersion")->text(), QStringLiteral("Versie 1.0"));
        QVERIFY(!o.app.oefenscherm());
        // The 4000 ms timeout leaves room above the splash timer's 3000 ms interval.
        QTRY_VERIFY_WITH_TIMEOUT(o.app.oefenscherm() != nullptr, 4000);
        QVERIFY(o.app.oefenscherm()->isVisible());
        QCOMPARE(Algemeen::SpelerNaam, QStringLiteral("Piet"));
        // Null rather than just hidden: the splash is destroyed after handing over.
        QTRY_VERIFY(intro.isNull());
    }

    // Takes a snapshot of the exercise, then opens and closes the info screen to show that the
    // same exercise comes back, not a new one.
    void theInfoScreenRoundTripKeepsTheExercise() {
        Opstelling o;
        frmTaalpit* scherm = o.app.toonOefenscherm();
        // Choosing option 3 also fills the answer field with "3", which is checked at the end.
        scherm->optKeuze[3]->click();
        const QString zin = scherm->lblZin->text();
        const QString woord = scherm->lblWoord->text();
        const QString teller = scherm->lblAantalOef->text();
        scherm->imgInfo->click();
        QVERIFY(!scherm->isVisible());
        auto* info = qobject_cast<frmGebruik*>(zichtbaar("frmGebruik"));
        QVERIFY(info);
        // The title timer keeps running while the exercise window is hidden.
        QVERIFY(scherm->tmrTitel->isActive());
        QPointer<frmGebruik> bewaakt = info;
        info->findChild<QPushButton*>("cmdSluit")->click();
        QVERIFY(scherm->isVisible());
        QTRY_VERIFY(bewaakt.isNull());
        QCOMPARE(scherm->lblZin->text(), zin);
        QCOMPARE(scherm->lblWoord->text(), woord);
        QCOMPARE(scherm->lblAantalOef->text(), teller);
        QCOMPARE(scherm->lblScore->text(), QStringLiteral("0"));
        QVERIFY(scherm->optKeuze[3]->isChecked());
        QCOMPARE(scherm->txtAntwoord->text(), QStringLiteral("3"));
    }

    void closingWithNoGoesStraightToTheFarewellWhichEndsAfter3500Ms() {
        Opstelling o;
        Algemeen::SpelerNaam = QStringLiteral("Noor");
        QPointer<frmTaalpit> scherm = o.app.toonOefenscherm();
        // Help is opened first so the test can show that closing the program also closes help.
        frmHelp::toon();
        QVERIFY(frmHelp::open());
        o.dialogen.jaNeeAntwoorden = {Dialogen::Antwoord::Nee};
        // Started just before the close click, so the 3300 to 3700 ms window checks the farewell's
        // 3500 ms from the moment "No" is given.
        o.sindsEinde.start();
        scherm->imgSluiten->click();
        const auto& vraag = o.dialogen.getoond.last();
        QCOMPARE(vraag.soort, QStringLiteral("vraag"));
        QCOMPARE(vraag.titel, QStringLiteral("EINDE VAN 'TAALPIT'."));
        QCOMPARE(vraag.tekst, QStringLiteral("Wil je de 10 hoogste scores zien ?"));
        QVERIFY(!frmHelp::open());
        auto* einde = qobject_cast<frmEinde*>(zichtbaar("frmEinde"));
        QVERIFY(einde);
        QCOMPARE(einde->lblNaam->text(), QStringLiteral("Noor"));
        QCOMPARE(einde->Label2->text(), QStringLiteral("Bedankt,"));
        QVERIFY(!TopTienVenster::bestaand() || !TopTienVenster::bestaand()->isVisible());
        QTRY_VERIFY(scherm.isNull());
        QTRY_COMPARE_WITH_TIMEOUT(o.beeindigd, 1, 5000);
        QVERIFY2(o.eindeNa >= 3300 && o.eindeNa <= 3700, qPrintable(QString::number(o.eindeNa)));
        // Waits a little longer so that a second call of the end callback would be caught.
        QTest::qWait(200);
        QCOMPARE(o.beeindigd, 1);
    }

    void closingWithYesShowsTheTopTenFirst() {
        Opstelling o;
        // An empty name makes the farewell fall back to "vriendje".
        Algemeen::SpelerNaam = QString();
        QPointer<frmTaalpit> scherm = o.app.toonOefenscherm();
        scherm->cmdControleer->click(); // one answer, so the list has been filled
        o.dialogen.jaNeeAntwoorden = {Dialogen::Antwoord::Ja};
        scherm->imgSluiten->click();
        frmScores1* top = TopTienVenster::bestaand();
        QVERIFY(top && top->isVisible());
        QVERIFY(!zichtbaar("frmEinde"));
        // After 300 ms nothing has ended: no timer closes the top-10; only its close button does.
        QTest::qWait(300);
        QCOMPARE(o.beeindigd, 0); // the top-10 stays as long as the pupil wants
        // Restarted at the top-10 close, so the 3500 ms is counted from the farewell, not from the
        // question.
        o.sindsEinde.start();
        top->findChild<QPushButton*>("cmdSluiten")->click();
        auto* einde = qobject_cast<frmEinde*>(zichtbaar("frmEinde"));
        QVERIFY(einde);
        QCOMPARE(einde->lblNaam->text(), QStringLiteral("vriendje"));
        QTRY_VERIFY(!TopTienVenster::bestaand() || !TopTienVenster::bestaand()->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(o.beeindigd, 1, 5000);
        QVERIFY2(o.eindeNa >= 3300 && o.eindeNa <= 3700, qPrintable(QString::number(o.eindeNa)));
    }

    void aWindowManagerCloseAsksTheClosingQuestionAndClosingTheFarewellEnds() {
        Opstelling o;
        Algemeen::SpelerNaam = QStringLiteral("Noor");
        QPointer<frmTaalpit> scherm = o.app.toonOefenscherm();
        o.dialogen.jaNeeAntwoorden = {Dialogen::Antwoord::Nee};
        // Twice in a row, as an impatient pupil does: one question all the same.
        scherm->close();
        scherm->close();
        QTRY_VERIFY(zichtbaar("frmEinde"));
        int vragen = 0;
        for (const auto& g : o.dialogen.getoond)
            if (g.soort == "vraag") {
                ++vragen;
                QCOMPARE(g.titel, QStringLiteral("EINDE VAN 'TAALPIT'."));
            }
        QCOMPARE(vragen, 1);
        QTRY_VERIFY(scherm.isNull() || !scherm->isVisible());
        QCOMPARE(o.beeindigd, 0);
        // No QTRY here: closing the farewell by hand ends the program at once, before close()
        // returns.
        zichtbaar("frmEinde")->close();
        QCOMPARE(o.beeindigd, 1);
    }

    void closingTheSplashEarlyStartsTheProgramAtOnce() {
        Opstelling o;
        o.dialogen.invoerAntwoorden = {QStringLiteral("Sem")};
        QPointer<QWidget> intro = o.app.start();
        // close() returns false, so the splash refuses the close event, yet it starts the program
        // at once instead of after three seconds.
        QVERIFY(!intro->close());
        QTRY_VERIFY(zichtbaar("frmTaalpit"));
        QCOMPARE(Algemeen::SpelerNaam, QStringLiteral("Sem"));
        QTRY_VERIFY(intro.isNull() || !intro->isVisible());
    }

    void everyAnswerIsKeptAndMijnResultatenStartsPractiseOfTheWrongLines() {
        Opstelling o;
        Algemeen::SpelerNaam = QStringLiteral("Fleur");
        // Starts from an empty store in the default folder, so the answer counts below begin at
        // zero.
        QDir(ResultatenOpslag::standaardMap()).removeRecursively();
        QPointer<frmTaalpit> scherm = o.app.toonOefenscherm();
        // Lines 5 and 9 wrong, line 20 right (line n of the fixture has code n % 10).
        for (int regel : {5, 9, 20}) {
            // The chance double hands out this value, which makes NieuweOefening pick line regel,
            // as the check on the next line confirms.
            o.toeval.reeks = {(regel - 0.5) / 143};
            scherm->NieuweOefening();
            QCOMPARE(scherm->Regel, regel);
            scherm->optKeuze[regel == 20 ? 0 : 1]->click();
            o.toeval.reeks = {0.99};
            scherm->cmdControleer->click();
        }
        const auto antwoorden = o.app.resultaten().antwoorden();
        QCOMPARE(antwoorden.size(), 3);
        QCOMPARE(antwoorden.at(0).naam, QStringLiteral("Fleur"));
        QCOMPARE(antwoorden.at(0).regel, 5);
        // gevraagd is the line's code (5) and gekozen the option clicked (1).
        QCOMPARE(antwoorden.at(0).gevraagd, 5);
        QCOMPARE(antwoorden.at(0).gekozen, 1);
        QVERIFY(!antwoorden.at(0).goed);
        QVERIFY(antwoorden.at(2).goed);
        QCOMPARE(antwoorden.at(2).bank, QStringLiteral("zinnen1.txt"));

        const int score = scherm->Score;
        bool getoond = false;
        // imgResultaten opens a modal window whose exec blocks the click, so this zero-delay shot
        // runs inside that window's loop and presses "Oefenen" there.
        QTimer::singleShot(0, [&] {
            auto* venster = qobject_cast<frmResultaten*>(QApplication::activeModalWidget());
            getoond = venster && venster->windowTitle() == QStringLiteral("Mijn resultaten");
            if (venster)
                venster->cmdOefenen->click();
        });
        scherm->imgResultaten->click();
        QVERIFY(getoond);
        // The most recent mistake first.
        QCOMPARE(scherm->Regel, 9);
        QCOMPARE(scherm->lblHerhaling->text(), QStringLiteral("Herhaling: 1 van 2"));
        scherm->optKeuze[9]->click();
        scherm->cmdControleer->click();
        QCOMPARE(scherm->Regel, 5);
        // A right practice answer does not change the score, but it is still stored as the 4th
        // answer, marked oefenen.
        QCOMPARE(scherm->Score, score);
        const auto daarna = o.app.resultaten().antwoorden();
        QCOMPARE(daarna.size(), 4);
        QVERIFY(daarna.last().oefenen && daarna.last().goed);
    }

    // Uses no Opstelling: the farewell reads only the global name, which here holds line breaks.
    void aNameIsOneLineOnTheFarewell() {
        Algemeen::SpelerNaam = QStringLiteral("Sanne\nde Vries\r\nvan Dam");
        frmEinde einde(nullptr);
        einde.show();
        QVERIFY(QTest::qWaitForWindowExposed(&einde));
        QVERIFY(!einde.lblNaam->text().contains(u'\n'));
        // Less than two line spacings means the label really lays out as one line, not just that
        // the newlines are gone.
        QVERIFY(einde.lblNaam->height() < 2 * QFontMetrics(einde.lblNaam->font()).lineSpacing());
        // The name stands beside "Bedankt," and above the thanks, never over them.
        QVERIFY(!einde.lblNaam->geometry().intersects(einde.Label1->geometry()));
        QVERIFY(!einde.lblNaam->geometry().intersects(einde.Label2->geometry()));
    }

    void theAnswerIsStoredBeforeTheVerdictIsShown() {
        Opstelling o;
        Algemeen::SpelerNaam = QStringLiteral("Fleur");
        QDir(ResultatenOpslag::standaardMap()).removeRecursively();
        QPointer<frmTaalpit> scherm = o.app.toonOefenscherm();
        // Filled by the bijMelding hook of the dialog double, which runs while each box is shown.
        QList<int> inOpslag; // answers in the store while each verdict box was open
        o.dialogen.bijMelding = [&] {
            const QString titel = o.dialogen.getoond.last().titel;
            if (titel == u"PRIMA !" || titel == u"OEPS !")
                inOpslag << ResultatenOpslag(ResultatenOpslag::standaardMap(), ResultatenOpslag::Modus::Lezen)
                                .antwoorden()
                                .size();
        };
        for (int keuze : {1, 2}) {
            scherm->optKeuze[keuze]->click();
            scherm->cmdControleer->click();
        }
        QCOMPARE(inOpslag, (QList<int>{1, 2}));
    }

    void anAnswerTheStoreCannotTakeIsSaidOnceAfterTheVerdictAndKept() {
        Opstelling o;
        Algemeen::SpelerNaam = QStringLiteral("Fleur");
        QDir(ResultatenOpslag::standaardMap()).removeRecursively();
        // A folder where the store belongs.
        const QString pad = ResultatenOpslag::standaardMap() + QStringLiteral("/resultaten.sqlite");
        QVERIFY(QDir().mkpath(pad));
        QPointer<frmTaalpit> scherm = o.app.toonOefenscherm();
        for (int i = 0; i < 3; ++i) {
            scherm->optKeuze[1]->click();
            scherm->cmdControleer->click();
        }
        QStringList titels, nietBewaard;
        for (const auto& g : o.dialogen.getoond) {
            titels << g.titel;
            if (g.tekst.startsWith(QStringLiteral("Je antwoorden worden nu niet bewaard")))
                nietBewaard << g.tekst;
        }
        QCOMPARE(nietBewaard.size(), 1);
        QCOMPARE(nietBewaard.first(), Toepassing::nietBewaardTekst(
                                          ResultatenOpslag::redenVoorLeerling(ResultatenOpslag::Probleem::InDeWeg)));
        // Said after the first verdict, not over it.
        QCOMPARE(titels.mid(0, 2), (QStringList{o.dialogen.getoond.first().titel, QStringLiteral("Taalpit")}));
        QVERIFY(titels.first() == u"PRIMA !" || titels.first() == u"OEPS !");
        // The three answers that could not be written are held back in the store's queue.
        QCOMPARE(o.app.resultaten().wachtend(), 3);

        // "Mijn resultaten" says it cannot read them instead of showing an empty success.
        bool gezien = false;
        // Runs inside the modal results window, as in the earlier test; it returns quietly when no
        // such window is active, and then gezien stays false and the test fails below.
        QTimer::singleShot(0, [&] {
            auto* venster = qobject_cast<frmResultaten*>(QApplication::activeModalWidget());
            if (!venster)
                return;
            gezien = true;
            QVERIFY(venster->lblMelding->isVisible());
            QVERIFY2(venster->lblMelding->text().startsWith(
                         QStringLiteral("Je resultaten kunnen nu niet gelezen worden. Dat komt doordat er staat")),
                     qPrintable(venster->lblMelding->text()));
            QVERIFY(!venster->picGrafiek->isVisible());
            QVERIFY(!venster->lblVerwisseling[0]->isVisible());
            venster->cmdSluiten->click();
        });
        scherm->imgResultaten->click();
        QVERIFY(gezien);

        // The store comes back: the next answer brings the three that waited along.
        QVERIFY(QDir(pad).removeRecursively());
        scherm->optKeuze[1]->click();
        scherm->cmdControleer->click();
        // Removing the folder lets the store work again; one new answer also writes the three
        // waiting ones: 3 + 1 = 4.
        QCOMPARE(o.app.resultaten().wachtend(), 0);
        QCOMPARE(o.app.resultaten().antwoorden().size(), 4);
        // The recovery adds only the verdict box, with no extra notice.
        QCOMPARE(o.dialogen.getoond.size(), titels.size() + 1); // only the verdict
    }

    void aDamagedStoreMovedAsideIsToldOnceToThePupil() {
        Opstelling o;
        Algemeen::SpelerNaam = QStringLiteral("Fleur");
        const QString map = ResultatenOpslag::standaardMap();
        QDir(map).removeRecursively();
        QVERIFY(QDir().mkpath(map));
        {
            QFile kapot(map + QStringLiteral("/resultaten.sqlite"));
            QVERIFY(kapot.open(QIODevice::WriteOnly));
            // Fills the store's file with text that is not a database, so opening it fails.
            kapot.write(QByteArray("Dit is geen database.\r\n").repeated(200));
        }
        QPointer<frmTaalpit> scherm = o.app.toonOefenscherm();
        scherm->optKeuze[1]->click();
        scherm->cmdControleer->click();
        // The damaged file is moved aside under a name with the suffix "kapot-" and something
        // after it; exactly one such file must exist.
        const QStringList opzij = QDir(map).entryList({QStringLiteral("resultaten.sqlite.kapot-*")}, QDir::Files);
        QCOMPARE(opzij.size(), 1);
        // Opens and closes the results window twice, so that a second notice about the moved file
        // would show up in the count.
        for (int keer = 0; keer < 2; ++keer) {
            QTimer::singleShot(0, [] {
                if (auto* venster = qobject_cast<frmResultaten*>(QApplication::activeModalWidget()))
                    venster->cmdSluiten->click();
            });
            scherm->imgResultaten->click();
        }
        QStringList gezegd;
        for (const auto& g : o.dialogen.getoond)
            if (g.tekst.contains(QStringLiteral("apart gezet")))
                gezegd << g.tekst;
        QCOMPARE(gezegd.size(), 1);
        // The notice names the moved file's full path with the platform's own separators.
        QVERIFY2(gezegd.first().contains(QDir::toNativeSeparators(map + u'/' + opzij.first())),
                 qPrintable(gezegd.first()));
    }

    void sigtermAndSighupEndTheProgramThroughItsEventLoop_data() {
        QTest::addColumn<int>("signaal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void sigtermAndSighupEndTheProgramThroughItsEventLoop() {
        QFETCH(int, signaal);
        // The nested loop stands for an open box; ending leaves it.
        QEventLoop doos;
        int beeindigd = 0;
        // Afsluitsignalen calls this lambda on the signal; exit(0) leaves the nested loop, which
        // exec then returns.
        Afsluitsignalen signalen([&] {
            ++beeindigd;
            doos.exit(0);
        });
        // Raised from a zero-delay shot, so the signal arrives while doos is already running.
        QTimer::singleShot(0, [signaal] { ::raise(signaal); });
        // A safety exit with code 1 after five seconds, so a missed signal fails the QCOMPARE
        // instead of hanging the test.
        QTimer::singleShot(5000, &doos, [&] { doos.exit(1); });
        QCOMPARE(doos.exec(), 0);
        QCOMPARE(beeindigd, 1);
        // ontvangen() reports the number of the signal that came in.
        QCOMPARE(signalen.ontvangen(), signaal);
    }

    void theFarewellTextBreaksIntoItsFourPhrases() {
        frmEinde einde(nullptr);
        // The raw thanks text holds exactly one run of 18 blanks, while the label shows the four
        // phrases split by newlines.
        QCOMPARE(frmEinde::bedankTekst().count(QString(18, u' ')), 1);
        QCOMPARE(einde.Label1->text().split(u'\n'),
                 QStringList({"Vond je het de moeite waard ?", "Fijn zo !", "Bedankt voor je moeite en ...",
                              "tot een volgende keer !"}));
        // The label is at least as tall as it asks to be, so none of the four lines is cut off.
        QVERIFY(einde.Label1->height() >= einde.Label1->sizeHint().height());
    }
};

// QTEST_MAIN makes the application object and runs every private slot as a test, with init before
// and cleanup after each one.
QTEST_MAIN(TestApp)
#include "tst_app.moc"
