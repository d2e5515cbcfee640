// The exercise window: its Load handler, the scrolling title, drawing a sentence, the check
// cycle with its verdict and the top-10 merge, the settings panel and bad sentence banks.
#include "exercise/Algemeen.h"
#include "exercise/TopTienVenster.h"
#include "exercise/Zinnenbank.h"
#include "exercise/frmTaalpit.h"
#include "help/frmHelp.h"
#include "help/frmHelp2.h"
#include "media/Muziek.h"
#include "platform/Twips.h"
#include "scores/frmScores1.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/Logboekvanger.h"
#include "support/Oefenomgeving.h"
#include "support/Schijfgrens.h"
#include "support/ToevalDubbel.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>
#include <optional>
#include <unistd.h>

// A player that records what it is asked; playing makes it play at once.
class SpelerDubbel : public MediaSpeler {
public:
    // Each call is recorded as text, in order. zetBestand keeps only the file name, so the
    // expectations do not depend on where the data folder lies.
    QStringList oproepen;
    // Each call sets it: 3 after zetBestand, 2 after speel, 1 after pauzeer. A handler that reads
    // speelStatus therefore sees the effect of its own earlier calls, and a test may set it to
    // start from a given state.
    int status = 0;
    void zetBestand(const QString& pad) override {
        oproepen << "zetBestand " + QFileInfo(pad).fileName();
        status = 3;
    }
    void zetHerhalingen(int aantal) override { oproepen << QStringLiteral("zetHerhalingen %1").arg(aantal); }
    int speelStatus() const override { return status; }
    void speel() override {
        oproepen << "speel";
        status = 2;
    }
    void pauzeer() override {
        oproepen << "pauzeer";
        status = 1;
    }
};

// Each test builds its own window through Opstelling and feeds it doubles for dialogs, sounds and
// random numbers. A test therefore decides every draw through the number list and reads every
// message box back from the dialog double.
class TestOefening : public QObject {
    Q_OBJECT

    static SpelerDubbel* laadMuziek() {
        // frmMuziek::laad takes ownership of the player. The raw pointer stays usable until
        // frmMuziek::ontlaad, which each music test calls at its end.
        auto speler = std::make_unique<SpelerDubbel>();
        SpelerDubbel* p = speler.get();
        frmMuziek::laad(std::move(speler));
        // Clearing drops whatever loading itself asked of the player, so a test compares only the
        // calls its own clicks cause.
        p->oproepen.clear();
        return p;
    }

    // Members are built in declaration order, so the data folder and the doubles exist before the
    // window's constructor reads files and draws. The window is declared last, so it is destroyed
    // first, while the services it was given still live.
    struct Opstelling {
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        std::unique_ptr<frmTaalpit> scherm;

        // kort goes to the data environment; its default matches the 143 lines the window reports
        // as AantalRegels.
        explicit Opstelling(QList<double> reeks = {}, int kort = 143) : omgeving(kort) {
            // The list must be in place before the window is built, because building it already
            // draws the first animal and sentence.
            toeval.reeks = reeks;
            scherm = std::make_unique<frmTaalpit>(OefenDiensten{dialogen, geluid, toeval});
        }
        // Collects the titles of all message boxes shown so far, in the order they appeared.
        QStringList meldingTitels() const {
            QStringList t;
            for (const auto& g : dialogen.getoond)
                t << g.titel;
            return t;
        }
    };

    // Clicking a choice button is how a pupil answers; the window then fills txtAntwoord with the
    // choice's number, as the right-answer test reads back.
    static void kies(frmTaalpit& s, int index) { s.optKeuze[index]->click(); }

private Q_SLOTS:
    // The top-10 tests expect this name in the score file and in the list.
    void init() { Algemeen::SpelerNaam = QStringLiteral("Anna"); }
    // A test that checks an answer leaves a hidden top-10 window behind; deleting it gives the
    // next test a fresh one, and deleting a null pointer does nothing.
    void cleanup() { delete TopTienVenster::bestaand(); }

    // The sample button after the instruction does nothing: a second click leaves it selected.
    void theSampleChoiceButtonStaysSelected() {
        Opstelling o;
        QVERIFY(!o.scherm->Option1->isChecked());
        o.scherm->Option1->click();
        QVERIFY(o.scherm->Option1->isChecked());
        // A second click on a radio button that is already checked leaves it checked; this shows
        // that no handler unchecks it.
        o.scherm->Option1->click();
        QVERIFY(o.scherm->Option1->isChecked());
        // It stands in a group of its own: the choices are untouched.
        for (auto* knop : o.scherm->optKeuze)
            QVERIFY(!knop->isChecked());
    }

    // Fonts and colours as designed where they differ from the rest of the window: the music
    // chooser in MS Sans Serif 12, the settings "Sluiten" in the default caption colour (not the
    // frame's blue), the right edge line in the desktop's menu colour and the lower one white.
    void theChooserFontAndTheEdgeAndCaptionColours() {
        Opstelling o;
        // 12 pt, or a little smaller where the desktop's sans-serif would cut a caption off.
        QCOMPARE(o.scherm->optMuziek[0]->font().pointSizeF(), 12.0);
        QCOMPARE(o.scherm->cmdMuziekKeuze->font().pointSizeF(), 12.0);
        // The chooser's button and all its options are checked alike; the button alone is exempt
        // from the cut-off check.
        QList<QWidget*> kiezer{o.scherm->cmdMuziekKeuze};
        for (auto* knop : o.scherm->optMuziek)
            kiezer << knop;
        for (QWidget* w : kiezer) {
            QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
            QVERIFY(w->font().pointSizeF() <= 12.0 && w->font().pointSizeF() >= 9.0);
            QVERIFY(!w->font().bold()); // not the bold of the frame's caption
            QVERIFY2(w->sizeHint().width() <= w->width() || w == o.scherm->cmdMuziekKeuze,
                     qPrintable(w->objectName() + " is cut off"));
        }
        // The reference is the application palette's ButtonText, so the check holds whatever
        // desktop colours the test runs under.
        const QColor standaard = QApplication::palette().color(QPalette::ButtonText);
        QCOMPARE(o.scherm->cmdInstellen->palette().color(QPalette::ButtonText), standaard);
        // The frame carries a ButtonText of its own, so equality on the button shows that the
        // button does not take the frame's colour.
        QVERIFY(o.scherm->fraInstellen3->palette().color(QPalette::ButtonText) != standaard);
        QCOMPARE(o.scherm->Line2->palette().color(QPalette::Window),
                 QApplication::palette("QMenu").color(QPalette::Window));
        QCOMPARE(o.scherm->Line1->palette().color(QPalette::Window), QColor(Qt::white));
        // The score keeps its design size until its number needs more room.
        QCOMPARE(o.scherm->lblScore->width(), Twips::naarPixelsX(615));
        // A six-digit score with its text set; the check cycle below must then widen the label
        // enough for it.
        o.scherm->Score = 123456;
        o.scherm->lblScore->setText(QStringLiteral("123456"));
        o.scherm->optKeuze[0]->click();
        o.scherm->cmdControleer->click();
        QVERIFY(o.scherm->lblScore->width() >= o.scherm->lblScore->sizeHint().width());
    }

    // A fresh window after its Load handler: counter 1, score 0, no tick, the short bank (Niveau
    // 1, 143 lines), no choice, and both sounds loaded.
    void loadLeavesCounterOneScoreZeroAndNoTick() {
        Opstelling o;
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("1"));
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("0"));
        QVERIFY(o.scherm->imgControle->isHidden());
        QVERIFY(o.scherm->cmdControleer->isEnabled());
        QVERIFY(!o.scherm->lblZin->text().isEmpty());
        QCOMPARE(o.scherm->Niveau, 1);
        QCOMPARE(o.scherm->AantalRegels, 143);
        for (auto* knop : o.scherm->optKeuze)
            QVERIFY(!knop->isChecked());
        QVERIFY(o.scherm->txtAntwoord->text().isEmpty());
        QVERIFY(!o.scherm->GeluidGoed.isEmpty());
        QVERIFY(!o.scherm->GeluidFout.isEmpty());
    }

    void titleStartsWith32BlanksAndRotatesOneCharacterPerTick() {
        Opstelling o;
        // The caption shown at first is not the full Titel. The padded string has 32 blanks before
        // TAALPIT, 39 characters in all.
        QCOMPARE(o.scherm->windowTitle(), QStringLiteral("  TAALPIT"));
        QCOMPARE(o.scherm->Titel, QString(32, u' ') + QStringLiteral("TAALPIT"));
        QCOMPARE(o.scherm->tmrTitel->interval(), 600);
        QVERIFY(o.scherm->tmrTitel->isActive());
        // Emitting timeout by name runs one tick without waiting out the 600 ms interval.
        QMetaObject::invokeMethod(o.scherm->tmrTitel, "timeout");
        // One tick moves the first character to the end: 32 blanks plus TAALPIT become 31 blanks,
        // TAALPIT and one blank.
        QCOMPARE(o.scherm->getoondeTitel(), QString(31, u' ') + QStringLiteral("TAALPIT "));
        // Without X11 the moving title goes through Qt.
        QCOMPARE(o.scherm->windowTitle(), o.scherm->getoondeTitel());
    }

    void everyResetAddsThirtyBlanksAndTheTitleContinues() {
        Opstelling o;
        // Clicking this button closes the settings and resets the drill, and that reset is what
        // lengthens the title.
        auto* sluiten = o.scherm->findChild<QPushButton*>("cmdInstellen");
        for (int i = 0; i < 5; ++i)
            QMetaObject::invokeMethod(o.scherm->tmrTitel, "timeout");
        sluiten->click();
        // The first title's 39 characters plus 30 blanks give 69; the second reset adds 30 more,
        // for 99.
        QCOMPARE(o.scherm->Titel.size(), 69);
        QMetaObject::invokeMethod(o.scherm->tmrTitel, "timeout");
        // Read after a further tick, so the expected title is the rotated caption rather than the
        // stored Titel.
        const QString getoond = o.scherm->getoondeTitel();
        sluiten->click();
        QCOMPARE(o.scherm->Titel.size(), 99);
        // The new title is built from the caption shown at that moment.
        QCOMPARE(o.scherm->Titel, QString(30, u' ') + getoond);
    }

    void drawingReachesTheFirstAndTheLastLine_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("regel");
        // r is the second number drawn. The expected lines fit truncating r × 143 and adding one:
        // 0 → 1, 0.5 × 143 = 71.5 → 72, and 0.99999 × 143 = 142.998… → 143.
        QTest::newRow("r = 0 gives line 1") << 0.0 << 1;
        QTest::newRow("r just below 1 gives line 143") << 0.99999 << 143;
        QTest::newRow("r = 0.5 gives line 72") << 0.5 << 72;
    }
    void drawingReachesTheFirstAndTheLastLine() {
        QFETCH(double, r);
        QFETCH(int, regel);
        // The first number picks the animal, the second the line.
        Opstelling o({0.0, r}, 150);
        QCOMPARE(o.scherm->Regel, regel);
        QCOMPARE(o.scherm->lblWoord->text(), QStringLiteral("woord%1").arg(regel));
        QCOMPARE(o.scherm->lblZin->text(), QStringLiteral("Zin nummer %1 met woord%1.").arg(regel));
        QCOMPARE(o.scherm->txtWoord->text(), QString::number(regel % 10));
    }

    void animalNumberStaysWithinOneToNineteen_data() {
        QTest::addColumn<double>("r");
        QTest::addColumn<int>("beeld");
        // The first number drawn gives the animal. Truncating r × 19 and adding one maps 0 to 1
        // and 0.99999 to 19, so the result is never 0 or 20.
        QTest::newRow("0") << 0.0 << 1;
        QTest::newRow("just below 1") << 0.99999 << 19;
    }
    void animalNumberStaysWithinOneToNineteen() {
        QFETCH(double, r);
        QFETCH(int, beeld);
        Opstelling o({r});
        QCOMPARE(o.scherm->BeeldNr, beeld);
        // Each of the 19 numbers needs a picture that loads.
        QVERIFY(!o.scherm->img01->pixmap().isNull());
    }

    void fieldsSplitAtEveryBarWithoutTrimming_data() {
        QTest::addColumn<QString>("regel");
        QTest::addColumn<QStringList>("velden");
        // The rows show that velden cuts at each bar and keeps blanks, extra fields and empty
        // fields, while a line with no bar stays one field.
        QTest::newRow("plain") << "Ik fiets.|2|fiets" << QStringList{"Ik fiets.", "2", "fiets"};
        QTest::newRow("blanks kept") << " Ik fiets. | 3|fiets " << QStringList{" Ik fiets. ", " 3", "fiets "};
        QTest::newRow("four fields") << "a|1|b|extra" << QStringList{"a", "1", "b", "extra"};
        QTest::newRow("empty fields") << "||" << QStringList{"", "", ""};
        QTest::newRow("no bar") << "alleen een zin" << QStringList{"alleen een zin"};
    }
    void fieldsSplitAtEveryBarWithoutTrimming() {
        QFETCH(QString, regel);
        QFETCH(QStringList, velden);
        QCOMPARE(Zinnenbank::velden(regel), velden);
    }

    void aFourFieldLineShowsItsFirstThreeFields() {
        Opstelling o({0.0, 0.0});
        // A fourth field after the word is accepted and the screen shows fields one to three. The
        // bank is written after the window exists, so the NieuweOefening call that follows reads
        // the new file.
        o.omgeving.schrijfBestand("Data", "zinnen1.txt", QByteArray("Wij lopen.|2|lopen|extra\r\n").repeated(143));
        o.scherm->NieuweOefening();
        QCOMPARE(o.scherm->lblZin->text(), QStringLiteral("Wij lopen."));
        QCOMPARE(o.scherm->lblWoord->text(), QStringLiteral("lopen"));
        QCOMPARE(o.scherm->txtWoord->text(), QStringLiteral("2"));
    }

    void theWordLabelEndsOneHundredTwentyTwipsBeforeTheLastPart() {
        Opstelling o;
        // The words differ greatly in length and the label resizes to each, yet the gap to
        // lblWoord2 must stay 120 twips every time.
        for (const char* woord : {"a", "verpleegster", "allerbelangrijkste"}) {
            o.omgeving.schrijfBestand("Data", "zinnen1.txt",
                                      (QByteArray("Zin met ") + woord + ".|0|" + woord + "\r\n").repeated(143));
            o.scherm->NieuweOefening();
            const int gat = o.scherm->lblWoord2->x() - (o.scherm->lblWoord->x() + o.scherm->lblWoord->width());
            QCOMPARE(gat, Twips::naarPixelsX(120));
        }
    }

    // Built by hand rather than through Opstelling, because the bank has to be removed before the
    // window is constructed and the window reads it while being built.
    void aMissingBankIsReportedOnceByFileInTheLogAndTheScreenStaysUsable() {
        Oefenomgeving omgeving;
        QFile::remove(omgeving.pad("Data", "zinnen1.txt"));
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        Logboekvanger log("taalpit.oefening");
        frmTaalpit scherm({dialogen, geluid, toeval});
        // The pupil reads which sentences cannot be read; the log names the file.
        const auto fouten = std::count_if(dialogen.getoond.begin(), dialogen.getoond.end(),
                                          [](const auto& g) { return g.tekst.contains("korte zinnen"); });
        QCOMPARE(fouten, 1);
        // One message in all: no second box about the same missing file.
        QCOMPARE(dialogen.getoond.size(), 1);
        // The log must name the full path in the platform's separators; the pupil's message leaves
        // the path out.
        QVERIFY2(log.bevat(QDir::toNativeSeparators(omgeving.pad("Data", "zinnen1.txt"))), qPrintable(log.alles()));
        // With no sentence there is nothing to check, so the check button stays disabled and the
        // sentence label stays empty.
        QVERIFY(!scherm.cmdControleer->isEnabled());
        QVERIFY(scherm.lblZin->text().isEmpty());
        // The settings still open and a reset to the long bank works.
        scherm.imgInstellen->click();
        QVERIFY(scherm.fraInstellen2->isVisibleTo(&scherm));
        // opt2 picks the long sentences, and closing the settings with cmdInstellen reloads from
        // that bank.
        scherm.opt2->click();
        scherm.cmdInstellen->click();
        QVERIFY(scherm.cmdControleer->isEnabled());
        QVERIFY(scherm.lblZin->text().startsWith("Lange "));
    }

    void aTeachersBankIsShownAsWritten_data() {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<double>("r");
        QTest::addColumn<QString>("zin");
        // The same sentence is stored in three encodings and with two kinds of line end. Every row
        // must give the same text on screen and raise no message.
        const QByteArray zoe = QStringLiteral("Zo\u00eb fietst naar school.|2|fietst").toUtf8();
        QTest::newRow("UTF-8") << (zoe + "\r\n").repeated(143) << 0.0 << "Zo\u00eb fietst naar school.";
        QTest::newRow("UTF-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF") + (zoe + "\r\n").repeated(143) << 0.0 << "Zo\u00eb fietst naar school.";
        QTest::newRow("Windows-1252") << QByteArray("Zo\xEB fietst naar school.|2|fietst\r\n").repeated(143) << 0.0
                                      << "Zo\u00eb fietst naar school.";
        QTest::newRow("LF line ends") << QByteArray("Ik fiets.|2|fiets\n").repeated(142) + "Jij loopt.|2|loopt\n"
                                      << 0.99999 << "Jij loopt.";
        QByteArray twintig;
        for (int i = 1; i <= 20; ++i)
            twintig += QStringLiteral("Zin %1 hier.|0|Zin\r\n").arg(i).toLatin1();
        QTest::newRow("20 lines: the last is the top of the draw") << twintig << 0.99999 << "Zin 20 hier.";
        QTest::newRow("20 lines: the middle") << twintig << 0.5 << "Zin 11 hier.";
    }
    void aTeachersBankIsShownAsWritten() {
        QFETCH(QByteArray, bank);
        QFETCH(double, r);
        QFETCH(QString, zin);
        // The window first draws from the fixture. The teacher's bank is written after that, the
        // messages from building are dropped, and one number is set for the draw that
        // NieuweOefening makes.
        Opstelling o({0.0, 0.0});
        o.omgeving.schrijfBestand("Data", "zinnen1.txt", bank);
        o.dialogen.getoond.clear();
        o.toeval.reeks = {r};
        o.scherm->NieuweOefening();
        QCOMPARE(o.dialogen.getoond.size(), 0);
        QCOMPARE(o.scherm->lblZin->text(), zin);
        QVERIFY(o.scherm->cmdControleer->isEnabled());
        // The code reads as written: the right choice is right.
        kies(*o.scherm, o.scherm->txtWoord->text().toInt());
        o.scherm->cmdControleer->click();
        QCOMPARE(o.dialogen.getoond.last().titel, QStringLiteral("PRIMA !"));
    }

    void anUnusableLineIsReportedOnceAndAnotherLineIsDrawn_data() {
        QTest::addColumn<QByteArray>("slecht");
        QTest::addColumn<QString>("waarom");
        // The rows show that the code must be a single digit. A blank, a leading zero, a letter,
        // two digits or nothing are each rejected, and so are lines with only two fields or over
        // 300 characters. The third column is what the log gives as the reason.
        QTest::newRow("code with a blank") << QByteArray("Wij lopen.| 2|lopen") << "\" 2\"";
        QTest::newRow("code 02") << QByteArray("Wij lopen.|02|lopen") << "\"02\"";
        QTest::newRow("code x") << QByteArray("Wij lopen.|x|lopen") << "\"x\"";
        QTest::newRow("code 10") << QByteArray("Wij lopen.|10|lopen") << "\"10\"";
        QTest::newRow("code 12") << QByteArray("Wij lopen.|12|lopen") << "\"12\"";
        QTest::newRow("empty code") << QByteArray("Wij lopen.||lopen") << "\"\"";
        QTest::newRow("two fields") << QByteArray("Wij lopen.|2") << "drie delen";
        QTest::newRow("5000 characters") << QByteArray(5000, 'a') + "|2|a"
                                         << "langer dan 300";
    }
    void anUnusableLineIsReportedOnceAndAnotherLineIsDrawn() {
        QFETCH(QByteArray, slecht);
        QFETCH(QString, waarom);
        Opstelling o({0.0, 0.0});
        o.omgeving.schrijfBestand("Data", "zinnen1.txt",
                                  slecht + "\r\n" + QByteArray("Ik fiets.|2|fiets\r\n").repeated(142));
        o.dialogen.getoond.clear();
        // r = 0 draws the bad first line; the next number picks a usable one in its place.
        o.toeval.reeks = {0.0, 0.0, 0.0, 0.0};
        QElapsedTimer klok;
        Logboekvanger log("taalpit.oefening");
        klok.start();
        o.scherm->NieuweOefening();
        // Even the 5000-character line must be rejected within 100 ms.
        QVERIFY2(klok.elapsed() < 100, qPrintable(QString::number(klok.elapsed())));
        QCOMPARE(o.dialogen.getoond.size(), 1);
        const auto& melding = o.dialogen.getoond.first();
        QCOMPARE(melding.pictogram, Dialogen::Pictogram::Fout);
        // The pupil reads what happens; the line, the file and why go to the log.
        QVERIFY2(melding.tekst.startsWith("Er staat een zin in de lijst die niet goed geschreven is.") &&
                     !melding.tekst.contains("zinnen1.txt") && !melding.tekst.contains("Regel"),
                 qPrintable(melding.tekst));
        // Exactly one log entry, holding the line number, the file and the reason that the pupil's
        // box leaves out.
        QCOMPARE(log.berichten().size(), 1);
        const QString regel = log.berichten().first();
        QVERIFY2(regel.contains("Regel 1 ") && regel.contains("zinnen1.txt") && regel.contains(waarom),
                 qPrintable(regel));
        // The pupil goes on with a usable line.
        QCOMPARE(o.scherm->Regel, 2);
        QCOMPARE(o.scherm->lblZin->text(), QStringLiteral("Ik fiets."));
        QVERIFY(o.scherm->cmdControleer->isEnabled());
        // The counter moved from 1 to 2 for this one exercise, although two lines were drawn.
        QCOMPARE(o.scherm->AantalOef, 2);
        // Drawing the same bad line again says nothing more.
        o.scherm->NieuweOefening();
        QCOMPARE(o.dialogen.getoond.size(), 1);
        QCOMPARE(o.scherm->lblZin->text(), QStringLiteral("Ik fiets."));
    }

    void aBankWithoutAnyUsableLineGivesOneMessage() {
        // Every line has only two fields, so no draw can succeed. The draw must end with one
        // message rather than keep retrying.
        Opstelling o({0.0, 0.5});
        o.omgeving.schrijfBestand("Data", "zinnen1.txt", QByteArray("Ik fiets.|2\r\n").repeated(143));
        o.dialogen.getoond.clear();
        o.toeval.reeks = {0.5};
        Logboekvanger log("taalpit.oefening");
        o.scherm->NieuweOefening();
        QCOMPARE(o.dialogen.getoond.size(), 1);
        QCOMPARE(o.dialogen.getoond.first().tekst,
                 QStringLiteral("Taalpit kan geen enkele zin van de korte zinnen lezen.\n\nKies bij INSTELLINGEN een "
                                "andere soort zinnen, of vraag hulp aan je juf of meester."));
        // The log's wording differs from the pupil's text, and the log names the file.
        QVERIFY2(log.bevat("geen enkele bruikbare regel") && log.bevat("zinnen1.txt"), qPrintable(log.alles()));
        QVERIFY(!o.scherm->cmdControleer->isEnabled());
        QVERIFY(o.scherm->lblZin->text().isEmpty());
    }

    void aClickOnTheBackgroundOrTheAnimalClosesTheRollingHelp_data() {
        QTest::addColumn<QString>("waar");
        QTest::newRow("background") << "frmTaalpit";
        QTest::newRow("animal picture") << "img01";
    }
    void aClickOnTheBackgroundOrTheAnimalClosesTheRollingHelp() {
        QFETCH(QString, waar);
        Opstelling o;
        // The cast gives both branches of the conditional the same type, QWidget*.
        QWidget* doel = waar == "img01" ? static_cast<QWidget*>(o.scherm->img01) : o.scherm.get();
        const QString zin = o.scherm->lblZin->text();
        // With no help open, this click must not start a new exercise or change anything.
        QTest::mouseClick(doel, Qt::LeftButton, {}, QPoint(2, 2)); // no help open: nothing happens
        frmHelp::toon();
        QVERIFY(frmHelp::open());
        QTest::mouseClick(doel, Qt::LeftButton, {}, QPoint(2, 2));
        QVERIFY(!frmHelp::open());
        // The click that closes the help leaves the sentence as it was, so it is not taken as an
        // answer.
        QCOMPARE(o.scherm->lblZin->text(), zin);
    }

    void theCounterDoesNotWrapAfter32767Exercises() {
        Opstelling o;
        // 32767 is the largest 16-bit signed value. The counter must go on to 32768 rather than
        // wrap to a negative number.
        o.scherm->AantalOef = 32767;
        o.scherm->NieuweOefening();
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("32768"));
    }

    void aRightAnswerRunsTheWholeCheckCycle() {
        // Line 10 of the short fixture bank has code 0.
        Opstelling o({0.0, 9.5 / 143});
        QCOMPARE(o.scherm->txtWoord->text(), QStringLiteral("0"));
        const int beeldVoor = o.scherm->BeeldNr;
        QString getoondeScore;
        // This runs while the box is shown, so it captures the score as it stands at that moment.
        o.dialogen.bijMelding = [&] { getoondeScore = o.scherm->lblScore->text(); };
        kies(*o.scherm, 0);
        QCOMPARE(o.scherm->txtAntwoord->text(), QStringLiteral("0"));
        o.scherm->cmdControleer->click();

        QCOMPARE(o.geluid.gespeeld.size(), 1);
        QCOMPARE(o.geluid.gespeeld.first(), o.scherm->GeluidGoed);
        const auto& box = o.dialogen.getoond.last();
        QCOMPARE(box.titel, QStringLiteral("PRIMA !"));
        QCOMPARE(box.tekst, QStringLiteral("Je hebt de JUISTE woordsoort gekozen.\r\n\r\n'woord10' is een zelfstandig "
                                           "naamwoord.\r\n\r\nProbeer het volgende woord eens te benoemen."));
        QCOMPARE(box.pictogram, Dialogen::Pictogram::Informatie);
        QCOMPARE(getoondeScore, QStringLiteral("0")); // the score rises only after the box
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("1"));
        QVERIFY(o.scherm->imgControle->isVisibleTo(o.scherm.get()));
        QCOMPARE(o.scherm->imgControle->pixmap().toImage(), o.scherm->imgGoed->pixmap().toImage());
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("2"));
        // The picture moves on one step, with 19 followed by 1.
        QCOMPARE(o.scherm->BeeldNr, beeldVoor % 19 + 1);
        QVERIFY(o.scherm->cmdControleer->isEnabled());
        QVERIFY(o.scherm->txtAntwoord->text().isEmpty());
        for (auto* knop : o.scherm->optKeuze)
            QVERIFY(!knop->isChecked());
        // Without a shown window the application may have no focus widget, so the window's own
        // focus widget is used in that case.
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget() : o.scherm->focusWidget(),
                 o.scherm->cmdControleer);

        // The merge wrote the file and refilled the hidden top-10 list.
        QFile bestand(o.omgeving.scoreBestand());
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        const QByteArray inhoud = bestand.readAll();
        // Anna's record comes first with 1 point, and the file holds ten CRLF lines, one per
        // place.
        QVERIFY(inhoud.startsWith("\"Anna\",1,1\r\n"));
        QCOMPARE(inhoud.count("\r\n"), 10);
        frmScores1* top = TopTienVenster::bestaand();
        QVERIFY(top);
        // The top-10 window is filled even though it is not shown.
        QVERIFY(!top->isVisible());
        QCOMPARE(top->lstScores->count(), 10);
        QVERIFY(top->lstScores->item(0)->text().startsWith("1. Anna"));
    }

    void theVerdictKeepsItsTextAndAddsTheLinesReason_data() {
        QTest::addColumn<int>("keuze");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("eerste");
        // The line has code 2, so choice 5 is wrong and choice 2 is right. In both cases the box
        // text keeps its usual form and the line's fourth field goes into reden.
        QTest::newRow("wrong") << 5 << "OEPS !"
                               << "Je hebt de woordsoort NIET JUIST gekozen.";
        QTest::newRow("right") << 2 << "PRIMA !"
                               << "Je hebt de JUISTE woordsoort gekozen.";
    }
    void theVerdictKeepsItsTextAndAddsTheLinesReason() {
        QFETCH(int, keuze);
        QFETCH(QString, titel);
        QFETCH(QString, eerste);
        Opstelling o({0.0, 0.0});
        o.omgeving.schrijfBestand(
            "Data", "zinnen1.txt",
            QByteArray("Wij spelen vaak.|2|spelen|'spelen' zegt wat we doen: ik speel, wij spelen.\r\n").repeated(143));
        o.scherm->NieuweOefening();
        kies(*o.scherm, keuze);
        o.scherm->cmdControleer->click();
        const auto& box = o.dialogen.getoond.last();
        QCOMPARE(box.titel, titel);
        QCOMPARE(box.tekst,
                 eerste + "\r\n\r\n'spelen' is een werkwoord.\r\n\r\nProbeer het volgende woord eens te benoemen.");
        QCOMPARE(box.reden, QStringLiteral("'spelen' zegt wat we doen: ik speel, wij spelen."));
    }

    void aWrongAnswerAddsWhyTheChosenTypeDoesNotFit_data() {
        QTest::addColumn<QByteArray>("regel");
        QTest::addColumn<int>("keuze");
        QTest::addColumn<bool>("paren");
        QTest::addColumn<QString>("titel");
        QTest::addColumn<QString>("toelichting");

        // 'erg' has code 5, a bijwoord. Choice 1, bijvoeglijk naamwoord, forms a pair with
        // bijwoord in the file below, so its contrast sentence is added. Choice 2, werkwoord, has
        // no pair with it and gets the sentence of its own type.
        const QByteArray metReden = "Het is erg koud.|5|erg|'erg' zegt hoe koud het is.";
        const QByteArray zonderReden = "Het is erg koud.|5|erg";
        QTest::newRow("wrong: the reason, then the pair's sentence")
            << metReden << 1 << true << "OEPS !"
            << "'erg' zegt hoe koud het is.\n\nGeen bijvoeglijk naamwoord: je kunt niet zeggen 'de erge koud'.";
        QTest::newRow("wrong, no pair: the chosen type's own sentence")
            << metReden << 2 << true << "OEPS !"
            << "'erg' zegt hoe koud het is.\n\nGeen werkwoord: 'erg' kun je niet vervoegen.";
        QTest::newRow("right: the reason alone") << metReden << 5 << true << "PRIMA !"
                                                 << "'erg' zegt hoe koud het is.";
        QTest::newRow("wrong on a line without a reason: the sentence alone")
            << zonderReden << 1 << true << "OEPS !"
            << "Geen bijvoeglijk naamwoord: je kunt niet zeggen 'de erge koud'.";
        QTest::newRow("no choice: nothing to contrast") << metReden << -1 << true << "OEPS !"
                                                        << "'erg' zegt hoe koud het is.";
        QTest::newRow("without a pair file: the reason, as before") << metReden << 1 << false << "OEPS !"
                                                                    << "'erg' zegt hoe koud het is.";
    }
    void aWrongAnswerAddsWhyTheChosenTypeDoesNotFit() {
        QFETCH(QByteArray, regel);
        QFETCH(int, keuze);
        QFETCH(bool, paren);
        QFETCH(QString, titel);
        QFETCH(QString, toelichting);
        Opstelling o({0.0, 0.0});
        o.omgeving.schrijfBestand("Data", "zinnen1.txt", (regel + "\r\n").repeated(143));
        // The pair file names a pair, its test and a negation line for the type in the pair, then
        // a single type with its own sentence. {woord} becomes the drawn word, so '{woord}e' reads
        // 'erge'.
        if (paren)
            o.omgeving.schrijfBestand("Data", "verwarringen.txt",
                                      "paar: bijvoeglijk naamwoord + bijwoord\n"
                                      "toets: Zet het woord voor het zelfstandig naamwoord.\n"
                                      "niet bijvoeglijk naamwoord: Geen bijvoeglijk naamwoord: je kunt niet zeggen "
                                      "'de {woord}e koud'.\n"
                                      "soort: werkwoord\n"
                                      "niet: Geen werkwoord: '{woord}' kun je niet vervoegen.\n");
        o.scherm->NieuweOefening();
        // -1 leaves every choice empty and checks at once.
        if (keuze >= 0)
            kies(*o.scherm, keuze);
        o.scherm->cmdControleer->click();
        const auto& box = o.dialogen.getoond.last();
        QCOMPARE(box.titel, titel);
        // The verdict's own text stays exactly as it was.
        QCOMPARE(box.tekst, (titel == u"PRIMA !" ? QStringLiteral("Je hebt de JUISTE woordsoort gekozen.")
                                                 : QStringLiteral("Je hebt de woordsoort NIET JUIST gekozen.")) +
                                QStringLiteral("\r\n\r\n'erg' is een bijwoord.\r\n\r\n"
                                               "Probeer het volgende woord eens te benoemen."));
        // The reason and the contrast sentence are joined by one blank line, and either stands
        // alone where the other is missing.
        QCOMPARE(box.reden, toelichting);
    }

    void meerUitlegShowsTheRightTypeAndTheCycleGoesOnAsWithOk() {
        Opstelling o({0.0, 0.0});
        o.omgeving.schrijfBestand(
            "Data", "zinnen1.txt",
            QByteArray("Wij spelen vaak.|5|vaak|'vaak' zegt hoe vaak we spelen.\r\n").repeated(143));
        o.scherm->NieuweOefening();
        // The dialog double answers "more explanation" for the next verdict box, so the window
        // then opens frmHelp2.
        o.dialogen.meerUitleg = {true};
        QString getoond;
        bool modaal = false;
        // A zero-delay timer runs once the modal explanation's event loop has started. It records
        // the text and closes the window with its own button, so the click below can return; if no
        // modal window opens, modaal stays false.
        QTimer::singleShot(0, [&] {
            auto* uitleg = qobject_cast<frmHelp2*>(QApplication::activeModalWidget());
            modaal = uitleg != nullptr;
            if (uitleg) {
                getoond = uitleg->txtHelp->toPlainText();
                uitleg->cmdEinde->click();
            }
        });
        kies(*o.scherm, 0);
        o.scherm->cmdControleer->click();
        QVERIFY(modaal);
        // The explanation shown is the one for the right type, 5, not for the chosen 0.
        QCOMPARE(getoond, frmHelp2::uitleg(5));
        // Then on as after OK: score, top-10 file, next exercise.
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("0"));
        // Three: 1 after building, 2 after NieuweOefening, 3 after this check.
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("3"));
        QVERIFY(QFile::exists(o.omgeving.scoreBestand()));
        QVERIFY(o.scherm->cmdControleer->isEnabled());
    }

    void aPracticeRoundAsksOnlyItsLinesAndLeavesScoreAndTopTen() {
        Opstelling o({0.0, 0.0});
        kies(*o.scherm, 1); // line 1 of the fixture has code 1: a right answer
        o.scherm->cmdControleer->click();
        QCOMPARE(o.scherm->Score, 1);
        // A snapshot of the score file before the round, or empty if there is none; the round must
        // leave the file unchanged byte for byte.
        const QByteArray topVoor = [&] {
            QFile f(o.omgeving.scoreBestand());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        const int oefVoor = o.scherm->AantalOef;
        // Records every checked answer of the round through the round object's signal.
        QSignalSpy antwoorden(&o.scherm->ronde(), &Oefenronde::antwoordGecontroleerd);
        o.scherm->OefenFouten({7, 3});
        QCOMPARE(o.scherm->Regel, 7);
        QVERIFY(o.scherm->lblHerhaling->isVisibleTo(o.scherm.get()));
        QCOMPARE(o.scherm->lblHerhaling->text(), QStringLiteral("Herhaling: 1 van 2"));
        kies(*o.scherm, 0); // wrong: line 7 comes back later
        o.scherm->cmdControleer->click();
        QCOMPARE(o.scherm->Regel, 3);
        kies(*o.scherm, 3);
        o.scherm->cmdControleer->click();
        QCOMPARE(o.scherm->Regel, 7);
        QCOMPARE(o.scherm->lblHerhaling->text(), QStringLiteral("Herhaling: 2 van 2"));
        kies(*o.scherm, 7);
        o.toeval.reeks = {99.5 / 143};
        const qsizetype meldingen = o.dialogen.getoond.size();
        int regelBijMelding = 0;
        // Records which line is showing while each box is up.
        o.dialogen.bijMelding = [&] { regelBijMelding = o.scherm->Regel; };
        o.scherm->cmdControleer->click();
        // The verdict, then the end of the round in one box, before the drill goes on.
        QCOMPARE(o.dialogen.getoond.size(), meldingen + 2);
        QCOMPARE(o.dialogen.getoond.last().tekst, QStringLiteral("Klaar met oefenen: 2 van 3 goed."));
        QCOMPARE(regelBijMelding, 7);
        // The round is over: a normal draw, the score and the top-10 as they were.
        QCOMPARE(antwoorden.size(), 3);
        for (const auto& a : antwoorden)
            QVERIFY(a.at(0).value<Uitkomst>().oefenen);
        QCOMPARE(o.scherm->Regel, 100);
        QVERIFY(!o.scherm->lblHerhaling->isVisibleTo(o.scherm.get()));
        QCOMPARE(o.scherm->Score, 1);
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("1"));
        // The counter rose by one only, across the three practice answers and the draw that
        // followed.
        QCOMPARE(o.scherm->AantalOef, oefVoor + 1);
        QFile f(o.omgeving.scoreBestand());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), topVoor);
    }

    void aPanelTakesTheKeyboardAndEscapeClosesIt_data() {
        QTest::addColumn<QString>("openen");
        QTest::newRow("music chooser") << "imgMuziek2";
        QTest::newRow("settings") << "imgInstellen";
    }
    void aPanelTakesTheKeyboardAndEscapeClosesIt() {
        QFETCH(QString, openen);
        // The music chooser needs a loaded player; ontlaad at the end releases it.
        laadMuziek();
        Opstelling o({0.0, 0.0});
        o.scherm->show();
        // Keyboard focus works only on an active window, so the test waits until the window is
        // active.
        QVERIFY(QTest::qWaitForWindowActive(o.scherm.get()));
        // Choice 9 is picked and focused, so the test can see whether keys pressed in the panel
        // reach it.
        kies(*o.scherm, 9);
        o.scherm->optKeuze[9]->setFocus();
        o.scherm->findChild<QToolButton*>(openen)->click();
        QWidget* paneel = openen == "imgMuziek2" ? static_cast<QWidget*>(o.scherm->fraMuziek) : o.scherm->fraInstellen3;
        QVERIFY(paneel->isVisible());
        QWidget* focus = QApplication::focusWidget();
        // Focus must sit inside one of the panels, not on a choice.
        QVERIFY(focus && (o.scherm->fraMuziek->isAncestorOf(focus) || o.scherm->fraInstellen2->isAncestorOf(focus) ||
                          o.scherm->fraInstellen3->isAncestorOf(focus)));
        // Arrows and Space work inside the panel only; Tab never reaches the choices.
        for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right, Qt::Key_Space})
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        // For the music chooser the answer must still be 9 after the arrows and Space.
        if (openen == "imgMuziek2")
            QCOMPARE(o.scherm->txtAntwoord->text(), QStringLiteral("9"));
        for (int i = 0; i < 12; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(!o.scherm->fraKeuze->isAncestorOf(QApplication::focusWidget()),
                     qPrintable(QApplication::focusWidget()->objectName()));
        }
        QVERIFY(paneel->isVisible());
        // Focus returns to the panel widget that first had it, so Escape is sent from inside the
        // panel.
        focus->setFocus();
        // Escape closes it as its own button; the keyboard is back on the choices.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!paneel->isVisible());
        // The music picture, disabled while its chooser is open, is enabled again.
        QVERIFY(o.scherm->imgMuziek2->isEnabled());
        QVERIFY(o.scherm->fraKeuze->isAncestorOf(QApplication::focusWidget()));
        // Every choice still takes focus by click after the panel has closed.
        for (auto* knop : o.scherm->optKeuze)
            QVERIFY(knop->focusPolicy() & Qt::ClickFocus);
        frmMuziek::ontlaad();
    }

    void aCloseByTheWindowManagerAsksToCloseAndKeepsTheWindow() {
        Opstelling o({0.0, 0.0});
        o.scherm->show();
        QSignalSpy gevraagd(o.scherm.get(), &frmTaalpit::sluitenGevraagd);
        // close returns false and the window stays. The request arrives as a signal, possibly
        // later, hence the retrying compare.
        QVERIFY(!o.scherm->close());
        QVERIFY(o.scherm->isVisible());
        QTRY_COMPARE(gevraagd.size(), 1);
        // Only after this call does close succeed.
        o.scherm->staSluitenToe();
        QVERIFY(o.scherm->close());
    }

    void aScoreThatCannotBeSavedIsShownAndReportedOnce_data() {
        QTest::addColumn<QString>("soort");
        QTest::newRow("read-only file") << "alleen-lezen";
        QTest::newRow("a folder in its place") << "map";
        QTest::newRow("a full disk") << "vol";
    }
    void aScoreThatCannotBeSavedIsShownAndReportedOnce() {
        QFETCH(QString, soort);
        // Root ignores file permissions, so the read-only row cannot fail when the test runs as
        // root.
        if (soort == "alleen-lezen" && ::geteuid() == 0)
            QSKIP("root writes read-only files");
        Opstelling o({0.0, 0.0});
        const QString pad = o.omgeving.scoreBestand();
        QDir().mkpath(QFileInfo(pad).absolutePath());
        if (soort == "map") {
            // A folder created at the file's path makes opening it as a file fail.
            QDir().mkpath(pad);
        } else {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // An old table with one entry of 5 points, used to see that a failed save keeps it.
            f.write(QByteArray("\"Oud\",5,1\r\n"));
            f.close();
            // The file is left readable by its owner only, with no write permission.
            if (soort == "alleen-lezen")
                f.setPermissions(QFileDevice::ReadOwner);
        }
        const QByteArray voor = [&] {
            QFile f(pad);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        o.dialogen.getoond.clear();
        {
            // No file may grow any more: writes fail as on a full disk.
            std::optional<Schijfgrens> vol;
            // Schijfgrens(0) lasts to the end of the block, and no file may grow while it lives.
            // It is gone before the file is read back below.
            if (soort == "vol")
                vol.emplace(0);
            for (int i = 0; i < 3; ++i) {
                // Each check answers right, since the code field is the number of the right
                // choice.
                kies(*o.scherm, o.scherm->txtWoord->text().toInt());
                o.scherm->cmdControleer->click();
            }
        }
        if (soort != "map") {
            // The old table is kept whole.
            QFile f(pad);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), voor);
        }
        int fouten = 0;
        for (const auto& g : o.dialogen.getoond)
            if (g.pictogram == Dialogen::Pictogram::Fout) {
                ++fouten;
                QVERIFY2(g.tekst.startsWith("De scores kunnen niet bewaard worden in ") &&
                             g.tekst.contains("scores1.dat"),
                         qPrintable(g.tekst));
                if (soort == "alleen-lezen")
                    QVERIFY(g.tekst.endsWith(": alleen-lezen."));
                if (soort == "vol")
                    QVERIFY2(g.tekst.endsWith(": de schijf is vol."), qPrintable(g.tekst));
            }
        // Three failed saves give only one error box.
        QCOMPARE(fouten, 1);
        // The table shows the new score all the same, and the drill went on.
        // (Above the old entry of 5 points where there was one.)
        const QListWidget* lijst = TopTienVenster::bestaand()->lstScores;
        // In the folder case there is no old table, so Anna comes first. Otherwise the old 5-point
        // entry stays first and Anna comes second.
        QVERIFY(lijst->item(0)->text().startsWith(soort == "map" ? "1. Anna" : "1. Oud"));
        QVERIFY(lijst->item(soort == "map" ? 0 : 1)->text().contains("Anna"));
        // Three checks moved the counter from 1 to 4.
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("4"));
        QVERIFY(o.scherm->cmdControleer->isEnabled());
    }

    void aWrongOrMissingChoiceGivesOepsAndKeepsTheScore_data() {
        QTest::addColumn<int>("keuze");
        QTest::newRow("no choice") << -1;
        QTest::newRow("wrong choice") << 5;
    }
    void aWrongOrMissingChoiceGivesOepsAndKeepsTheScore() {
        QFETCH(int, keuze);
        Opstelling o({0.0, 9.5 / 143});
        if (keuze >= 0)
            kies(*o.scherm, keuze);
        o.scherm->cmdControleer->click();
        QCOMPARE(o.geluid.gespeeld.first(), o.scherm->GeluidFout);
        QCOMPARE(o.dialogen.getoond.last().titel, QStringLiteral("OEPS !"));
        QVERIFY(o.dialogen.getoond.last().tekst.startsWith("Je hebt de woordsoort NIET JUIST gekozen.\r\n\r\n"
                                                           "'woord10' is een zelfstandig naamwoord."));
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("0"));
        QCOMPARE(o.scherm->imgControle->pixmap().toImage(), o.scherm->imgFout->pixmap().toImage());
        // A wrong answer still merges: the file exists with ten records.
        QFile bestand(o.omgeving.scoreBestand());
        QVERIFY(bestand.open(QIODevice::ReadOnly));
        // Ten CRLF records, even though the score did not change.
        QCOMPARE(bestand.readAll().count("\r\n"), 10);
    }

    void afterPictureNineteenComesPictureOne() {
        // A single number: 0.99999 × 19 gives picture 19. Checking with no choice still moves the
        // picture on, to 1.
        Opstelling o({0.99999});
        QCOMPARE(o.scherm->BeeldNr, 19);
        o.scherm->cmdControleer->click();
        QCOMPARE(o.scherm->BeeldNr, 1);
    }

    void closingTheSettingsPanelResetsTheDrill() {
        Opstelling o({0.0, 9.5 / 143});
        kies(*o.scherm, 0);
        o.scherm->cmdControleer->click();
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("1"));
        o.scherm->imgInstellen->click();
        QVERIFY(o.scherm->fraInstellen2->isVisibleTo(o.scherm.get()));
        QVERIFY(o.scherm->fraInstellen3->isVisibleTo(o.scherm.get()));
        o.toeval.reeks = {0.5, 0.0};
        o.scherm->cmdInstellen->click();
        QVERIFY(o.scherm->fraInstellen2->isHidden());
        QVERIFY(o.scherm->fraInstellen3->isHidden());
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("0"));
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("1"));
        QVERIFY(o.scherm->imgControle->isHidden());
        QCOMPARE(o.scherm->BeeldNr, 10);
        QCOMPARE(o.scherm->lblWoord->text(), QStringLiteral("woord1"));
    }

    void longSentencesComeFromTheSecondBankAndCountDouble() {
        Opstelling o;
        o.scherm->imgInstellen->click();
        o.scherm->opt2->click();
        o.toeval.reeks = {0.0, 0.99999};
        o.scherm->cmdInstellen->click();
        QCOMPARE(o.scherm->Niveau, 2);
        QCOMPARE(o.scherm->AantalRegels, 118);
        QVERIFY(o.scherm->ZinnenPad.endsWith("zinnen2.txt"));
        QCOMPARE(o.scherm->lblZin->text(), QStringLiteral("Lange Zin nummer 118 met woord118."));
        kies(*o.scherm, 8);
        o.scherm->cmdControleer->click();
        // A right answer on a long sentence adds 2, not 1.
        QCOMPARE(o.scherm->lblScore->text(), QStringLiteral("2"));
        // The settings survive the reset that follows.
        o.scherm->imgInstellen->click();
        // Opening and closing the settings again must keep opt2.
        o.scherm->cmdInstellen->click();
        QVERIFY(o.scherm->opt2->isChecked());
    }

    void withSoundsOffNoSoundIsRequestedButBothAreLoaded() {
        Opstelling o;
        o.scherm->imgInstellen->click();
        // chkGeluid toggles the sounds: off here, and on again below.
        o.scherm->chkGeluid->click();
        o.scherm->cmdInstellen->click();
        QVERIFY(!o.scherm->GeluidGoed.isEmpty());
        o.scherm->cmdControleer->click();
        // With no choice made the check gives OEPS, yet no sound is played.
        QVERIFY(o.geluid.gespeeld.isEmpty());
        QCOMPARE(o.dialogen.getoond.last().titel, QStringLiteral("OEPS !"));
        o.scherm->imgInstellen->click();
        o.scherm->chkGeluid->click();
        o.scherm->cmdInstellen->click();
        o.scherm->cmdControleer->click();
        QCOMPARE(o.geluid.gespeeld.size(), 1);
    }

    void aMissingSoundFileIsSilentAndNotCreated() {
        Opstelling o;
        // The wrong-answer sound is removed; the reset through the settings then reloads the
        // sounds.
        QFile::remove(o.omgeving.pad("Geluid", "fout.wav"));
        o.scherm->imgInstellen->click();
        o.scherm->cmdInstellen->click();
        QVERIFY(o.scherm->GeluidFout.isEmpty());
        o.scherm->cmdControleer->click();
        QCOMPARE(o.dialogen.getoond.last().titel, QStringLiteral("OEPS !"));
        // The missing sound is not written back.
        QVERIFY(!QFile::exists(o.omgeving.pad("Geluid", "fout.wav")));
    }

    void aWholeExerciseCanBeAnsweredWithTheKeyboardAlone() {
        Opstelling o({0.0, 9.5 / 143});
        o.scherm->show();
        QVERIFY(QTest::qWaitForWindowActive(o.scherm.get()));
        auto toets = [&](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        // The first exercise starts at the choices; an arrow moves the choice, Space picks it.
        QCOMPARE(QApplication::focusWidget(), o.scherm->optKeuze[2]);
        toets(Qt::Key_Right);
        toets(Qt::Key_Space);
        const QString gekozen = o.scherm->txtAntwoord->text();
        QVERIFY(!gekozen.isEmpty());
        QVERIFY(o.scherm->optKeuze[gekozen.toInt()]->isChecked());
        // At most five Tabs to reach the check button; the compare below fails if they do not get
        // there.
        for (int i = 0; i < 5 && QApplication::focusWidget() != o.scherm->cmdControleer; ++i)
            toets(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), o.scherm->cmdControleer);
        // Return presses the focused check button, giving one verdict and moving the counter on to
        // 2.
        toets(Qt::Key_Return);
        QCOMPARE(o.dialogen.getoond.size(), 1);
        QVERIFY(o.dialogen.getoond.last().titel == "OEPS !" || o.dialogen.getoond.last().titel == "PRIMA !");
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("2"));
        // The toolbar pictures take the keyboard too: Tab on to the settings picture and press it.
        for (int i = 0; i < 10 && QApplication::focusWidget() != o.scherm->imgInstellen; ++i)
            toets(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), o.scherm->imgInstellen);
        toets(Qt::Key_Space);
        QVERIFY(o.scherm->fraInstellen2->isVisible());
    }

    void theChooserStoresTheTagAndOkPlaysTheStoredTune_data() {
        QTest::addColumn<int>("knop");
        QTest::addColumn<QString>("bestand");
        // Tags differ from button indexes: no pick plays tune 7, button 5 holds tune 3, and button
        // 6 holds tune 6.
        QTest::newRow("no pick plays tune 7") << -1 << "pipeswed.mid";
        QTest::newRow("even dansen ? plays duits.mid") << 0 << "duits.mid";
        QTest::newRow("index 6 is tune 6") << 6 << "singingrain.mid";
        QTest::newRow("index 5 is tune 3") << 5 << "highreel.mid";
    }
    void theChooserStoresTheTagAndOkPlaysTheStoredTune() {
        QFETCH(int, knop);
        QFETCH(QString, bestand);
        Opstelling o;
        SpelerDubbel* speler = laadMuziek();
        o.scherm->imgMuziek2->click();
        QVERIFY(o.scherm->fraMuziek->isVisibleTo(o.scherm.get()));
        QVERIFY(!o.scherm->imgMuziek2->isEnabled());
        if (knop >= 0)
            o.scherm->optMuziek[knop]->click();
        QVERIFY(speler->oproepen.isEmpty()); // picking alone changes nothing that is heard
        o.scherm->cmdMuziekKeuze->click();
        QVERIFY(o.scherm->fraMuziek->isHidden());
        QVERIFY(o.scherm->imgMuziek2->isEnabled());
        // OK pauses the current tune, sets the stored file, sets 20 repeats and plays, in that
        // order.
        QCOMPARE(speler->oproepen, QStringList({"pauzeer", "zetBestand " + bestand, "zetHerhalingen 20", "speel"}));
        frmMuziek::ontlaad();
    }

    void theMusicPictureSwitchesTheMusicOffAndOn() {
        Opstelling o;
        SpelerDubbel* speler = laadMuziek();
        // Status 2 makes the first click pause. Each later click follows the status that the
        // previous call left.
        speler->status = 2;
        o.scherm->imgMuziek->click();
        o.scherm->imgMuziek->click();
        o.scherm->imgMuziek->click();
        QCOMPARE(speler->oproepen, QStringList({"pauzeer", "speel", "pauzeer"}));
        frmMuziek::ontlaad();
    }

    void everyControlAPupilUsesHasAnAccessibleName() {
        Opstelling o;
        // Each tool button's accessible name equals its tooltip, and each choice's equals its
        // caption, so a screen reader says what the pupil sees.
        for (auto* knop : o.scherm->findChildren<QToolButton*>())
            QCOMPARE(knop->accessibleName(), knop->toolTip());
        for (auto* knop : o.scherm->optKeuze)
            QCOMPARE(knop->accessibleName(), knop->text());
        QCOMPARE(o.scherm->imgInfo->toolTip(), QStringLiteral("Over MELDAK"));
        QCOMPARE(o.scherm->imgSluiten->toolTip(), QStringLiteral("AFSLUITEN"));
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with init before and
// cleanup after each one.
QTEST_MAIN(TestOefening)
#include "tst_oefening.moc"
