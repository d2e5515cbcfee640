// The teacher's overview and "Mijn resultaten" at the layout factors of small and large screens,
// the selected pupil's wrong sentences and weeks, the kinds of answers, the reports from the
// overview, "Laat oefenen" and "Vergeet leerling".
#include "platform/Opmaak.h"
#include "platform/Twips.h"
#include "results/KlasInstellingen.h"
#include "results/LeerlingPaneel.h"
#include "results/ResultatenOpslag.h"
#include "results/frmLaatOefenen.h"
#include "results/frmLeerkracht.h"
#include "results/frmResultaten.h"
#include "support/DialogenDubbel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace {

// Every frmLeerkracht gets this fixed clock through zetKlok, so weeks and periods do not move with
// the real date.
const QDateTime kNu(QDate(2024, 3, 6), QTime(12, 0)); // a Wednesday, local time

// Builds one stored answer; tijd is stored in UTC, and goed is true only when the asked and chosen
// types match.
Antwoord antwoord(const QString& naam, int gevraagd, int gekozen, const QDateTime& tijd, const QString& zin,
                  bool oefenen = false, QList<int> focus = {}) {
    // This counter is function-static, so line numbers keep rising across all tests in the run and
    // never repeat within one store.
    static int regel = 0;
    Antwoord a;
    a.naam = naam;
    a.tijd = tijd.toUTC();
    a.niveau = 1;
    a.bank = QStringLiteral("zinnen1.txt");
    a.regel = ++regel;
    a.zin = zin;
    // The second space-separated word of the sentence; for example, "Ik blijf thuis omdat het
    // regent." gives "blijf", which the mistakes table shows later.
    a.woord = zin.section(u' ', 1, 1);
    a.gevraagd = gevraagd;
    a.gekozen = gekozen;
    a.goed = gevraagd == gekozen;
    a.oefenen = oefenen;
    a.focus = focus;
    return a;
}

// Zoë (typed two ways) over three weeks, Daan this week, Noor under a focus and in practice.
void vul(ResultatenOpslag& opslag) {
    // The Monday of kNu's week at 09:00; the answers are placed two weeks back, one week back and
    // in this week relative to it.
    const QDateTime maandag(QDate(2024, 3, 4), QTime(9, 0));
    // QVERIFY returns only from this lambda, so a failed save marks the test as failed while vul
    // carries on filling.
    const auto zet = [&](const Antwoord& a) { QVERIFY(opslag.bewaar(a)); };
    // Zoë two weeks back: one answer wrong and one right for type 1, giving 1 of 2.
    zet(antwoord(QStringLiteral("Zoë"), 1, 5, maandag.addDays(-14), QStringLiteral("De snelle fiets staat buiten.")));
    zet(antwoord(QStringLiteral("Zoë"), 1, 1, maandag.addDays(-14).addSecs(60), QStringLiteral("Een rode appel.")));
    // The same pupil in lower case with a trailing space, one week back: for type 5, one wrong and
    // two right, giving 2 of 3.
    zet(antwoord(QStringLiteral("zoë "), 5, 1, maandag.addDays(-7), QStringLiteral("Hij komt morgen terug.")));
    zet(antwoord(QStringLiteral("zoë "), 5, 5, maandag.addDays(-7).addSecs(60), QStringLiteral("Zij lacht vaak.")));
    zet(antwoord(QStringLiteral("zoë "), 5, 5, maandag.addDays(-7).addSecs(120), QStringLiteral("Wij gaan nu.")));
    // This week: one wrong answer for type 6, plus the same mistake as a practice answer, which
    // the default views leave out.
    zet(antwoord(QStringLiteral("Zoë"), 6, 4, maandag.addSecs(3600),
                 QStringLiteral("Ik blijf thuis omdat het regent.")));
    zet(antwoord(QStringLiteral("Zoë"), 6, 4, maandag.addSecs(3700), QStringLiteral("Ik blijf thuis omdat het regent."),
                 true));
    zet(antwoord(QStringLiteral("Daan"), 0, 0, maandag.addDays(1), QStringLiteral("De hond blaft.")));
    // Noor's four answers are split so that each answer kind in the combo box keeps a different
    // subset; see the _data rows below.
    zet(antwoord(QStringLiteral("Noor"), 1, 1, maandag.addDays(1), QStringLiteral("Een grote boom."), false, {1, 5}));
    zet(antwoord(QStringLiteral("Noor"), 5, 1, maandag.addDays(1).addSecs(5), QStringLiteral("Hij rent hard weg."),
                 false, {1, 5}));
    zet(antwoord(QStringLiteral("Noor"), 0, 0, maandag.addDays(1).addSecs(9), QStringLiteral("De kat slaapt.")));
    zet(antwoord(QStringLiteral("Noor"), 5, 5, maandag.addDays(1).addSecs(20), QStringLiteral("Hij rent hard weg."),
                 true));
}

// Runs `doe` on the modal window that `open` opens, then closes it unless `doe` did.
template <typename Venster> bool inModaal(const std::function<void()>& open, const std::function<void(Venster*)>& doe) {
    // Stays false when the active modal widget is not a Venster, so the caller can tell that doe
    // never ran.
    bool gezien = false;
    // Queued before open() blocks in exec(), so it runs inside the modal window's own event loop.
    QTimer::singleShot(0, [&] {
        // QTRY_VERIFY keeps processing events until a modal widget is active; on a timeout it
        // fails and leaves the lambda.
        QTRY_VERIFY(QApplication::activeModalWidget());
        if (auto* venster = qobject_cast<Venster*>(QApplication::activeModalWidget())) {
            gezien = true;
            doe(venster);
        }
        // Closes the dialog if doe left it open, so open() returns and the test is not left
        // hanging.
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->done(QDialog::Rejected);
    });
    open();
    return gezien;
}

// Every visible control lies inside the window and shows its whole text.
void nietsAfgesneden(QWidget& venster) {
    const QRect binnen = venster.rect();
    for (QWidget* w : venster.findChildren<QWidget*>()) {
        // Skips hidden widgets, separate windows, scroll bars, and anything inside scroll areas,
        // header views or table views, because those are clipped or scrolled by their parent
        // rather than laid out in the window.
        if (!w->isVisibleTo(&venster) || w->isWindow() || qobject_cast<QScrollBar*>(w) ||
            w->parentWidget() == nullptr || w->parentWidget()->inherits("QAbstractScrollArea") ||
            w->parentWidget()->inherits("QHeaderView") || w->inherits("QHeaderView") ||
            w->parentWidget()->inherits("QTableView"))
            continue;
        // The widget's own rectangle moved into the window's coordinates, so it can be compared
        // with binnen.
        const QRect plek(w->mapTo(&venster, QPoint(0, 0)), w->size());
        QVERIFY2(binnen.contains(plek),
                 qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 outside %6x%7")
                                .arg(w->objectName(), QString::number(plek.x()), QString::number(plek.y()),
                                     QString::number(plek.width()), QString::number(plek.height()),
                                     QString::number(binnen.width()), QString::number(binnen.height()))));
        if (auto* k = qobject_cast<QAbstractButton*>(w)) {
            // The & is a mnemonic marker and is not drawn, so it is removed before measuring; the
            // button needs at least 4 px more than its text.
            const int tekst = k->fontMetrics().horizontalAdvance(k->text().remove(u'&'));
            QVERIFY2(k->width() >= tekst + 4, qPrintable(k->objectName() + QStringLiteral(": ") + k->text()));
            QVERIFY2(k->height() >= k->fontMetrics().height(), qPrintable(k->objectName()));
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().isEmpty()) {
            // A wrapping label needs the height it takes at its current width; any other label
            // needs its size hint.
            const int nodig = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
            QVERIFY2(l->height() >= nodig, qPrintable(l->objectName() + QStringLiteral(": ") + l->text()));
            if (!l->wordWrap())
                QVERIFY2(l->width() >= l->minimumSizeHint().width(), qPrintable(l->objectName()));
        }
    }
}

// Runs the external pdftotext with -raw and "-" so the text goes to standard output, waiting up to
// 30 s; if the tool cannot start, the result is empty and every contains() check fails.
QString pdfTekst(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    // simplified() joins the line breaks into single spaces, so phrases split over lines in the
    // PDF still match.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace

class TestLeerkracht : public QObject {
    Q_OBJECT

    QTemporaryDir* m_map = nullptr;
    // Created in init and deleted in cleanup, so each test gets a fresh store in a fresh temporary
    // folder, filled by vul.
    ResultatenOpslag* m_opslag = nullptr;

    // Returns the first overview row whose name cell matches exactly, or -1 when the name is not
    // shown.
    int rij(frmLeerkracht& w, const QString& naam) {
        for (int r = 0; r < w.tblOverzicht->rowCount(); ++r)
            if (w.tblOverzicht->item(r, 0)->text() == naam)
                return r;
        return -1;
    }

private Q_SLOTS:
    // Test mode sends QStandardPaths to separate test locations, so runs do not touch the user's
    // real data.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        // Twips holds one factor for the whole process and the data-driven tests change it, so it
        // is reset both here and in cleanup.
        Twips::zetFactor(1);
        m_map = new QTemporaryDir;
        QVERIFY(m_map->isValid());
        m_opslag = new ResultatenOpslag(m_map->path());
        vul(*m_opslag);
    }

    void cleanup() {
        Twips::zetFactor(1);
        delete m_opslag;
        delete m_map;
    }

    void theOverviewUsesTheScreenAndCutsNothing_data() {
        QTest::addColumn<QSize>("scherm");
        QTest::addColumn<double>("factor");

        QTest::newRow("800 x 600 at 1") << QSize(800, 600) << 1.0;
        QTest::newRow("1366 x 768 at 1.37") << QSize(1366, 768) << 1.37;
        QTest::newRow("1920 x 1080 at 1.92") << QSize(1920, 1080) << 1.92;
    }
    void theOverviewUsesTheScreenAndCutsNothing() {
        QFETCH(QSize, scherm);
        QFETCH(double, factor);
        // The factor is set before the window is built.
        Twips::zetFactor(factor);
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        // The given size stands for the available screen, with its top-left corner at the origin.
        w.pasAanScherm(QRect(QPoint(0, 0), scherm));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.selecteer(QStringLiteral("Zoë"));
        QCoreApplication::processEvents();

        // Most of the screen, never more.
        QVERIFY2(w.width() * 3 >= scherm.width() * 2 && w.height() * 3 >= scherm.height() * 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(w.width()).arg(w.height())));
        QVERIFY2(w.width() <= scherm.width() && w.height() <= scherm.height(),
                 qPrintable(QStringLiteral("%1 x %2, at least %3 x %4")
                                .arg(w.width())
                                .arg(w.height())
                                .arg(w.minimumSizeHint().width())
                                .arg(w.minimumSizeHint().height())));
        // Fonts follow the factor.
        QCOMPARE(w.lblKop->font().pointSizeF(), 14.25 * factor);
        QCOMPARE(w.tblOverzicht->font().pointSizeF(), 8.25 * factor);
        nietsAfgesneden(w);
        // Every column of the table is seen at once, with the full names where the screen is wide.
        {
            QStringList breedtes;
            for (int k = 0; k < w.tblOverzicht->columnCount(); ++k)
                breedtes << QString::number(w.tblOverzicht->columnWidth(k));
            // A maximum of 0 means no horizontal scrolling; on failure, every column width and the
            // viewport width are printed.
            QVERIFY2(w.tblOverzicht->horizontalScrollBar()->maximum() == 0,
                     qPrintable(breedtes.join(u' ') + QStringLiteral(" in ") +
                                QString::number(w.tblOverzicht->viewport()->width())));
        }
        // The name column's heading is not cut, with its sort arrow beside it.
        QVERIFY2(w.tblOverzicht->columnWidth(0) >= w.tblOverzicht->horizontalHeader()->sectionSizeHint(0),
                 qPrintable(QString::number(w.tblOverzicht->columnWidth(0))));
        // Short column headings are expected only below 1000 px, which is the 800 x 600 row; the
        // tooltip still gives the full name.
        QCOMPARE(w.korteKoppen(), scherm.width() < 1000);
        QCOMPARE(w.tblOverzicht->horizontalHeaderItem(2)->toolTip(), QStringLiteral("bijvoeglijk naamwoord"));
        // The pupil's lists have room to be read.
        QVERIFY(w.pnlLeerling->tblFouten->viewport()->height() >= 3 * w.pnlLeerling->tblFouten->rowHeight(0));
        for (int k = 0; k < w.pnlLeerling->tblFouten->columnCount(); ++k)
            QVERIFY(w.pnlLeerling->tblFouten->columnWidth(k) > 0);
        // The sentence column has room for a short sentence; the others show what they hold.
        QVERIFY(
            w.pnlLeerling->tblFouten->columnWidth(LeerlingPaneel::KolomZin) >=
            w.pnlLeerling->tblFouten->fontMetrics().horizontalAdvance(QStringLiteral("De snelle fiets staat buiten.")));
        const QTableWidget* fouten = w.pnlLeerling->tblFouten;
        // For each non-sentence column, every cell's text must be strictly narrower than the
        // column.
        for (int k : {LeerlingPaneel::KolomDatum, LeerlingPaneel::KolomWoord, LeerlingPaneel::KolomGevraagd,
                      LeerlingPaneel::KolomGekozen})
            for (int r = 0; r < fouten->rowCount(); ++r)
                QVERIFY2(fouten->columnWidth(k) > fouten->fontMetrics().horizontalAdvance(fouten->item(r, k)->text()),
                         qPrintable(fouten->item(r, k)->text()));
        // The columns added together must fit the viewport, so nothing scrolls sideways.
        int samen = 0;
        for (int k = 0; k < w.pnlLeerling->tblFouten->columnCount(); ++k)
            samen += w.pnlLeerling->tblFouten->columnWidth(k);
        QVERIFY(samen <= w.pnlLeerling->tblFouten->viewport()->width());
        // The first track of the week chart grows with the factor: at least 20 px at 1, and 38.4
        // px at 1.92.
        QVERIFY(w.pnlLeerling->picWeken->spoor(0).height() >= 20 * factor);
        QVERIFY(w.pnlLeerling->picWeken->width() >= w.pnlLeerling->picWeken->minimumSizeHint().width());
    }

    void myResultsFollowTheFactorAndCutNothing_data() {
        QTest::addColumn<QSize>("scherm");
        QTest::addColumn<double>("factor");
        QTest::newRow("800 x 600 at 1") << QSize(800, 600) << 1.0;
        QTest::newRow("1920 x 1080 at 1.92") << QSize(1920, 1080) << 1.92;
    }
    void myResultsFollowTheFactorAndCutNothing() {
        QFETCH(QSize, scherm);
        QFETCH(double, factor);
        Twips::zetFactor(factor);
        frmResultaten w(*m_opslag, QStringLiteral("Zoë"), kNu.addDays(-1), 1);
        // Room for a title bar and a panel.
        QVERIFY2(w.width() <= scherm.width() && w.height() <= scherm.height() - 40,
                 qPrintable(QStringLiteral("%1 x %2").arg(w.width()).arg(w.height())));
        // At the larger factor the window grows with it.
        QVERIFY(w.width() >= 600 * factor);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.lblKop->font().pointSizeF(), 18 * factor);
        QCOMPARE(w.cmdSluiten->font().pointSizeF(), 15.75 * factor);
        nietsAfgesneden(w);
        // Bars and their texts inside the chart, the second column right of the first's text.
        const int tekst =
            QFontMetrics(Opmaak::arial(11 * factor, true)).horizontalAdvance(QStringLiteral("88 van 88 goed"));
        // Each of the ten types has two bars; the second must start right of the first bar's text,
        // and its own text must end inside the chart.
        for (int s = 0; s < 10; ++s) {
            const QRect eerste = w.picGrafiek->staaf(s, true), tweede = w.picGrafiek->staaf(s, false);
            QVERIFY(eerste.right() + tekst < tweede.left());
            QVERIFY(tweede.right() + tekst < w.picGrafiek->width());
            QVERIFY(tweede.bottom() < w.picGrafiek->height());
        }
        // Two spellings of her name: every answer of hers (practice apart) in the bars.
        QCOMPARE(w.picGrafiek->tekst(5, false), QStringLiteral("2 van 3 goed"));
        QCOMPARE(w.picGrafiek->tekst(6, false), QStringLiteral("0 van 1 goed"));
    }

    void twoSpellingsAreOneRowAndHerWrongSentencesAndWeeksShow() {
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QStringList namen;
        for (int r = 0; r < w.tblOverzicht->rowCount(); ++r)
            namen << w.tblOverzicht->item(r, 0)->text();
        // The lower-case spelling with the trailing space is merged into "Zoë"; names come out
        // sorted.
        QCOMPARE(namen, (QStringList{"Daan", "Noor", "Zoë"}));
        const int zoe = rij(w, QStringLiteral("Zoë"));
        // Column 2 is type 1 (1 of 2 right) and column 6 is type 5 (2 of 3); the total is 3 right
        // out of 6, with practice excluded.
        QCOMPARE(w.tblOverzicht->item(zoe, 2)->text(), QStringLiteral("50% (2)"));
        QCOMPARE(w.tblOverzicht->item(zoe, 6)->text(), QStringLiteral("67% (3)"));
        QCOMPARE(w.tblOverzicht->item(zoe, frmLeerkracht::kolomSamen)->text(), QStringLiteral("50% (6)"));

        // Selecting her shows her wrong sentences, the latest first, practice marked.
        QTest::mouseClick(w.tblOverzicht->viewport(), Qt::LeftButton, {},
                          w.tblOverzicht->visualItemRect(w.tblOverzicht->item(zoe, 0)).center());
        QCOMPARE(w.geselecteerd(), QStringLiteral("Zoë"));
        QTableWidget* fouten = w.pnlLeerling->tblFouten;
        QStringList zinnen;
        for (int r = 0; r < fouten->rowCount(); ++r)
            zinnen << fouten->item(r, LeerlingPaneel::KolomZin)->text();
        // All four wrong answers appear, practice included, newest first; practice is marked
        // "(herhaling)".
        QCOMPARE(zinnen,
                 (QStringList{"Ik blijf thuis omdat het regent. (herhaling)", "Ik blijf thuis omdat het regent.",
                              "Hij komt morgen terug.", "De snelle fiets staat buiten."}));
        QCOMPARE(fouten->item(1, LeerlingPaneel::KolomWoord)->text(), QStringLiteral("blijf"));
        QCOMPARE(fouten->item(1, LeerlingPaneel::KolomGevraagd)->text(), QStringLiteral("voegwoord"));
        QCOMPARE(fouten->item(1, LeerlingPaneel::KolomGekozen)->text(), QStringLiteral("voorzetsel"));
        QCOMPARE(fouten->item(3, LeerlingPaneel::KolomGevraagd)->text(), QStringLiteral("bijvoeglijk nw."));
        // Stored in UTC, maandag plus 3600 s shows as 10:00 local time, so the table converts back
        // to local time.
        QCOMPARE(fouten->item(1, LeerlingPaneel::KolomDatum)->text(), QStringLiteral("4-3 10:00"));
        QVERIFY(w.pnlLeerling->lblLeerling->text().contains(QStringLiteral("Zoë")));

        // Her weeks: two weeks back 1 of 2, last week 2 of 3, this week 0 of 1; earlier weeks empty.
        const WekenGrafiek* weken = w.pnlLeerling->picWeken;
        // Eight weeks, oldest first; with the clock on a Wednesday, the last one is the current
        // week.
        QCOMPARE(weken->weken().size(), 8);
        QStringList waarden, onder;
        for (int i = 0; i < 8; ++i) {
            waarden << weken->waarde(i);
            onder << weken->onderschrift(i);
        }
        // Only the last three weeks have answers: 1 of 2, 2 of 3 and 0 of 1, since practice is
        // left out.
        QCOMPARE(waarden, (QStringList{"-", "-", "-", "-", "-", "50%", "67%", "0%"}));
        QCOMPARE(onder.last(), QStringLiteral("10"));
        QCOMPARE(onder.first(), QStringLiteral("3"));
        QVERIFY(weken->toolTip().contains(QStringLiteral("week 9 (vanaf 26 februari): 2 van 3 goed")));
    }

    void theKindOfAnswersSetsFocusAndPracticeApart_data() {
        QTest::addColumn<int>("soort");
        QTest::addColumn<QStringList>("noor"); // zn, bn, bw, all types
        QTest::addColumn<QString>("csvTotaal");

        // Noor's columns are type 0, type 1, type 5 and the total. The drill takes every answer
        // except practice (3, 2 right); under a focus takes the two focus answers (2, 1 right);
        // without a focus takes only the type 0 answer; practice takes only the type 5 practice
        // answer.
        QTest::newRow("the drill") << 0 << QStringList{"100% (1)", "100% (1)", "0% (1)", "67% (3)"} << ";66,7;3";
        QTest::newRow("under a focus") << 1 << QStringList{"-", "100% (1)", "0% (1)", "50% (2)"} << ";50,0;2";
        QTest::newRow("without a focus") << 2 << QStringList{"100% (1)", "-", "-", "100% (1)"} << ";100,0;1";
        QTest::newRow("practice rounds") << 3 << QStringList{"-", "-", "100% (1)", "100% (1)"} << ";100,0;1";
    }
    void theKindOfAnswersSetsFocusAndPracticeApart() {
        QFETCH(int, soort);
        QFETCH(QStringList, noor);
        QFETCH(QString, csvTotaal);
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        // Changing the combo box must refill the table by itself; the window is never shown here.
        w.cboAntwoorden->setCurrentIndex(soort);
        const int r = rij(w, QStringLiteral("Noor"));
        QStringList cellen;
        for (int k : {1, 2, 6, frmLeerkracht::kolomSamen})
            cellen << w.tblOverzicht->item(r, k)->text();
        QCOMPARE(cellen, noor);
        // The CSV holds the table as shown, with the total.
        const QString pad = m_map->filePath(QStringLiteral("klas.csv"));
        QVERIFY(w.bewaarCsv(pad));
        QFile csv(pad);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString tekst = QString::fromUtf8(csv.readAll());
        // Lines end in CRLF; Noor's line ends with the total percentage, using a decimal comma and
        // one decimal, then the count; for example, 2 of 3 gives ";66,7;3".
        const QString regel = tekst.split(QStringLiteral("\r\n")).filter(QStringLiteral("Noor;")).value(0);
        QVERIFY2(regel.endsWith(csvTotaal), qPrintable(regel));
    }

    void bothReportsComeFromTheOverviewToAFileOrAPrinter() {
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        w.cboPeriode->setCurrentIndex(1); // this week
        // Without a pupil chosen there is no pupil's report.
        QVERIFY(!w.cmdRapport->isEnabled());
        w.selecteer(QStringLiteral("Zoë"));
        QVERIFY(w.cmdRapport->isEnabled());
        // Each button offers the file and the printer.
        for (QPushButton* k : {w.cmdRapport, w.cmdKlasrapport}) {
            QVERIFY(k->menu());
            QStringList acties;
            for (QAction* a : k->menu()->actions())
                acties << a->text();
            QCOMPARE(acties, (QStringList{"Bewaar als PDF…", "Afdrukken…"}));
        }
        QString voorstel;
        const QString pdf = m_map->filePath(QStringLiteral("zoe.pdf"));
        // Stands in for the file dialog: it records the proposed path and always answers with the
        // temporary PDF.
        w.zetBestandKiezer([&](QWidget*, const QString& v) {
            voorstel = v;
            return pdf;
        });
        w.cmdRapport->menu()->actions().at(0)->trigger();
        // The proposed name holds the pupil's name and the clock's date.
        QVERIFY2(voorstel.endsWith(QStringLiteral("/taalpit-rapport-Zoë-2024-03-06.pdf")), qPrintable(voorstel));
        const QString leerling = pdfTekst(pdf);
        QVERIFY2(leerling.contains(QStringLiteral("Rapport woordsoorten Zoë")), qPrintable(leerling));
        // "This week" runs from its Monday up to and including the clock's day.
        QVERIFY(leerling.contains(QStringLiteral("Periode: 4 maart 2024 tot en met 6 maart 2024")));
        QVERIFY(leerling.contains(QStringLiteral("voegwoord 0% (0 van 1 goed) geen antwoorden")));

        // The printer: what the print dialog chose gets the class report.
        const QString papier = m_map->filePath(QStringLiteral("printer.pdf"));
        bool gevraagd = false;
        // Stands in for the print dialog, sending the printer's output to a PDF file that
        // pdftotext can read back.
        w.zetAfdrukker([&](QPrinter& printer, QWidget*) {
            gevraagd = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(papier);
            return true;
        });
        // Action 1 is "Afdrukken…", as the menu check above requires.
        w.cmdKlasrapport->menu()->actions().at(1)->trigger();
        QVERIFY(gevraagd);
        const QString klas = pdfTekst(papier);
        QVERIFY2(klas.contains(QStringLiteral("Klasrapport woordsoorten")), qPrintable(klas));
        QVERIFY(klas.contains(QStringLiteral("Zoë")) && klas.contains(QStringLiteral("Noor")));
        // No message box may appear when saving or printing succeeds.
        QVERIFY(dialogen.getoond.isEmpty());

        // A cancelled print dialog prints nothing.
        QFile::remove(papier);
        // Returning false stands for a cancelled print dialog; drukRapport must then return false
        // and write no file.
        w.zetAfdrukker([](QPrinter&, QWidget*) { return false; });
        QVERIFY(!w.drukRapport(false));
        QVERIFY(!QFile::exists(papier));
    }

    void laatOefenenWritesTheChosenTypesForTheClass() {
        const QString klasMap = m_map->filePath(QStringLiteral("klas"));
        QVERIFY(QDir().mkpath(klasMap));
        KlasInstellingen klas;
        klas.map = klasMap;
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        // The class folder is where taalpit.conf is written.
        w.zetInstellingen(klas);
        const QString conf = QDir(klasMap).filePath(QStringLiteral("taalpit.conf"));

        // bewaarAan starts true, so the check below also fails if the dialog callback never runs.
        bool bewaarAan = true, voorstel = false;
        QString uitleg;
        QVERIFY(inModaal<frmLaatOefenen>([&] { QTest::mouseClick(w.cmdLaatOefenen, Qt::LeftButton); },
                                         [&](frmLaatOefenen* d) {
                                             uitleg = d->lblUitleg->text();
                                             // With only one type ticked, the save button stays
                                             // disabled.
                                             d->chkSoort[1]->setChecked(true);
                                             // One type is not a focus.
                                             bewaarAan = d->cmdBewaren->isEnabled();
                                             voorstel = d->lblVoorstel->isVisible();
                                             // The class mixes up bijvoeglijk naamwoord and bijwoord most.
                                             QVERIFY(d->lblVoorstel->text().contains(
                                                 QStringLiteral("bijvoeglijk naamwoord en bijwoord")));
                                             // The suggestion replaces the ticked types with the
                                             // pair the class confuses most; saving then writes
                                             // them.
                                             d->cmdVoorstel->click();
                                             QTest::mouseClick(d->cmdBewaren, Qt::LeftButton);
                                         }));
        QVERIFY(!bewaarAan);
        QVERIFY(voorstel);
        QVERIFY(uitleg.contains(QStringLiteral("hele klas")));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The exact bytes: one section with the type indexes in ascending order, 1 and 5.
        QCOMPARE(f.readAll(), QByteArray("[oefenen]\nwoordsoorten=1,5\n"));
        f.close();
        QVERIFY(w.lblMelding->text().contains(QStringLiteral("bijvoeglijk naamwoord, bijwoord")));

        // Opened again, the types are ticked; "Alle woordsoorten" takes the setting away.
        QList<int> aangevinkt;
        // Opened directly through laatOefenen() rather than through the button.
        QVERIFY(inModaal<frmLaatOefenen>([&] { w.laatOefenen(); },
                                         [&](frmLaatOefenen* d) {
                                             aangevinkt = d->gekozen();
                                             QTest::mouseClick(d->cmdGeenFocus, Qt::LeftButton);
                                         }));
        QCOMPARE(aangevinkt, (QList<int>{1, 5}));
        // After cmdGeenFocus, the setting no longer lists any type.
        QVERIFY(KlasInstellingen::leesOefenSoorten(conf).isEmpty());
        QVERIFY(w.lblMelding->text().contains(QStringLiteral("weer alle woordsoorten")));
    }

    void aPupilIsForgottenOnlyAfterYes() {
        DialogenDubbel dialogen;
        frmLeerkracht w(*m_opslag, dialogen);
        w.zetKlok([] { return kNu; });
        QStringList gevraagdVoor;
        // Stands in for the removal: it records the name and forgets her with empty class settings
        // in the temporary folder.
        w.zetVergeter([&](const QString& naam) {
            gevraagdVoor << naam;
            KlasInstellingen geen;
            return Vergeten::vergeet(naam, geen, m_map->path());
        });
        w.selecteer(QStringLiteral("Zoë"));

        // The test double answers the next yes/no question from this list.
        dialogen.jaNeeAntwoorden = {Dialogen::Antwoord::Nee};
        QTest::mouseClick(w.cmdVergeet, Qt::LeftButton);
        QVERIFY(gevraagdVoor.isEmpty());
        // 7 is all of Zoë's answers under both spellings, so nothing was removed after "Nee".
        QCOMPARE(m_opslag->antwoordenVan(QStringLiteral("Zoë")).size(), 7);
        QVERIFY(dialogen.getoond.last().tekst.contains(QStringLiteral("Weet je het zeker?")));

        dialogen.jaNeeAntwoorden = {Dialogen::Antwoord::Ja};
        // The current count, so the wait below can expect exactly two more dialogs.
        const qsizetype getoond = dialogen.getoond.size();
        QTest::mouseClick(w.cmdVergeet, Qt::LeftButton);
        // It runs off the window's thread: the window says so and takes no second removal meanwhile.
        QCOMPARE(w.lblMelding->text(), QStringLiteral("Bezig met wissen…"));
        QVERIFY(!w.cmdVergeet->isEnabled());
        // QTRY_COMPARE keeps processing events until the background work has shown its summary.
        QTRY_COMPARE(dialogen.getoond.size(), getoond + 2); // the question, then the summary
        QCOMPARE(gevraagdVoor, QStringList{QStringLiteral("Zoë")});
        // The lower-case lookup is empty too, so both spellings were removed.
        QVERIFY(m_opslag->antwoordenVan(QStringLiteral("zoë")).isEmpty());
        QCOMPARE(rij(w, QStringLiteral("Zoë")), -1);
        // Only Daan and Noor remain.
        QCOMPARE(w.tblOverzicht->rowCount(), 2);
        QVERIFY2(dialogen.getoond.last().tekst.contains(QStringLiteral("deze computer: 7 antwoorden gewist.")),
                 qPrintable(dialogen.getoond.last().tekst));
        // Once the removal is done, the window is usable again.
        QVERIFY(w.isEnabled());
    }
};

QTEST_MAIN(TestLeerkracht)
#include "tst_leerkracht.moc"
