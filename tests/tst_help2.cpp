/*
 * Checks frmHelp2, a modal help window with ten part-of-speech labels above a text box, by showing
 * a fresh window in each test and sending it synthetic pointer events through beweegOver. The
 * tests read the window's members directly and assume that lblNaam[i] and txtWoordsoort.at(i)
 * describe the same part of speech. Together they pin down three rules: a label puts its
 * explanation in txtHelp, the strips lbl01 and lbl02 empty the box, and any other widget leaves
 * the text as it is.
 */
#include "help/frmHelp2.h"

#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

namespace {

// Only matched as a substring, so the check that uses it depends on the explanation at index 8
// containing this word.
const QString kTelwoord = QStringLiteral("telwoord");

// The pointer comes over a widget: either it enters it, or it moves on it.
void beweegOver(QWidget* w, bool binnenkomen = false) {
    // The widget's centre in its own coordinates; for example, a 200 x 30 label gives (100, 15).
    const QPointF plek(w->width() / 2.0, w->height() / 2.0);
    // The screen position each event carries as its global position.
    const QPointF scherm = w->mapToGlobal(plek);
    if (binnenkomen) {
        QEnterEvent e(plek, plek, scherm);
        // sendEvent delivers at once, so the caller can check txtHelp on the next line without
        // running the event loop.
        QCoreApplication::sendEvent(w, &e);
    } else {
        // No button or modifier is held, so the event reads as hovering rather than dragging.
        QMouseEvent e(QEvent::MouseMove, plek, plek, scherm, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    }
}

} // namespace

// QTEST_MAIN runs every private slot as a test case; each _data slot fills the rows that QFETCH
// reads in the slot of the same name.
class TestHelp2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingShowsTenLabelsWithTheHandAndAnEmptyTextBox() {
        frmHelp2 venster;
        venster.show();
        // The window must block the whole application, not only its parent window.
        QVERIFY(venster.isModal());
        QCOMPARE(venster.windowModality(), Qt::ApplicationModal);
        QVERIFY(venster.windowTitle().trimmed().isEmpty());
        // Neither a close button nor a title bar is requested, so the window can only be left
        // through cmdEinde.
        QVERIFY(!venster.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!venster.windowFlags().testFlag(Qt::WindowTitleHint));
        QCOMPARE(venster.pos().x(), 0);

        const QStringList namen{"het zelfstandig naamwoord",
                                "het bijvoeglijk naamwoord",
                                "het werkwoord",
                                "het lidwoord",
                                "het voorzetsel",
                                "het bijwoord",
                                "het voegwoord",
                                "het voornaamwoord",
                                "het telwoord",
                                "het tussenwerpsel"};
        // Labels are found by object name, so renaming lblNaam0 to lblNaam9 breaks this loop.
        for (int i = 0; i < 10; ++i) {
            auto* lbl = venster.findChild<QLabel*>(QStringLiteral("lblNaam%1").arg(i));
            QVERIFY(lbl);
            QCOMPARE(lbl->text(), namen.at(i));
            QVERIFY(lbl->isVisible());
            // A bitmap cursor with its hot spot at (13, 5), the point of the picture that counts
            // as the click position.
            QCOMPARE(lbl->cursor().shape(), Qt::BitmapCursor);
            QCOMPARE(lbl->cursor().hotSpot(), QPoint(13, 5));
            QVERIFY(!lbl->cursor().pixmap().isNull());
            // Index 0 has no label above it; every later label must start below the bottom edge of
            // the previous one, so the labels stack without overlapping.
            if (i > 0)
                QVERIFY(lbl->y() > venster.lblNaam[i - 1]->geometry().bottom());
        }
        // The hand is for the ten labels only.
        for (QWidget* w : std::initializer_list<QWidget*>{&venster, venster.lbl01, venster.lbl02, venster.cmdEinde})
            QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        // Until the pointer reaches a label, the box stays empty.
        QVERIFY(venster.txtHelp->toPlainText().isEmpty());
        QCOMPARE(venster.txtHelp->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }

    // The rows cover both event kinds, both ends of the index range (0 and 9) and one index from
    // the middle.
    void thePointerOverALabelShowsItsExplanation_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("binnenkomen");
        QTest::newRow("moving over het telwoord") << 8 << false;
        QTest::newRow("entering het telwoord") << 8 << true;
        QTest::newRow("moving over het zelfstandig naamwoord") << 0 << false;
        QTest::newRow("entering het tussenwerpsel") << 9 << true;
    }
    void thePointerOverALabelShowsItsExplanation() {
        QFETCH(int, index);
        QFETCH(bool, binnenkomen);
        frmHelp2 venster;
        venster.show();
        beweegOver(venster.lblNaam[index], binnenkomen);
        // Indexes txtWoordsoort with the label's own index, so the two lists must keep the same
        // order.
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(index));
        QVERIFY(!venster.txtHelp->toPlainText().isEmpty());
    }

    void movingOnToTheNextLabelReplacesTheText() {
        frmHelp2 venster;
        venster.show();
        // No second argument, so this is a move event rather than an enter event.
        beweegOver(venster.lblNaam[8]);
        QVERIFY(venster.txtHelp->toPlainText().contains(kTelwoord));
        beweegOver(venster.lblNaam[7]);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(7));
    }

    void movingAcrossTheBackgroundKeepsTheExplanation() {
        frmHelp2 venster;
        venster.show();
        beweegOver(venster.lblNaam[8]);
        // The window's background, the text area, its scroll bar and the button each get a move;
        // none of them may clear the text.
        beweegOver(&venster);
        beweegOver(venster.txtHelp->viewport());
        beweegOver(venster.txtHelp->verticalScrollBar());
        beweegOver(venster.cmdEinde);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(8));
        // And it can be scrolled.
        QVERIFY(venster.txtHelp->verticalScrollBar()->maximum() > 0);
    }

    // The rows name the strips by object name, which findChild resolves, so lbl01 and lbl02 must
    // carry exactly those names.
    void theInstructionLineAndTheBottomStripEmptyTheTextBox_data() {
        QTest::addColumn<QString>("strook");
        QTest::addColumn<bool>("binnenkomen");
        QTest::newRow("moving over the instruction line") << "lbl01" << false;
        QTest::newRow("entering the bottom strip") << "lbl02" << true;
        QTest::newRow("moving over the bottom strip") << "lbl02" << false;
    }
    void theInstructionLineAndTheBottomStripEmptyTheTextBox() {
        QFETCH(QString, strook);
        QFETCH(bool, binnenkomen);
        frmHelp2 venster;
        venster.show();
        // The box is filled first, so emptying it can be seen.
        beweegOver(venster.lblNaam[8]);
        QVERIFY(!venster.txtHelp->toPlainText().isEmpty());
        beweegOver(venster.findChild<QLabel*>(strook), binnenkomen);
        QVERIFY(venster.txtHelp->toPlainText().isEmpty());
    }

    void typedTextStaysUntilThePointerMovesOverALabelOrAStrip() {
        frmHelp2 venster;
        venster.show();
        // Typing must work, so txtHelp cannot be read-only.
        QTest::keyClicks(venster.txtHelp, QStringLiteral("mijn aantekening"));
        beweegOver(&venster);
        beweegOver(venster.txtHelp->viewport());
        // Moving over the background or the text area keeps what the user typed.
        QCOMPARE(venster.txtHelp->toPlainText(), QStringLiteral("mijn aantekening"));
        beweegOver(venster.lblNaam[3]);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(3));
        QTest::keyClicks(venster.txtHelp, QStringLiteral("x"));
        // Text typed after an explanation is also wiped by a strip.
        beweegOver(venster.lbl01);
        QVERIFY(venster.txtHelp->toPlainText().isEmpty());
    }

    void sluitenEndsTheModalRun() {
        frmHelp2 venster;
        // A zero-delay timer fires only once exec() below has started its event loop, so the click
        // reaches the window while it is modal.
        QTimer::singleShot(0, &venster, [&venster] {
            QVERIFY(venster.isVisible());
            QTest::mouseClick(venster.cmdEinde, Qt::LeftButton);
        });
        // cmdEinde has to accept the dialog; a reject would return QDialog::Rejected and fail this
        // check.
        QCOMPARE(venster.exec(), int(QDialog::Accepted));
        QVERIFY(!venster.isVisible());
    }

    void everyExplanationOpensWithItsSentenceAndGivesExamples_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("begin");
        QTest::newRow("zelfstandig naamwoord")
            << 0 << "Zelfstandige naamwoorden zijn woorden die verwijzen naar mensen, dieren of dingen.";
        QTest::newRow("bijvoeglijk naamwoord")
            << 1 << "Bijvoeglijke naamwoorden zeggen wat over zelfstandige naamwoorden.";
        QTest::newRow("werkwoord") << 2
                                   << "Een werkwoord is een woord in de zin dat je vertelt WAT er gedaan wordt : ze "
                                      "geven een HANDELING aan.";
        QTest::newRow("lidwoord") << 3 << "Een lidwoord hoort altijd bij een zelfstandig naamwoord.";
        QTest::newRow("voorzetsel") << 4 << "Voorzetsels komen nooit alleen voor.";
        QTest::newRow("bijwoord") << 5 << "Bijwoorden zeggen iets van :";
        QTest::newRow("voegwoord") << 6
                                   << QStringLiteral("Voegwoorden zijn woorden als en, maar, of, want, als, dat, "
                                                     "omdat, doch, terwijl, noch, zodat, …");
        QTest::newRow("voornaamwoord") << 7
                                       << "Voornaamwoorden zijn woorden die in de plaats kunnen gezet worden van "
                                          "zelfstandige of bijvoeglijke naamwoorden.";
        QTest::newRow("telwoord") << 8 << "Bij de telwoorden maken we onderscheid tussen vier soorten.";
        QTest::newRow("tussenwerpsel") << 9
                                       << QStringLiteral("Tussenwerpsels zijn woorden als : ach, jaja, vet, donders, "
                                                         "hihi, verdorie, hemeltjelief, oeps, …");
    }
    void everyExplanationOpensWithItsSentenceAndGivesExamples() {
        QFETCH(int, index);
        QFETCH(QString, begin);
        frmHelp2 venster;
        venster.show();
        const QString tekst = venster.txtWoordsoort.at(index);
        // The first sentence must stand alone on the first line; on failure, the first 120
        // characters are printed.
        QVERIFY2(tekst.startsWith(begin + u'\n'), qPrintable(tekst.left(120)));
        QVERIFY(tekst.contains(QStringLiteral("\n     Bijv. : ")));
        // Every example stands on a line of its own, so it must fit the text box without wrapping.
        const QFontMetrics maat(venster.txtHelp->font());
        // The usable width is the viewport minus the document margin on both sides; for example, a
        // 300 px viewport with a 4 px margin leaves 292 px.
        const int ruimte =
            venster.txtHelp->viewport()->width() - 2 * int(venster.txtHelp->document()->documentMargin());
        // Only lines holding "Bijv. :" are checked, and each needs the five-space indent and must
        // fit within the usable width.
        for (const QString& regel : tekst.split(u'\n')) {
            if (regel.contains(QStringLiteral("Bijv. :"))) {
                QVERIFY2(regel.startsWith(QStringLiteral("     Bijv. : ")), qPrintable(regel));
                QVERIFY2(maat.horizontalAdvance(regel) <= ruimte, qPrintable(regel));
            }
        }
        // There is never more than one blank line in a row.
        QVERIFY(!tekst.contains(QStringLiteral("\n\n\n")));
    }

    // Only werkwoord, voornaamwoord and telwoord are expected to overflow the box.
    void onlyTheLongExplanationsNeedTheScrollBar_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("schuiven");
        QTest::newRow("zelfstandig naamwoord") << 0 << false;
        QTest::newRow("bijvoeglijk naamwoord") << 1 << false;
        QTest::newRow("werkwoord") << 2 << true;
        QTest::newRow("lidwoord") << 3 << false;
        QTest::newRow("voorzetsel") << 4 << false;
        QTest::newRow("bijwoord") << 5 << false;
        QTest::newRow("voegwoord") << 6 << false;
        QTest::newRow("voornaamwoord") << 7 << true;
        QTest::newRow("telwoord") << 8 << true;
        QTest::newRow("tussenwerpsel") << 9 << false;
    }
    void onlyTheLongExplanationsNeedTheScrollBar() {
        QFETCH(int, index);
        QFETCH(bool, schuiven);
        frmHelp2 venster;
        venster.show();
        beweegOver(venster.lblNaam[index]);
        // The boolean of "maximum > 0" is compared with the expected row value, so a short text
        // that starts to overflow fails as well.
        QCOMPARE(venster.txtHelp->verticalScrollBar()->maximum() > 0, schuiven);
    }
};

// Creates the application object needed for widgets and runs every slot; the moc include is
// required because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestHelp2)
#include "tst_help2.moc"
