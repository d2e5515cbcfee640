/*
 * Drives the pupil's results window and the teacher's overview through their widgets, against a
 * result store filled with a fixed set of answers for three pupils. Each test function gets a
 * fresh temporary directory and store from init, and cleanup deletes both, so no test sees
 * another's answers or files. Pupil windows get a session start ten minutes before a fixed noon,
 * and teacher windows get that noon as their clock. Every expected count, percentage, mix-up and
 * sort order follows from the answers laid down in vul. Modal windows opened by a click are
 * inspected through inModaal, and VasteBron replaces the store where counts must be large or
 * reading must fail.
 */
#include "help/frmHelp2.h"
#include "platform/Inhoud.h"
#include "platform/Opmaak.h"
#include "platform/Toetsenbord.h"
#include "results/ResultatenOpslag.h"
#include "results/frmLeerkracht.h"
#include "results/frmResultaten.h"
#include "support/DialogenDubbel.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// A Wednesday noon, local time; the session began ten minutes before.
const QDateTime kNu(QDate(2024, 3, 6), QTime(12, 0));
// Answers after this moment count as this session; Daan's, an hour before noon, are today but fall
// before it.
const QDateTime kSessie = kNu.addSecs(-600);

// Answers of three pupils: Sanne yesterday and in this session, Daan today, Noor last week.
void vul(ResultatenOpslag& opslag) {
    // Serves twice: its old value is added as seconds so no two answers share a time, and its
    // incremented value gives each answer a unique 1-based line number.
    int regel = 0;
    const auto zet = [&](const QString& naam, int gevraagd, int gekozen, const QDateTime& tijd, int niveau = 1) {
        Antwoord a;
        a.naam = naam;
        // Stored in UTC; for example, the third answer gets +2 s and regel 3.
        a.tijd = tijd.toUTC().addSecs(regel);
        a.niveau = niveau;
        a.bank = niveau == 1 ? QStringLiteral("zinnen1.txt") : QStringLiteral("zinnen2.txt");
        a.regel = ++regel;
        a.woord = QStringLiteral("woord");
        a.gevraagd = gevraagd;
        a.gekozen = gekozen;
        // Right exactly when the chosen type equals the asked type, so a chosen -1 always counts
        // as wrong.
        a.goed = gevraagd == gekozen;
        QVERIFY(opslag.bewaar(a));
    };
    const QDateTime gisteren = kNu.addDays(-1);
    // Sanne's nouns yesterday: 3 of 4 right; with the session's 1 of 2 this gives "4 van 6 goed"
    // over all sessions.
    for (int i = 0; i < 4; ++i)
        zet(QStringLiteral("Sanne"), 0, i < 3 ? 0 : 2, gisteren);
    zet(QStringLiteral("Sanne"), 1, 1, gisteren);
    // Five adjectives answered as type 5 make her most frequent mix-up, expected first in the list
    // with count 5.
    for (int i = 0; i < 5; ++i)
        zet(QStringLiteral("Sanne"), 1, 5, gisteren);
    // Three times, so this becomes the second mix-up.
    for (int i = 0; i < 3; ++i)
        zet(QStringLiteral("Sanne"), 5, 0, gisteren);
    // The two verbs answered as 0 differ only in level, so they are expected to merge into one
    // mix-up of count 2 and "0 van 2 goed". The single noun answered as 2 ranks below the three
    // shown.
    zet(QStringLiteral("Sanne"), 2, 0, gisteren);
    zet(QStringLiteral("Sanne"), 2, 0, gisteren, 2);
    // This session.
    zet(QStringLiteral("Sanne"), 0, 0, kNu.addSecs(-300));
    zet(QStringLiteral("Sanne"), 0, -1, kNu.addSecs(-240));
    zet(QStringLiteral("Sanne"), 1, 1, kNu.addSecs(-180));

    // Daan answers only right, so he has no mix-ups and nothing to practise.
    zet(QStringLiteral("Daan"), 0, 0, kNu.addSecs(-3600));
    zet(QStringLiteral("Daan"), 0, 0, kNu.addSecs(-3500));
    // Written in lower case on purpose; ten days back lies outside today and this week. Gives 1 of
    // 4 right at level 1, with three nouns taken for type 1.
    for (int i = 0; i < 4; ++i)
        zet(QStringLiteral("noor"), 0, i == 0 ? 0 : 1, kNu.addDays(-10));
}

// Pixels of a colour along the middle of a bar.
int gevuld(const QImage& beeld, const QRect& staaf, const QColor& kleur) {
    // Samples only the row through the bar's vertical centre, so the count is the filled length in
    // pixels.
    int n = 0;
    const int y = staaf.center().y();
    for (int x = staaf.left(); x <= staaf.right(); ++x) {
        const QColor c = beeld.pixelColor(x, y);
        // A tolerance of 40 per channel lets pixels close to the colour still count.
        if (std::abs(c.red() - kleur.red()) < 40 && std::abs(c.green() - kleur.green()) < 40 &&
            std::abs(c.blue() - kleur.blue()) < 40)
            ++n;
    }
    // For example, a bar 200 px wide filled half in the colour gives about 100.
    return n;
}

// A source with fixed counts for every pupil, readable or not.
class VasteBron : public ResultatenBron {
public:
    // When false, isOpen reports it and perSoort returns empty counts, as an unreadable store
    // would.
    bool open = true;
    // Each entry is {answers, right}: {4, 3} reads as "3 van 4 goed".
    PerSoort soorten{};
    bool isOpen() const override { return open; }
    QString waar() const override { return QStringLiteral("vast"); }
    PerSoort perSoort(const QString&, const QDateTime& = QDateTime()) const override {
        return open ? soorten : PerSoort{};
    }
    QList<Verwisseling> verwisselingen(const QString&, int = 3) const override { return {}; }
    QList<Regel> foutRegels(const QString&, int) const override { return {}; }
    QList<Leerling> overzicht(const QDateTime& = QDateTime()) const override { return {}; }
    QList<Antwoord> antwoorden(const QDateTime& = QDateTime()) const override { return {}; }
};

// Runs `doe` on the modal window that `open` opens, then closes it.
template <typename Venster> bool inModaal(const std::function<void()>& open, const std::function<void(Venster*)>& doe) {
    bool gezien = false;
    // Queued before open() is called, because open() blocks in the modal's own event loop; the
    // zero-delay callback runs inside that loop.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* venster = qobject_cast<Venster*>(QApplication::activeModalWidget());
        if (venster) {
            gezien = true;
            doe(venster);
        }
        // Rejecting whatever dialog is active, even one of another type, lets open() return.
        // gezien then stays false.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(QDialog::Rejected);
    });
    open();
    return gezien;
}

} // namespace

// Tests the pupil's and the teacher's results windows in turn, each test function on a freshly
// filled store.
class TestResultatenVensters : public QObject {
    Q_OBJECT

    QTemporaryDir* m_map = nullptr;
    // Owned here, and rebuilt for each test function by init.
    ResultatenOpslag* m_opslag = nullptr;

private Q_SLOTS:
    // Qt's test mode sends standard locations to test directories, so the user's real files stay
    // untouched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        m_map = new QTemporaryDir;
        QVERIFY(m_map->isValid());
        // The store keeps its data under the temporary directory, which disappears in cleanup.
        m_opslag = new ResultatenOpslag(m_map->path());
        vul(*m_opslag);
    }

    void cleanup() {
        // The store goes before the directory it lives in.
        delete m_opslag;
        delete m_map;
    }

    // deel is the expected share right, with -1 where the text is "nog niet".
    void theBarsShowTheShareRightAndTheNumbers_data() {
        QTest::addColumn<int>("soort");
        QTest::addColumn<bool>("sessie");
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<double>("deel");

        QTest::newRow("nouns this session: half right") << 0 << true << "1 van 2 goed" << 0.5;
        QTest::newRow("nouns all sessions") << 0 << false << "4 van 6 goed" << 4.0 / 6;
        QTest::newRow("adjectives this session: all right") << 1 << true << "1 van 1 goed" << 1.0;
        QTest::newRow("adjectives all sessions") << 1 << false << "2 van 7 goed" << 2.0 / 7;
        // The level 2 verb counts in with the level 1 one.
        QTest::newRow("verbs, none right, at two levels") << 2 << false << "0 van 2 goed" << 0.0;
        // Sanne answered no verbs after kSessie.
        QTest::newRow("verbs not yet this session") << 2 << true << "nog niet" << -1.0;
        // No pupil was ever asked type 3.
        QTest::newRow("articles never asked") << 3 << false << "nog niet" << -1.0;
    }
    void theBarsShowTheShareRightAndTheNumbers() {
        QFETCH(int, soort);
        QFETCH(bool, sessie);
        QFETCH(QString, tekst);
        QFETCH(double, deel);

        // Arguments: source, pupil, session start, level.
        frmResultaten w(*m_opslag, QStringLiteral("Sanne"), kSessie, 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Mijn resultaten"));
        QCOMPARE(w.picGrafiek->tekst(soort, sessie), tekst);
        QCOMPARE(w.picGrafiek->deel(soort, sessie), deel);

        // The filled part of the bar is as long as the share right.
        const QRect staaf = w.picGrafiek->staaf(soort, sessie);
        // A wide enough bar keeps the 3-pixel tolerance below a few percent of the share.
        QVERIFY(staaf.width() > 60);
        const QImage beeld = w.picGrafiek->grab().toImage();
        const int pixels = gevuld(beeld, staaf, ResultatenGrafiek::kleur(sessie));
        // For example, 2/7 of a 210 px bar expects 60 px. Both "nog niet" (-1) and 0 right expect
        // no fill.
        const int verwacht = deel > 0 ? qRound(deel * staaf.width()) : 0;
        QVERIFY2(std::abs(pixels - verwacht) <= 3, qPrintable(QStringLiteral("%1 of %2").arg(pixels).arg(verwacht)));
    }

    void theMixUpsMadeMostAreSentencesWithAnExplanation_data() {
        QTest::addColumn<int>("regel");
        QTest::addColumn<QString>("zin");
        QTest::addColumn<int>("uitleg");

        // Each expected explanation is the one for the mix-up's asked type: 1, 5 and 2.
        QTest::newRow("first") << 0 << "Je koos 5 keer bijwoord, maar het was een bijvoeglijk naamwoord." << 1;
        QTest::newRow("second") << 1 << "Je koos 3 keer zelfstandig naamwoord, maar het was een bijwoord." << 5;
        QTest::newRow("third") << 2 << "Je koos 2 keer zelfstandig naamwoord, maar het was een werkwoord." << 2;
    }
    void theMixUpsMadeMostAreSentencesWithAnExplanation() {
        QFETCH(int, regel);
        QFETCH(QString, zin);
        QFETCH(int, uitleg);

        frmResultaten w(*m_opslag, QStringLiteral("Sanne"), kSessie, 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblVerwisseling[regel]->text(), zin);
        QVERIFY(w.cmdUitleg[regel]->isVisible());

        QString getoond;
        // The click opens a modal help window; inModaal reads its text and then closes it.
        const bool geopend = inModaal<frmHelp2>([&] { QTest::mouseClick(w.cmdUitleg[regel], Qt::LeftButton); },
                                                [&](frmHelp2* h) { getoond = h->txtHelp->toPlainText(); });
        QVERIFY(geopend);
        QVERIFY(!getoond.isEmpty());
        QCOMPARE(getoond, frmHelp2::uitleg(uitleg));
        // Closing the help leaves the results window open.
        QVERIFY(w.isVisible());
    }

    void underEachMixUpStandsTheTestThatTellsItsTypesApart() {
        QTemporaryDir wortel;
        QVERIFY(QDir(wortel.path()).mkpath(QStringLiteral("Data")));
        QFile f(wortel.filePath(QStringLiteral("Data/verwarringen.txt")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A "paar" line names two types that are taken for each other, and the lines after it hold
        // its test and an optional short form. A "soort" line gives one type's own test.
        f.write("paar: bijvoeglijk naamwoord + bijwoord\n"
                "toets: Zet het woord voor het zelfstandig naamwoord; lukt dat, dan ...\n"
                "kort: Past het voor het zelfstandig naamwoord?\n"
                "paar: werkwoord + zelfstandig naamwoord\n"
                "toets: Kun je er de, het of een bij zetten?\n"
                "soort: bijwoord\n"
                "toets: Een bijwoord zegt iets over een ander woord.\n");
        f.close();
        // The root only holds while the window is built, so the file is read during construction;
        // clearing it keeps later tests on the default root.
        Inhoud::zetWortel(wortel.path());
        frmResultaten w(*m_opslag, QStringLiteral("Sanne"), kSessie, 1);
        Inhoud::zetWortel(QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Adjective/adverb and verb/noun are pairs; a noun chosen for an adverb is not, so the
        // adverb's own test stands there. The short test comes first, else the test itself.
        const QStringList toetsen{QStringLiteral("Toets: Past het voor het zelfstandig naamwoord?"),
                                  QStringLiteral("Toets: Een bijwoord zegt iets over een ander woord."),
                                  QStringLiteral("Toets: Kun je er de, het of een bij zetten?")};
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(w.lblToets[i]->text(), toetsen.at(i));
            QVERIFY(w.lblToets[i]->isVisible());
            // Each test line sits below its own mix-up and above the next one.
            QVERIFY(w.lblToets[i]->geometry().top() >= w.lblVerwisseling[i]->geometry().bottom());
            if (i < 2)
                QVERIFY(w.lblToets[i]->geometry().bottom() <= w.lblVerwisseling[i + 1]->geometry().top());
        }
    }

    void withoutAPairFileTheMixUpsStandAlone() {
        QTemporaryDir leeg;
        // An empty root has no Data/verwarringen.txt to read.
        Inhoud::zetWortel(leeg.path());
        frmResultaten w(*m_opslag, QStringLiteral("Sanne"), kSessie, 1);
        Inhoud::zetWortel(QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 3; ++i) {
            QVERIFY(w.lblVerwisseling[i]->isVisible());
            QVERIFY(!w.lblToets[i]->isVisible());
        }
    }

    void withoutMixUpsThePupilIsPraised() {
        frmResultaten w(*m_opslag, QStringLiteral("Daan"), kSessie, 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Daan never chose a wrong type, so the first line praises him instead.
        QVERIFY(w.verwisselingen().isEmpty());
        QVERIFY(w.lblVerwisseling[0]->isVisible());
        QVERIFY(w.lblVerwisseling[0]->text().contains(QStringLiteral("Goed zo")));
        for (QPushButton* k : w.cmdUitleg)
            QVERIFY(!k->isVisible());
    }

    void practiseMyMistakesIsOfferedOnlyWithWrongLines_data() {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<bool>("aan");

        // Sanne has level 1 wrong answers both yesterday and in this session.
        QTest::newRow("Sanne has wrong lines at level 1") << "Sanne" << 1 << true;
        QTest::newRow("Daan answered everything right") << "Daan" << 1 << false;
        // noor's wrong answers exist, but only at level 1, not the window's level 2.
        QTest::newRow("Noor's wrong lines are at level 1, not 2") << "noor" << 2 << false;
    }
    void practiseMyMistakesIsOfferedOnlyWithWrongLines() {
        QFETCH(QString, naam);
        QFETCH(int, niveau);
        QFETCH(bool, aan);

        frmResultaten w(*m_opslag, naam, kSessie, niveau);
        QSignalSpy oefenen(&w, &frmResultaten::oefenFoutenGevraagd);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.cmdOefenen->text(), QStringLiteral("Oefen mijn fouten"));
        QCOMPARE(w.cmdOefenen->isEnabled(), aan);
        // Clicked even when disabled; then no signal may arrive and the window must stay.
        QTest::mouseClick(w.cmdOefenen, Qt::LeftButton);
        QCOMPARE(oefenen.count(), aan ? 1 : 0);
        // The window closes exactly when a round is asked for.
        QCOMPARE(w.isVisible(), !aan);
    }

    // Return presses the focused button (as the program sets it up); with none focused, the
    // default "Sluiten" closes the window without a practice round.
    void returnPressesTheFocusedButton_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("rondes");
        QTest::newRow("on Oefen mijn fouten: the round starts") << "cmdOefenen" << 1;
        QTest::newRow("on Sluiten: closes") << "cmdSluiten" << 0;
        QTest::newRow("on no button: the default closes") << "" << 0;
    }
    void returnPressesTheFocusedButton() {
        QFETCH(QString, focus);
        QFETCH(int, rondes);
        // Set up before the window is built, as the program does.
        Toetsenbord::returnDruktFocusKnop();
        frmResultaten w(*m_opslag, QStringLiteral("Sanne"), kSessie, 1);
        QSignalSpy oefenen(&w, &frmResultaten::oefenFoutenGevraagd);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QWidget* doel = focus.isEmpty() ? static_cast<QWidget*>(&w) : w.findChild<QPushButton*>(focus);
        QVERIFY(doel);
        // With no button able to take focus, the window itself keeps it, and Return falls to the
        // default button.
        if (focus.isEmpty()) {
            for (QPushButton* k : w.findChildren<QPushButton*>())
                k->setFocusPolicy(Qt::NoFocus);
            w.setFocus();
        } else {
            doel->setFocus();
            QTRY_VERIFY(doel->hasFocus());
        }
        QTest::keyClick(doel, Qt::Key_Return);
        QCOMPARE(oefenen.count(), rondes);
        // In every case, Return ends with the window closed.
        QVERIFY(!w.isVisible());
    }

    void sluitenAndEscapeClose_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Sluiten") << false;
        QTest::newRow("Escape") << true;
    }
    void sluitenAndEscapeClose() {
        QFETCH(bool, escape);
        frmResultaten w(*m_opslag, QStringLiteral("Sanne"), kSessie, 1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (escape)
            QTest::keyClick(&w, Qt::Key_Escape);
        else
            QTest::mouseClick(w.cmdSluiten, Qt::LeftButton);
        QVERIFY(!w.isVisible());
    }

    void myResultsFitAScreenOf800By600() {
        // With the shipped tests under the three mix-ups.
        Inhoud::zetWortel(QStringLiteral(TAALPIT_BRONMAP "/data"));
        frmResultaten w(*m_opslag, QStringLiteral("Sanne"), kSessie, 1);
        Inhoud::zetWortel(QString());
        for (QLabel* l : w.lblToets)
            QVERIFY(!l->text().isEmpty());
        // Room for a title bar and a panel.
        QVERIFY2(w.sizeHint().width() <= 800 && w.sizeHint().height() <= 540,
                 qPrintable(QStringLiteral("%1 x %2").arg(w.sizeHint().width()).arg(w.sizeHint().height())));
        w.resize(w.sizeHint());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Every bar and its text lie inside the chart, the second column right of the first's text.
        for (int s = 0; s < 10; ++s) {
            const QRect eerste = w.picGrafiek->staaf(s, true), tweede = w.picGrafiek->staaf(s, false);
            // The widest text two-digit counts can give.
            const int tekst = QFontMetrics(Opmaak::arial(11, true)).horizontalAdvance(QStringLiteral("88 van 88 goed"));
            QVERIFY(eerste.right() + tekst < tweede.left());
            QVERIFY(tweede.right() + tekst < w.picGrafiek->width());
        }
        for (QLabel* l : w.lblVerwisseling)
            if (l->isVisible())
                QVERIFY(l->geometry().right() < w.cmdUitleg[0]->geometry().left());
    }

    void largeCountsAreShownWhole_data() {
        QTest::addColumn<int>("goed");
        QTest::addColumn<int>("antwoorden");
        QTest::newRow("four digits") << 1769 << 2415;
        QTest::newRow("five digits") << 17690 << 24150;
    }
    void largeCountsAreShownWhole() {
        QFETCH(int, goed);
        QFETCH(int, antwoorden);
        VasteBron bron;
        // Every type gets the same counts, so every bar must show the same text.
        for (auto& t : bron.soorten)
            t = {antwoorden, goed};
        frmResultaten w(bron, QStringLiteral("Sanne"), kSessie, 1);
        w.resize(w.sizeHint());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QString tekst = QStringLiteral("%1 van %2 goed").arg(goed).arg(antwoorden);
        const QFontMetrics maat(Opmaak::arial(11, true));
        for (int s = 0; s < 10; ++s)
            for (bool sessie : {true, false}) {
                QCOMPARE(w.picGrafiek->tekst(s, sessie), tekst);
                // The text has its whole width after the bar, inside the chart, before the next bar.
                const QRect vak = w.picGrafiek->tekstVak(s, sessie);
                // The text box must fit the whole text, not a cut or elided form.
                QVERIFY2(vak.width() >= maat.horizontalAdvance(tekst),
                         qPrintable(QStringLiteral("%1 < %2").arg(vak.width()).arg(maat.horizontalAdvance(tekst))));
                QVERIFY(w.picGrafiek->rect().contains(vak));
                // Only the session column's text must end before the all-sessions bar beside it.
                if (sessie)
                    QVERIFY(vak.right() < w.picGrafiek->staaf(s, false).left());
            }
    }

    void resultsThatCannotBeReadAreNotShownAsEmpty() {
        VasteBron bron;
        bron.open = false;
        frmResultaten w(bron, QStringLiteral("Sanne"), kSessie, 1);
        // The given reason is appended to a fixed sentence saying the results cannot be read.
        w.zetMelding(QStringLiteral("Dat komt doordat de computer vol is."));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.lblMelding->isVisible());
        QCOMPARE(w.lblMelding->text(),
                 QStringLiteral("Je resultaten kunnen nu niet gelezen worden. Dat komt doordat de computer vol is."));
        // No bars of "nog niet", no praise, nothing to practise.
        QVERIFY(!w.picGrafiek->isVisible());
        QVERIFY(!w.lblVerwisselKop->isVisible());
        for (QLabel* l : w.lblVerwisseling)
            QVERIFY(!l->isVisible());
        for (QLabel* l : w.lblToets)
            QVERIFY(!l->isVisible());
        // Disabled as well, so no practice round can start from nothing.
        QVERIFY(!w.cmdOefenen->isEnabled());
        // Readable again: the window shows the results and no message.
        bron.open = true;
        // These counts change after construction, so the expected "3 van 4 goed" shows that
        // clearing the message rereads the source.
        bron.soorten[0] = {4, 3};
        w.zetMelding(QString());
        QVERIFY(!w.lblMelding->isVisible());
        QVERIFY(w.picGrafiek->isVisible());
        QCOMPARE(w.picGrafiek->tekst(0, false), QStringLiteral("3 van 4 goed"));
    }

    // periode is the combo index: 0 today, 1 this week, 2 all.
    void theTeachersTableHasAPupilPerRowAndATypePerColumn_data() {
        QTest::addColumn<int>("periode");
        QTest::addColumn<QStringList>("namen");
        QTest::addColumn<QStringList>("sanne");

        // Sanne: nouns, adjectives, verbs, ... and all types together.
        QTest::newRow("alles") << 2 << QStringList{"Daan", "noor", "Sanne"}
                               << QStringList{"67% (6)", "29% (7)", "0% (2)", "-", "-", "0% (3)", "33% (18)"};
        // Yesterday, a Tuesday, lies in the same week as Wednesday; noor's answers from ten days
        // back drop out.
        QTest::newRow("deze week") << 1 << QStringList{"Daan", "Sanne"}
                                   << QStringList{"67% (6)", "29% (7)", "0% (2)", "-", "-", "0% (3)", "33% (18)"};
        // Only Sanne's session answers and Daan's are from today: nouns 1 of 2, adjectives 1 of 1,
        // 2 of 3 together.
        QTest::newRow("vandaag") << 0 << QStringList{"Daan", "Sanne"}
                                 << QStringList{"50% (2)", "100% (1)", "-", "-", "-", "-", "67% (3)"};
    }
    void theTeachersTableHasAPupilPerRowAndATypePerColumn() {
        QFETCH(int, periode);
        QFETCH(QStringList, namen);
        QFETCH(QStringList, sanne);

        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        // The clock fixes "now", so today and this week are counted from the fixed noon.
        w.zetKlok([] { return kNu; });
        QCOMPARE(w.windowTitle(), QStringLiteral("Overzicht voor de leerkracht"));
        QCOMPARE(w.cboPeriode->count(), 3);
        w.cboPeriode->setCurrentIndex(periode);
        // Column 0 holds the name, columns 1 to 10 hold the types (checked by the tooltips at both
        // ends), and one more holds all types together.
        QCOMPARE(w.tblOverzicht->columnCount(), 12);
        QCOMPARE(w.tblOverzicht->horizontalHeaderItem(1)->toolTip(), QStringLiteral("zelfstandig naamwoord"));
        QCOMPARE(w.tblOverzicht->horizontalHeaderItem(10)->toolTip(), QStringLiteral("tussenwerpsel"));

        QStringList rijen;
        int rijSanne = -1;
        for (int r = 0; r < w.tblOverzicht->rowCount(); ++r) {
            rijen << w.tblOverzicht->item(r, 0)->text();
            if (rijen.last() == u"Sanne")
                rijSanne = r;
        }
        // noor sits between Daan and Sanne, so names are expected to sort without regard to case.
        QCOMPARE(rijen, namen);
        QStringList cellen;
        // Columns 1 to 6 hold types 0 to 5, followed by the together column.
        for (int k : {1, 2, 3, 4, 5, 6, frmLeerkracht::kolomSamen})
            cellen << w.tblOverzicht->item(rijSanne, k)->text();
        QCOMPARE(cellen, sanne);
    }

    void theTeacherSortsByAColumnHeading() {
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QHeaderView* kop = w.tblOverzicht->horizontalHeader();
        // Clicks the middle of a section, in the header viewport's coordinates.
        const auto klikKop = [&](int kolom) {
            QTest::mouseClick(
                kop->viewport(), Qt::LeftButton, {},
                QPoint(kop->sectionViewportPosition(kolom) + kop->sectionSize(kolom) / 2, kop->height() / 2));
        };
        const auto namen = [&] {
            QStringList uit;
            for (int r = 0; r < w.tblOverzicht->rowCount(); ++r)
                uit << w.tblOverzicht->item(r, 0)->text();
            return uit;
        };
        // Nouns right: Noor 1 of 4, Sanne 4 of 6, Daan 2 of 2.
        klikKop(1);
        // Ascending by share right: 25 %, 67 %, 100 %.
        QCOMPARE(namen(), (QStringList{"noor", "Sanne", "Daan"}));
        klikKop(1);
        QCOMPARE(namen(), (QStringList{"Daan", "Sanne", "noor"}));
        // Adjectives: only Sanne answered them; pupils without answers come first going up.
        klikKop(2);
        QCOMPARE(namen().last(), QStringLiteral("Sanne"));
        // Sorting by name ignores case here too.
        klikKop(0);
        QCOMPARE(namen(), (QStringList{"Daan", "noor", "Sanne"}));
    }

    void theTableIsSavedAsCsvWhereTheTeacherChooses() {
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        QString voorstel;
        const QString pad = m_map->path() + QStringLiteral("/klas.csv");
        // Records the proposed name and answers with pad in place of a file dialog.
        w.zetBestandKiezer([&](QWidget*, const QString& v) {
            voorstel = v;
            return pad;
        });
        QTest::mouseClick(w.cmdCsv, Qt::LeftButton);
        // The proposal is named after the clock's day in year-month-day form.
        QVERIFY(voorstel.endsWith(QStringLiteral("/taalpit-resultaten-2024-03-06.csv")));
        QFile csv(pad);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> regels = csv.readAll().split('\n');
        QCOMPARE(regels.size(), 5); // heading, three pupils, nothing after the last line end
        QVERIFY(
            regels[0].startsWith("\xEF\xBB\xBFleerling;zelfstandig naamwoord % goed;zelfstandig naamwoord aantal;"));
        // Sanne is row 3, after the heading, Daan and noor. Shares have a decimal comma and one
        // decimal; a type never asked leaves its share empty with count 0.
        QVERIFY2(regels[3].startsWith("Sanne;66,7;6;28,6;7;0,0;2;;0;;0;0,0;3;"), regels[3].constData());
        // Lines end in CR LF, so splitting on '\n' leaves a trailing '\r'.
        QVERIFY(regels[3].endsWith("\r"));
        // Success shows in the window's message line, not in a dialog.
        QVERIFY(dialogen.getoond.isEmpty());
        QVERIFY(w.lblMelding->text().contains(QStringLiteral("klas.csv")));

        // A place that cannot be written: the teacher is told, nothing else happens.
        const QString fout = m_map->path() + QStringLiteral("/bestaat-niet/klas.csv");
        w.zetBestandKiezer([&](QWidget*, const QString&) { return fout; });
        QTest::mouseClick(w.cmdCsv, Qt::LeftButton);
        // Exactly one error dialog, naming the path; no file is left behind.
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond[0].pictogram, Dialogen::Pictogram::Fout);
        QVERIFY(dialogen.getoond[0].tekst.contains(fout));
        QVERIFY(!QFile::exists(fout));
    }

    void doubleClickingAPupilOpensHerResults() {
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        // This week, so the pupil window opened from here counts this week.
        w.cboPeriode->setCurrentIndex(1);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int rij = -1;
        for (int r = 0; r < w.tblOverzicht->rowCount(); ++r)
            if (w.tblOverzicht->item(r, 0)->text() == u"Sanne")
                rij = r;
        QVERIFY(rij >= 0);

        QString naam, kop, tekst;
        bool oefenKnop = true;

        // A cell in column 3 of Sanne's row, not her name cell.
        const QRect cel = w.tblOverzicht->visualItemRect(w.tblOverzicht->item(rij, 3));
        // The first click of a double click, as a mouse sends it.
        QTest::mouseClick(w.tblOverzicht->viewport(), Qt::LeftButton, {}, cel.center());
        const bool geopend = inModaal<frmResultaten>(
            [&] { QTest::mouseDClick(w.tblOverzicht->viewport(), Qt::LeftButton, {}, cel.center()); },
            [&](frmResultaten* r) {
                naam = r->naam();
                kop = r->picGrafiek->sessieKop();
                tekst = r->picGrafiek->tekst(0, true);
                oefenKnop = r->cmdOefenen->isVisible();
            });
        QVERIFY(geopend);
        QCOMPARE(naam, QStringLiteral("Sanne"));
        // The first bars count the period chosen in the overview.
        QCOMPARE(kop, QStringLiteral("deze week"));
        // Sanne's nouns this week: 4 of 6, the session's answers included.
        QCOMPARE(tekst, QStringLiteral("4 van 6 goed"));
        // A window opened by the teacher offers no practice round.
        QVERIFY(!oefenKnop);
    }
};

// Creates the QApplication the widget tests need and runs every private slot.
QTEST_MAIN(TestResultatenVensters)
#include "tst_resultatenvensters.moc"
