// The keyboard reaches everything and a screen reader can follow: number keys and Return on the
// exercise window, Escape on every screen, the explanation screen and the info screen's links by
// Tab, a clear focus frame, the explanation's scroll bar, and the accessibility tree of the
// exercise window with the question, score, counter, choices, toolbar and the verdict box.
#include "app/frmGebruik.h"
#include "exercise/frmTaalpit.h"
#include "help/frmHelp.h"
#include "help/frmHelp2.h"
#include "platform/Dialogen.h"
#include "platform/FocusRand.h"
#include "scores/frmScores1.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/KoppelingenDubbel.h"
#include "support/Oefenomgeving.h"
#include "support/ToevalDubbel.h"

#include <QAccessible>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// One node of the accessibility tree as a screen reader would meet it: its role, its name and its
// description.
struct Knoop {
    QAccessible::Role rol;
    QString naam;
    QString beschrijving;
};

// Every node under `iface`, as a screen reader walks the tree.
void verzamel(QAccessibleInterface* iface, QList<Knoop>& knopen, int diepte = 0) {
    // Null children are skipped. The depth cap of 30 stops the recursion on a very deep tree, so
    // anything below that level is not collected.
    if (!iface || diepte > 30)
        return;
    // Nodes are appended parent first, then children in index order, so the list follows the order
    // a reader walks the tree.
    knopen.append({iface->role(), iface->text(QAccessible::Name), iface->text(QAccessible::Description)});
    for (int i = 0; i < iface->childCount(); ++i)
        verzamel(iface->child(i), knopen, diepte + 1);
}

// Matches on role and exact name only; the description is ignored, so a node passes whatever its
// description says.
bool heeft(const QList<Knoop>& knopen, QAccessible::Role rol, const QString& naam) {
    return std::any_of(knopen.begin(), knopen.end(), [&](const Knoop& k) { return k.rol == rol && k.naam == naam; });
}

// Relative luminance as WCAG defines it: each 0–255 channel is scaled to 0–1 and linearised, then
// the three are weighted with green counting most.
double luminantie(const QColor& c) {
    auto kanaal = [](double v) {
        v /= 255.0;
        // Below the 0.03928 threshold the sRGB curve is linear; above it the 2.4 power applies.
        // For example 255 gives 1.0, and 0 gives 0.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanaal(c.red()) + 0.7152 * kanaal(c.green()) + 0.0722 * kanaal(c.blue());
}

// Contrast ratio, always at least 1 whatever the argument order, because the brighter colour goes
// on top. Black against white gives (1 + 0.05) / (0 + 0.05) = 21.
double contrast(const QColor& a, const QColor& b) {
    const double la = luminantie(a), lb = luminantie(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Qt Test runs each private slot as a test function. A slot with a _data twin runs once per row
// that its twin adds.
class TestToegankelijk : public QObject {
    Q_OBJECT

    struct Oefenscherm {
        // Members are built in declaration order and destroyed in reverse. scherm is declared
        // last, so the doubles exist before the window is made and outlive it when the fixture
        // ends.
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        std::unique_ptr<frmTaalpit> scherm;

        // With a real Dialogen the window shows real message boxes, and the member double goes
        // unused. Otherwise verdicts are recorded in dialogen.getoond and never block.
        explicit Oefenscherm(Dialogen* echte = nullptr) {
            scherm = std::make_unique<frmTaalpit>(OefenDiensten{echte ? *echte : dialogen, geluid, toeval});
            scherm->show();
        }
        // Keys go to whatever widget holds focus at that moment, so each key follows the real
        // focus routing rather than a chosen target.
        void toets(int toets) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(toets)); }
    };

private Q_SLOTS:
    // Runs once before every test, so the focus frame is active for the focus and Tab checks
    // below.
    void initTestCase() { FocusRand::installeer(); }

    // Each row pairs a number key with the caption it must select. The order of the rows is the
    // order the keys sit on the keyboard, not the order of the choices.
    void numberKeysChooseInOnScreenOrder_data() {
        QTest::addColumn<int>("toets");
        QTest::addColumn<QString>("keuze");
        QTest::newRow("1") << int(Qt::Key_1) << "werkwoord";
        QTest::newRow("2") << int(Qt::Key_2) << "voorzetsel";
        QTest::newRow("3") << int(Qt::Key_3) << "lidwoord";
        QTest::newRow("4") << int(Qt::Key_4) << "bijwoord";
        QTest::newRow("5") << int(Qt::Key_5) << "telwoord";
        QTest::newRow("6") << int(Qt::Key_6) << "voegwoord";
        QTest::newRow("7") << int(Qt::Key_7) << "zelfstandig naamwoord";
        QTest::newRow("8") << int(Qt::Key_8) << "bijvoeglijk naamwoord";
        QTest::newRow("9") << int(Qt::Key_9) << "voornaamwoord";
        QTest::newRow("0") << int(Qt::Key_0) << "tussenwerpsel";
    }
    void numberKeysChooseInOnScreenOrder() {
        QFETCH(int, toets);
        QFETCH(QString, keuze);
        Oefenscherm o;
        QVERIFY(QTest::qWaitForWindowActive(o.scherm.get()));
        o.toets(toets);
        // txtAntwoord holds the index of the chosen button as text, which locates the button the
        // key picked. Key 7 yields index 0, as the Return test below also relies on.
        const int index = o.scherm->txtAntwoord->text().toInt();
        QCOMPARE(o.scherm->optKeuze[index]->text(), keuze);
        QVERIFY(o.scherm->optKeuze[index]->isChecked());
        QCOMPARE(QApplication::focusWidget(), o.scherm->optKeuze[index]);
        // Its digit, small and grey, stands before the button and leaves the caption where it was.
        const QString cijfer = QTest::currentDataTag();
        auto* lbl = o.scherm->findChild<QLabel*>(QStringLiteral("lblToets") + cijfer);
        QVERIFY(lbl && lbl->isVisible());
        QCOMPARE(lbl->text(), cijfer);
        QCOMPARE(lbl->parentWidget(), o.scherm->fraKeuze);
        // The digit label must end left of its button. Its intersection with the button's
        // rectangle stretched 100 px leftward also forces it to share the button's rows and stay
        // close.
        QVERIFY(lbl->geometry().right() < o.scherm->optKeuze[index]->x());
        QVERIFY(lbl->geometry().intersects(o.scherm->optKeuze[index]->geometry().adjusted(-100, 0, 0, 0)));
        // The digit must be under two-thirds the caption size. A 12 pt caption allows at most just
        // under 8 pt.
        QVERIFY(lbl->font().pointSizeF() < o.scherm->optKeuze[index]->font().pointSizeF() / 1.5);
        const QColor kleur = lbl->palette().color(QPalette::WindowText);
        // Grey means equal red, green and blue; requiring red above 0 rules out plain black.
        QVERIFY(kleur.red() == kleur.green() && kleur.green() == kleur.blue() && kleur.red() > 0);
        QCOMPARE(o.scherm->optKeuze[index]->accessibleDescription(), QStringLiteral("toets ") + cijfer);
    }

    void returnOnAChoicePressesJuist() {
        Oefenscherm o;
        QVERIFY(QTest::qWaitForWindowActive(o.scherm.get()));
        // Return with nothing chosen checks too, as the button does: a wrong answer.
        o.toets(Qt::Key_4);
        o.toets(Qt::Key_Return);
        // Exactly one verdict shown and the counter on 2 means Return checked the answer and moved
        // on to the next exercise.
        QCOMPARE(o.dialogen.getoond.size(), 1);
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("2"));
        // After the verdict the keyboard rests on "Juist ?": a number key still chooses, Enter checks.
        QCOMPARE(QApplication::focusWidget(), o.scherm->cmdControleer);
        o.toets(Qt::Key_7);
        QVERIFY(o.scherm->optKeuze[0]->isChecked());
        o.toets(Qt::Key_Enter);
        QCOMPARE(o.dialogen.getoond.size(), 2);
        // With a panel open the keys belong to the panel.
        o.scherm->imgInstellen->click();
        o.toets(Qt::Key_1);
        QVERIFY(o.scherm->txtAntwoord->text().isEmpty());
        o.toets(Qt::Key_Return);
        QCOMPARE(o.dialogen.getoond.size(), 2);
    }

    void escapeClosesEachScreenAsItsOwnCloseDoes_data() {
        QTest::addColumn<QString>("scherm");
        QTest::newRow("rolling help") << "frmHelp";
        QTest::newRow("explanation screen") << "frmHelp2";
        QTest::newRow("info screen") << "frmGebruik";
        QTest::newRow("top-10") << "frmScores1";
    }
    // Each row closes its screen with Escape sent to the focused widget. It then checks the
    // outcome that screen's own close produces.
    void escapeClosesEachScreenAsItsOwnCloseDoes() {
        QFETCH(QString, scherm);
        Oefenomgeving omgeving;
        KoppelingenDubbel koppelingen;
        QWidget oefenscherm;
        QPointer<QWidget> w;
        std::unique_ptr<QWidget> eigen;
        // Only the top-10 screen reports closing through its sluitenGeklikt signal, so only that
        // branch creates a spy; the others are judged by visibility.
        QSignalSpy* gesloten = nullptr;
        if (scherm == "frmHelp") {
            // A QPointer is used because this window may delete itself on closing, which leaves w
            // null; the check below accepts null as closed.
            w = frmHelp::toon();
        } else if (scherm == "frmHelp2") {
            eigen = std::make_unique<frmHelp2>();
            w = eigen.get();
        } else if (scherm == "frmGebruik") {
            oefenscherm.show();
            // The info screen gets a visible parent window, so the test can later show that Escape
            // closed only the info screen.
            w = openInfoScherm(&oefenscherm, koppelingen);
        } else {
            eigen = std::make_unique<frmScores1>();
            w = eigen.get();
            gesloten = new QSignalSpy(static_cast<frmScores1*>(w.data()), &frmScores1::sluitenGeklikt);
        }
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w));
        // Falls back to the window itself when no widget holds focus, so the key is always
        // delivered somewhere.
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
        QTest::keyClick(focus, Qt::Key_Escape);
        if (gesloten) {
            // On to the farewell, as "Sluiten" leads.
            QCOMPARE(gesloten->count(), 1);
            delete gesloten;
        } else {
            QTRY_VERIFY(!w || !w->isVisible());
        }
        // A plain QDialog rejects on Escape. This requires Accepted, the same result its "Sluiten"
        // gives.
        if (scherm == "frmHelp2")
            QCOMPARE(static_cast<frmHelp2*>(eigen.get())->result(), int(QDialog::Accepted));
        if (scherm == "frmGebruik")
            QVERIFY(oefenscherm.isVisible());
    }

    // Focus moves from the labels lblNaam[0..9], and txtHelp shows the explanation for whichever
    // label has focus. Arrows wrap round: from 2, three Ups go 1, 0, 9.
    void theExplanationScreenIsReadWithTabAndArrows() {
        frmHelp2 venster;
        venster.show();
        QVERIFY(QTest::qWaitForWindowActive(&venster));
        // It opens on "Sluiten", with the text box empty.
        QCOMPARE(QApplication::focusWidget(), venster.cmdEinde);
        QVERIFY(venster.txtHelp->toPlainText().isEmpty());
        auto toets = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
        toets(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), venster.lblNaam[0]);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(0));
        // The focused word type is marked by the frame.
        QTRY_VERIFY(FocusRand::huidig() && FocusRand::huidig()->isVisible());
        QCOMPARE(FocusRand::huidig()->doel(), venster.lblNaam[0]);
        QVERIFY(FocusRand::huidig()->geometry().contains(venster.lblNaam[0]->geometry()));
        toets(Qt::Key_Tab);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(1));
        // Down moves focus between labels as Tab does, and the text follows the focus.
        toets(Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), venster.lblNaam[2]);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(2));
        // The page keys scroll the long explanation of the verb without leaving its label.
        QVERIFY(venster.txtHelp->verticalScrollBar()->maximum() > 0);
        toets(Qt::Key_PageDown);
        QVERIFY(venster.txtHelp->verticalScrollBar()->value() > 0);
        QCOMPARE(QApplication::focusWidget(), venster.lblNaam[2]);
        toets(Qt::Key_Up);
        toets(Qt::Key_Up);
        toets(Qt::Key_Up);
        QCOMPARE(QApplication::focusWidget(), venster.lblNaam[9]);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(9));
        // From the last word type on to the text, where it stays to be read.
        toets(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), venster.txtHelp);
        QCOMPARE(venster.txtHelp->toPlainText(), venster.txtWoordsoort.at(9));
    }

    // Tabs are counted from the agreement text Text2. One Tab reaches the button, two the e-mail
    // link and three the website link; schema is the URL scheme that must be opened.
    void theInfoScreensLinksFollowWithTabAndReturn_data() {
        QTest::addColumn<int>("tabs");
        QTest::addColumn<int>("toets");
        QTest::addColumn<QString>("schema");
        QTest::newRow("e-mail with Return") << 2 << int(Qt::Key_Return) << "mailto";
        QTest::newRow("website with Return") << 3 << int(Qt::Key_Return) << "https";
        QTest::newRow("website with Space") << 3 << int(Qt::Key_Space) << "https";
    }
    void theInfoScreensLinksFollowWithTabAndReturn() {
        QFETCH(int, tabs);
        QFETCH(int, toets);
        QFETCH(QString, schema);
        KoppelingenDubbel koppelingen;
        frmGebruik scherm(nullptr, koppelingen);
        // The screen lives on the stack, so deleting itself on close would destroy an object the
        // stack also frees.
        scherm.setAttribute(Qt::WA_DeleteOnClose, false);
        scherm.show();
        QVERIFY(QTest::qWaitForWindowActive(&scherm));
        // It opens on the agreement; Tab goes on to the button and round to the two links.
        QCOMPARE(QApplication::focusWidget(), scherm.Text2);
        for (int i = 0; i < tabs; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), schema == "mailto" ? scherm.lblMail : scherm.lblURL);
        // KoppelingenDubbel records each URL it is asked to open. Nothing must be opened by the
        // Tabs alone, and exactly one URL by Return or Space.
        QVERIFY(koppelingen.geopend.isEmpty());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(toets));
        QCOMPARE(koppelingen.geopend.size(), 1);
        QCOMPARE(koppelingen.geopend.first().scheme(), schema);
    }

    void theFocusFrameIsClearOnEveryBackground_data() {
        QTest::addColumn<QString>("naam");
        QTest::newRow("toolbar picture on the yellow band") << "imgSluiten";
        QTest::newRow("Juist ? on the grey") << "cmdControleer";
        QTest::newRow("a choice in its frame") << "optKeuze2";
    }
    // The frame is judged from a grab of the whole window. It is sampled at the middle of each
    // side, so corners are not checked.
    void theFocusFrameIsClearOnEveryBackground() {
        QFETCH(QString, naam);
        Oefenscherm o;
        QVERIFY(QTest::qWaitForWindowActive(o.scherm.get()));
        auto* doel = o.scherm->findChild<QWidget*>(naam);
        doel->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(FocusRand::huidig() && FocusRand::huidig()->isVisible());
        FocusRand* rand = FocusRand::huidig();
        QCOMPARE(rand->doel(), doel);
        // A dark line at least two pixels wide with a white edge outside it, all round.
        const QImage beeld = o.scherm->grab().toImage();
        // The frame's rectangle in window coordinates, to match the pixels of the grabbed image.
        const QRect r(rand->mapTo(o.scherm.get(), QPoint(0, 0)), rand->size());
        const int d = FocusRand::dikte();
        QVERIFY(d >= 2);
        const QPoint midden = r.center();
        for (const QPoint& buiten : {QPoint(r.left(), midden.y()), QPoint(r.right(), midden.y()),
                                     QPoint(midden.x(), r.top()), QPoint(midden.x(), r.bottom())})
            QCOMPARE(beeld.pixelColor(buiten), QColor(Qt::white));
        // From each outer edge inwards, pixels 1 to d must all be black. With d = 2 the left edge
        // needs white at r.left(), then black at r.left()+1 and r.left()+2.
        for (int i = 1; i <= d; ++i) {
            QCOMPARE(beeld.pixelColor(r.left() + i, midden.y()), QColor(Qt::black));
            QCOMPARE(beeld.pixelColor(r.right() - i, midden.y()), QColor(Qt::black));
            QCOMPARE(beeld.pixelColor(midden.x(), r.top() + i), QColor(Qt::black));
            QCOMPARE(beeld.pixelColor(midden.x(), r.bottom() - i), QColor(Qt::black));
        }
        // It follows the focus and leaves nothing behind.
        o.scherm->cmdHelp->setFocus(Qt::TabFocusReason);
        // QTRY polls because the frame follows focus through the event loop rather than at once.
        QTRY_COMPARE(FocusRand::huidig()->doel(), o.scherm->cmdHelp);
    }

    void theExplanationsScrollBarHandleStandsOut() {
        frmHelp2 venster;
        venster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&venster));
        // The scroll bar must have range, so a text long enough to scroll is shown.
        venster.toonSoort(7); // the pronoun: the longest text
        QScrollBar* balk = venster.txtHelp->verticalScrollBar();
        QVERIFY(balk->maximum() > 0);
        // QScrollBar's own initStyleOption is protected, so the option is filled by hand from the
        // bar's state. This lets the style report where it draws the handle and the groove.
        QStyleOptionSlider optie;
        optie.initFrom(balk);
        optie.orientation = Qt::Vertical;
        optie.minimum = balk->minimum();
        optie.maximum = balk->maximum();
        optie.sliderPosition = balk->sliderPosition();
        optie.sliderValue = balk->value();
        optie.pageStep = balk->pageStep();
        optie.singleStep = balk->singleStep();
        const QRect greep =
            balk->style()->subControlRect(QStyle::CC_ScrollBar, &optie, QStyle::SC_ScrollBarSlider, balk);
        // AddPage is the groove after the handle. With the bar at its start that part is
        // non-empty, giving a groove pixel to sample.
        const QRect gleuf =
            balk->style()->subControlRect(QStyle::CC_ScrollBar, &optie, QStyle::SC_ScrollBarAddPage, balk);
        QVERIFY(!greep.isEmpty() && !gleuf.isEmpty());
        const QImage beeld = balk->grab().toImage();
        const QColor handvat = beeld.pixelColor(greep.center());
        const QColor achter = beeld.pixelColor(gleuf.center());
        // 4.5 to 1 is the WCAG minimum for normal text. On failure the message gives both colours
        // and the ratio found.
        QVERIFY2(contrast(handvat, achter) >= 4.5, qPrintable(QStringLiteral("handle %1 on groove %2: %3 to 1")
                                                                  .arg(handvat.name(), achter.name())
                                                                  .arg(contrast(handvat, achter))));
    }

    // The question must be exposed twice: as static text, and as the name of its group box. Each
    // tool button must be reachable as a Button named by its tooltip.
    void theAccessibilityTreeReadsTheExerciseWindow() {
        Oefenscherm o;
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        frmTaalpit& w = *o.scherm;
        // Fixture line n reads "Zin nummer n met woordn." and asks "woordn", with answer code n % 10.
        const int regel = w.Regel;
        const QString vraag =
            QStringLiteral("Welk soort woord is woord%1 in de zin: Zin nummer %1 met woord%1.").arg(regel);
        QList<Knoop> knopen;
        // The tree is walked from the exercise window down, so only nodes under it count.
        verzamel(QAccessible::queryAccessibleInterface(&w), knopen);
        QVERIFY2(heeft(knopen, QAccessible::StaticText, vraag), qPrintable(vraag));
        QVERIFY(heeft(knopen, QAccessible::Grouping, vraag));
        QVERIFY(heeft(knopen, QAccessible::StaticText, QStringLiteral("je punten: 0")));
        QVERIFY(heeft(knopen, QAccessible::StaticText, QStringLiteral("oefening: 1")));
        for (const char* soort : {"zelfstandig naamwoord", "bijvoeglijk naamwoord", "werkwoord", "lidwoord",
                                  "voorzetsel", "bijwoord", "voegwoord", "voornaamwoord", "telwoord", "tussenwerpsel"})
            QVERIFY2(heeft(knopen, QAccessible::RadioButton, QLatin1String(soort)), soort);
        for (QToolButton* knop : w.findChildren<QToolButton*>()) {
            QVERIFY(!knop->toolTip().isEmpty());
            QVERIFY2(heeft(knopen, QAccessible::Button, knop->toolTip()), qPrintable(knop->toolTip()));
        }
        QVERIFY(heeft(knopen, QAccessible::Button, QStringLiteral("Mijn resultaten")));

        // A right answer: the score and counter read anew, and so does the next question.
        w.optKeuze[regel % 10]->click();
        w.cmdControleer->click();
        // The tree is collected afresh, so stale nodes from before the answer cannot satisfy the
        // checks.
        knopen.clear();
        // The expected next question is built from w.Regel as it stands after the check, whatever
        // line comes next.
        verzamel(QAccessible::queryAccessibleInterface(&w), knopen);
        QVERIFY(heeft(knopen, QAccessible::StaticText, QStringLiteral("je punten: 1")));
        QVERIFY(heeft(knopen, QAccessible::StaticText, QStringLiteral("oefening: 2")));
        QVERIFY(
            heeft(knopen, QAccessible::StaticText,
                  QStringLiteral("Welk soort woord is woord%1 in de zin: Zin nummer %1 met woord%1.").arg(w.Regel)));
    }

    void theVerdictBoxIsAnnounced() {
        // The real box: a screen reader meets it as an alert (and is told so when it shows), with
        // the verdict as its text and its two buttons.
        EchteDialogen echte;
        Oefenscherm o(&echte);
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        QString tekst;
        QAccessible::Role rol = QAccessible::NoRole;
        // Queued before the clicks. The verdict box runs its own modal loop, which fires this
        // timer while the box is showing. The lambda reads the box and then presses Return, which
        // lets click() return.
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            QVERIFY(box);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
            rol = iface->role();
            QList<Knoop> knopen;
            verzamel(iface, knopen);
            for (const Knoop& k : knopen)
                tekst += k.naam + u'\n';
            QTest::keyClick(box, Qt::Key_Return);
        });
        o.scherm->optKeuze[0]->click();
        o.scherm->cmdControleer->click();
        // Read after click() returns, which happens only once Return has closed the box. The
        // counter on 2 then shows that dismissing it led on to the next exercise.
        QCOMPARE(rol, QAccessible::AlertMessage);
        QVERIFY2(tekst.contains(QStringLiteral("woordsoort")), qPrintable(tekst));
        QVERIFY(tekst.contains(QStringLiteral("Meer uitleg")));
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("2"));
    }
};

// Creates the application and runs every test slot. The moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestToegankelijk)
#include "tst_toegankelijk.moc"
