// The layout factor: which factor a screen gets, and every twips-laid window at that factor, with
// the exercise window's controls at their design places times the factor, centred, inside the
// window, re-laid when the window is resized, and its pictures drawn at the size they are shown.
#include "app/frmEinde.h"
#include "app/frmGebruik.h"
#include "app/frmIntro.h"
#include "exercise/Dierenprent.h"
#include "exercise/frmTaalpit.h"
#include "help/frmHelp.h"
#include "help/frmHelp2.h"
#include "platform/Twips.h"
#include "platform/Vensterrand.h"
#include "scores/frmScores1.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/KoppelingenDubbel.h"
#include "support/Oefenomgeving.h"
#include "support/ToevalDubbel.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

namespace {

// A control's design place in twips, relative to its parent; an auto-size label has no size.
struct Ontwerp {
    // The objectName that findChild looks up, so a wrong name fails the test as a missing control
    // rather than as a misplaced one.
    const char* naam;
    // All four are twips before scaling; a width of 0 makes opPlek skip the size check entirely,
    // so the height of such an entry is ignored too.
    double links, boven, breedte, hoogte;
};

// The exercise window as designed: on the window, in the choice frame, in the panels.
const Ontwerp kOpVenster[] = {
    {"Label2", 240, 120, 0, 0},
    {"lblWoord", 3360, 120, 0, 0},
    {"lblZin", 240, 600, 0, 0},
    {"Label3", 240, 1080, 0, 0},
    {"Option1", 4800, 1080, 255, 375},
    {"fraKeuze", 240, 1440, 4815, 3015},
    {"cmdControleer", 1800, 4560, 1575, 735},
    {"cmdHelp", 3960, 4560, 1095, 735},
    {"imgAnimGif0", 240, 4560, 1575, 2700},
    {"imgControle", 2280, 5520, 615, 615},
    {"lbl1", 1920, 6360, 1695, 375},
    {"lblScore", 3840, 6120, 615, 615},
    {"Label5", 1920, 6960, 1695, 375},
    {"lblAantalOef", 3840, 6720, 615, 615},
    {"shp1", 240, 7440, 4455, 855},
    {"imgInfo", 360, 7560, 630, 630},
    {"imgMuziek", 1080, 7560, 630, 630},
    {"imgMuziek2", 1800, 7560, 630, 630},
    {"imgHelp", 2520, 7560, 630, 630},
    {"imgInstellen", 3240, 7560, 630, 630},
    {"imgSluiten", 3960, 7560, 630, 630},
    {"imgResultaten", 4320, 5400, 630, 630},
    {"img01", 5160, 1200, 6735, 7065},
    {"Line1", 0, 8385, 12000, 30},
    {"Line2", 11985, 0, 30, 8400},
    {"fraMuziek", 240, 3840, 2295, 3495},
    {"fraInstellen2", 1800, 4440, 2895, 1455},
    {"fraInstellen3", 1800, 5880, 2895, 1455},
};
// Places relative to the frame or panel that holds each control, so they are checked with a zero
// origin. Several entries share coordinates because they sit in different panels.
const Ontwerp kInFrame[] = {
    {"optKeuze2", 120, 240, 2055, 390},  {"optKeuze4", 2640, 240, 2055, 390},   {"optKeuze3", 120, 600, 2055, 390},
    {"optKeuze5", 2640, 600, 2055, 390}, {"optKeuze8", 120, 960, 2055, 390},    {"optKeuze6", 2640, 960, 2055, 390},
    {"optKeuze0", 120, 1440, 4455, 390}, {"optKeuze1", 120, 1800, 4455, 390},   {"optKeuze7", 120, 2160, 4455, 390},
    {"optKeuze9", 120, 2520, 4455, 390}, {"opt1", 120, 480, 2415, 390},         {"opt2", 120, 960, 2535, 390},
    {"chkGeluid", 120, 480, 1575, 255},  {"cmdInstellen", 960, 840, 1095, 495}, {"cmdMuziekKeuze", 720, 3000, 855, 375},
    {"optMuziek0", 120, 360, 2135, 345}, {"optMuziek5", 120, 2520, 2135, 345},
};

// Scales twips by the factor and converts them to pixels with the horizontal twips-per-pixel
// ratio, which is used for heights as well. At 15 twips per pixel and factor 1.6, 12000 twips give
// 1280 pixels.
int px(double twips, double factor) {
    return qRound(twips * factor / Twips::perPixelX());
}

// Within one pixel of the design place times the factor, moved by `oorsprong`.
bool opPlek(const QWidget* w, const Ontwerp& o, double factor, QPoint oorsprong, QString& fout) {
    // Example for cmdControleer at 1.6 with no origin: 1800→192, 4560→486.4→486, 1575→168,
    // 735→78.4→78.
    const QRect verwacht(oorsprong.x() + px(o.links, factor), oorsprong.y() + px(o.boven, factor),
                         px(o.breedte, factor), px(o.hoogte, factor));
    const QRect g = w->geometry();
    // One pixel of slack on each axis absorbs rounding differences between this computation and
    // the window's own layout.
    const bool plek = qAbs(g.x() - verwacht.x()) <= 1 && qAbs(g.y() - verwacht.y()) <= 1;
    // Auto-size labels (width 0) pass on place alone.
    const bool maat =
        o.breedte == 0 || (qAbs(g.width() - verwacht.width()) <= 1 && qAbs(g.height() - verwacht.height()) <= 1);
    // fout is only written on failure; callers reuse one string across a loop and read it only
    // when this returns false.
    if (!plek || !maat)
        fout = QStringLiteral("%1 at %2,%3 %4x%5, expected %6,%7 %8x%9")
                   .arg(QLatin1String(o.naam))
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height())
                   .arg(verwacht.x())
                   .arg(verwacht.y())
                   .arg(o.breedte == 0 ? QStringLiteral("-") : QString::number(verwacht.width()))
                   .arg(verwacht.height());
    return plek && maat;
}

} // namespace

// Drives the exercise window and the other windows through their public members and object names,
// each test setting or measuring the shared Twips factor.
class TestSchaal : public QObject {
    Q_OBJECT

    struct Oefenscherm {
        // Supplies the paths (pad) and file writing (schrijfBestand) for the fixture's Beeld and
        // Data folders used below.
        Oefenomgeving omgeving;
        // The three doubles are handed to the window in open(), so they must outlive scherm; as
        // members declared earlier, they are destroyed after it.
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        // Null until open() is called.
        std::unique_ptr<frmTaalpit> scherm;

        // The shipped animal drawings go with the fixture's small photos, listed as ours.
        explicit Oefenscherm(bool tekeningen = true) {
            if (!tekeningen)
                return;
            // Nineteen animals, numbered from 1.
            for (int i = 1; i <= 19; ++i)
                QFile::copy(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/dier%1.svg").arg(i),
                            omgeving.pad(QStringLiteral("Beeld"), QStringLiteral("dier%1.svg").arg(i)));
            // The list is written after the copies but hashes only the .jpg photos already in the
            // fixture, not the copied drawings.
            meldFotosAlsOnze();
        }
        // Beeld/dieren.sha256 with the photos now in the fixture.
        void meldFotosAlsOnze() {
            // Builds a sha256sum-style listing: hex digest, two spaces, file name, newline.
            QByteArray lijst;
            for (int i = 1; i <= 19; ++i) {
                QFile foto(omgeving.pad(QStringLiteral("Beeld"), QStringLiteral("dier%1.jpg").arg(i)));
                // A photo that cannot be opened, for example one a test removed, is simply left
                // out of the list.
                if (foto.open(QIODevice::ReadOnly))
                    lijst += QCryptographicHash::hash(foto.readAll(), QCryptographicHash::Sha256).toHex() +
                             QByteArray("  dier") + QByteArray::number(i) + ".jpg\n";
            }
            // The file name is Dierenprent::Lijst, the same name the last test copies from the
            // shipped Beeld folder.
            omgeving.schrijfBestand(QStringLiteral("Beeld"), QString::fromLatin1(Dierenprent::Lijst), lijst);
        }
        void open(QSize maat) {
            // A second call destroys the previous window through the unique_ptr.
            scherm = std::make_unique<frmTaalpit>(OefenDiensten{dialogen, geluid, toeval});
            // The size is set before show(), so the first layout already sees it and computes its
            // factor from it.
            scherm->resize(maat);
            scherm->show();
        }
    };

private Q_SLOTS:
    // Runs before each test.
    void init() {
        // These tests choose their factor; the classic one is the start of every window.
        qunsetenv("TAALPIT_SCHAAL");
        // Resets the global factor before each test starts from it.
        Twips::zetFactor(1);
    }
    // After each test, pins the variable and the factor back to 1, so anything run afterwards lays
    // out at the classic size.
    void cleanup() {
        qputenv("TAALPIT_SCHAAL", "1");
        Twips::zetFactor(1);
    }

    // Each expected factor is the smaller of width/800 and height/560, rounded down to hundredths,
    // with 0.5 as the floor.
    void theFactorFillsTheScreen_data() {
        QTest::addColumn<QSizeF>("ruimte");
        QTest::addColumn<double>("factor");
        // The work area is 800 x 560 pixels at factor 1 (12000 x 8400 twips at 96 DPI).
        QTest::newRow("800 x 600") << QSizeF(800, 600) << 1.0;
        // 1366/800 = 1.7075 and 768/560 = 1.3714; the smaller, cut to hundredths, is 1.37.
        QTest::newRow("1366 x 768") << QSizeF(1366, 768) << 1.37;
        // 1080/560 = 1.9286 is cut to 1.92, not rounded up to 1.93.
        QTest::newRow("1920 x 1080") << QSizeF(1920, 1080) << 1.92;
        // At a device scale of 2, the space is given in logical pixels: 640 x 512 gives 0.8 from
        // the width.
        QTest::newRow("1280 x 1024 at scale 2") << QSizeF(1280 / 2.0, 1024 / 2.0) << 0.8;
        QTest::newRow("1920 x 1080 less a title bar") << QSizeF(1920, 1060) << 1.89;
        // Both ratios are exactly 1.6, so no rounding pulls the result below.
        QTest::newRow("exactly 1.6 times the work area") << QSizeF(1280, 896) << 1.6;
        // 0.25 and 0.18 would be smaller than 0.5, so the lower limit takes over.
        QTest::newRow("a tiny window stops at half size") << QSizeF(200, 100) << 0.5;
    }
    void theFactorFillsTheScreen() {
        QFETCH(QSizeF, ruimte);
        QFETCH(double, factor);
        // QCOMPARE on doubles uses a fuzzy comparison, so 1.37 matches however the factor was
        // computed.
        QCOMPARE(Twips::passendeFactor(ruimte, QSizeF(800, 560)), factor);
    }

    // Values from TAALPIT_SCHAAL: surrounding spaces are accepted, while text, zero and an unset
    // variable all leave the choice to the screen.
    void taalpitSchaalFixesTheFactor_data() {
        QTest::addColumn<QByteArray>("waarde");
        QTest::addColumn<double>("factor");
        QTest::newRow("1 is the classic size") << QByteArray("1") << 1.0;
        QTest::newRow("a fraction") << QByteArray(" 1.25 ") << 1.25;
        QTest::newRow("not a number: the screen decides") << QByteArray("groot") << 1.92;
        QTest::newRow("zero: the screen decides") << QByteArray("0") << 1.92;
        QTest::newRow("unset: the screen decides") << QByteArray() << 1.92;
    }
    void taalpitSchaalFixesTheFactor() {
        QFETCH(QByteArray, waarde);
        QFETCH(double, factor);
        // A null value means the variable stays unset, as init left it.
        if (!waarde.isNull())
            qputenv("TAALPIT_SCHAAL", waarde);
        // At 15 twips per pixel the multiplier is 1 and the screen is plain 1920 x 1080, which
        // gives the same 1.92 as in the first test.
        const QSizeF scherm = QSizeF(1920, 1080) * (15.0 / Twips::perPixelX());
        QCOMPARE(Twips::factorVoor(scherm), factor);
    }

    // extra is added to an exact fit. The factor stays the same because the other axis limits it,
    // and the surplus becomes centring room.
    void everyControlOfTheExerciseWindowScales_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("extra");
        // 874/800 = 1.09, but 560/560 = 1, so the factor stays 1 and 37 pixels go to each side.
        QTest::newRow("1, room to the sides") << 1.0 << QSize(74, 0);
        // 942/560 = 1.68, but 1280/800 = 1.6 limits it, leaving 23 pixels above and below.
        QTest::newRow("1.6, room above and below") << 1.6 << QSize(0, 46);
        QTest::newRow("2.4, room to the sides") << 2.4 << QSize(120, 0);
    }
    void everyControlOfTheExerciseWindowScales() {
        QFETCH(double, factor);
        QFETCH(QSize, extra);
        Oefenscherm o;
        // The exact-fit size for the factor plus the surplus, e.g. 1280 x 896 + 0 x 46 at 1.6.
        o.open(QSize(px(12000, factor), px(8400, factor)) + extra);
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        frmTaalpit& w = *o.scherm;
        QCOMPARE(w.schaal(), factor);
        // The surplus is split evenly, rounding down: 74 wide gives an x of 37.
        const QPoint oorsprong(extra.width() / 2, extra.height() / 2);
        QCOMPARE(w.werkOorsprong(), oorsprong);
        // The other windows follow.
        QCOMPARE(Twips::factor(), factor);

        QString fout;
        // Window-level controls must be direct children of the window, not merely somewhere below
        // it.
        for (const Ontwerp& o : kOpVenster) {
            auto* c = w.findChild<QWidget*>(QLatin1String(o.naam));
            QVERIFY2(c && c->parentWidget() == &w, o.naam);
            QVERIFY2(opPlek(c, o, factor, oorsprong, fout), qPrintable(fout));
        }
        // Found anywhere below the window; their geometry is relative to the parent frame, hence
        // the zero origin.
        for (const Ontwerp& o : kInFrame) {
            auto* c = w.findChild<QWidget*>(QLatin1String(o.naam));
            QVERIFY2(c, o.naam);
            QVERIFY2(opPlek(c, o, factor, QPoint(), fout), qPrintable(fout));
        }
        // Fonts scale with the places.
        QCOMPARE(w.lblScore->font().pointSizeF(), 27.75 * factor);
        QCOMPARE(w.optKeuze[0]->font().pointSizeF(), 15.75 * factor);
        QCOMPARE(w.cmdControleer->font().pointSizeF(), 18 * factor);
        QCOMPARE(w.fraInstellen2->font().pointSizeF(), 14.25 * factor);

        // Nothing that shows lies outside the window. The edge lines are centred on the work
        // area's edges: at an exact fit their outer half falls outside, their inner half shows.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            // Panels and controls that are hidden are left out, since only what shows must fit.
            if (!c->isVisibleTo(&w))
                continue;
            // mapTo gives nested controls their place in window coordinates before the containment
            // check.
            QRect plek(c->mapTo(&w, QPoint(0, 0)), c->size());
            // At factor 1, Line1 is 2 px tall at y 559 in a 560-px window. Trimming to half its
            // height keeps only row 559, which lies inside.
            if (c == w.Line1)
                plek.setBottom(plek.top() + plek.height() / 2 - 1);
            // Line2 is treated the same way at the right edge.
            if (c == w.Line2)
                plek.setRight(plek.left() + plek.width() / 2 - 1);
            QVERIFY2(w.rect().contains(plek), qPrintable(c->objectName() + " lies outside the window"));
        }

        // The pictures are drawn at the size they are shown: the animal from its drawing, the
        // toolbar picture and the tick at their controls' sizes.
        const qreal dpr = w.devicePixelRatioF();
        // A pixmap of exactly the contents size times the ratio shows the picture was rendered for
        // this size, not stretched.
        QCOMPARE(w.img01->pixmap().size(), w.img01->contentsRect().size() * dpr);
        // The toolbar picture's icon size follows the control's scaled size.
        QCOMPARE(w.imgInfo->iconSize(), w.imgInfo->size());
        QCOMPARE(w.imgInfo->icon().pixmap(w.imgInfo->size(), dpr).size(), w.imgInfo->size() * dpr);
        // The tick in imgGoed is rendered at the size of the imgControle control.
        QCOMPARE(w.imgGoed->pixmap().size(), w.imgControle->size() * dpr);
    }

    // Starts at an exact fit for 1.6, then resizes up and down again.
    void aResizeLaysTheWindowOutAgain() {
        Oefenscherm o;
        o.open(QSize(px(12000, 1.6), px(8400, 1.6)));
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        frmTaalpit& w = *o.scherm;
        QCOMPARE(w.schaal(), 1.6);
        // The window manager makes it larger: the layout follows, the owl's frames too.
        w.resize(px(12000, 2.4) + 100, px(8400, 2.4));
        // QTRY waits while events are processed, because the new layout follows the resize only
        // once the event loop has delivered it.
        QTRY_COMPARE(w.schaal(), 2.4);
        QCOMPARE(w.werkOorsprong(), QPoint(50, 0));
        QString fout;
        // The place is checked against the new origin, not against the corner.
        QVERIFY2(opPlek(w.img01, {"img01", 5160, 1200, 6735, 7065}, 2.4, QPoint(50, 0), fout), qPrintable(fout));
        QVERIFY2(opPlek(w.imgSluiten, {"imgSluiten", 3960, 7560, 630, 630}, 2.4, QPoint(50, 0), fout),
                 qPrintable(fout));
        // Every control named imgAnimGif plus digits must sit exactly where the first one does
        // after the relayout.
        for (QLabel* frame : w.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^imgAnimGif\\d+$"))))
            QCOMPARE(frame->geometry(), w.imgAnimGif0->geometry());
        // The picture is re-rendered for its new, larger contents size.
        QCOMPARE(w.img01->pixmap().size(), w.img01->contentsRect().size() * w.devicePixelRatioF());
        // And a smaller window makes it smaller again.
        w.resize(px(12000, 1.0), px(8400, 1.0));
        QTRY_COMPARE(w.schaal(), 1.0);
        QCOMPARE(w.werkOorsprong(), QPoint(0, 0));
        QCOMPARE(Twips::factor(), 1.0);
    }

    // A null drawing means no .svg is written at all; this differs from the empty one in the row
    // for an empty file.
    void theAnimalFallsBackToItsPhoto_data() {
        QTest::addColumn<QByteArray>("tekening"); // null: no drawing at all
        QTest::addColumn<bool>("foto");
        QTest::addColumn<bool>("getekend");
        QTest::addColumn<bool>("ons"); // the photos are the ones we ship
        const QByteArray svg("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                             "<rect width=\"10\" height=\"10\" fill=\"#336699\"/></svg>");
        // Oefenscherm(false) copies no shipped drawings, so a row without a drawing really has
        // none.
        QTest::newRow("no drawing: the photo") << QByteArray() << true << false << true;
        QTest::newRow("damaged drawing: the photo") << QByteArray("<svg><path d=\"M 0 0 L") << true << false << true;
        QTest::newRow("not a drawing at all: the photo")
            << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << true << false << true;
        // Empty but not null, so an empty .svg file is written.
        QTest::newRow("an empty drawing file: the photo") << QByteArray("") << true << false << true;
        // Unreadable drawing and the photos removed: nothing to show.
        QTest::newRow("neither: an empty picture") << QByteArray("garbage") << false << false << true;
        QTest::newRow("a drawing beside our photo: drawn at the shown size") << svg << true << true << true;
        // Without the hash list the photo counts as not ours, and it wins over the drawing.
        QTest::newRow("a drawing beside a teacher's photo: the photo") << svg << true << false << false;
        QTest::newRow("a drawing and no photo: drawn") << svg << false << true << false;
    }
    void theAnimalFallsBackToItsPhoto() {
        QFETCH(QByteArray, tekening);
        QFETCH(bool, foto);
        QFETCH(bool, getekend);
        QFETCH(bool, ons);
        Oefenscherm o(false);
        // The list hashes the fixture's photos before any file here is changed.
        if (ons)
            o.meldFotosAlsOnze();
        // Every one of the nineteen animals gets the same drawing and photo state, so the result
        // does not depend on which animal the window picks.
        for (int i = 1; i <= 19; ++i) {
            const QString naam = QStringLiteral("dier%1").arg(i);
            if (!tekening.isNull())
                o.omgeving.schrijfBestand(QStringLiteral("Beeld"), naam + QStringLiteral(".svg"), tekening);
            if (!foto)
                QFile::remove(o.omgeving.pad(QStringLiteral("Beeld"), naam + QStringLiteral(".jpg")));
        }
        o.open(QSize(px(12000, 1.6), px(8400, 1.6)));
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        const QPixmap beeld = o.scherm->img01->pixmap();
        if (getekend) {
            QCOMPARE(beeld.size(), o.scherm->img01->contentsRect().size() * o.scherm->devicePixelRatioF());
            // The centre pixel carries the drawing's fill colour, proving the drawing and not the
            // photo was rendered.
            QCOMPARE(beeld.toImage().pixelColor(beeld.width() / 2, beeld.height() / 2), QColor(0x33, 0x66, 0x99));
        } else if (foto) {
            // The photo is shown at its own pixel size.
            QCOMPARE(beeld.size(), QSize(8, 8)); // the fixture's photo
        } else {
            QVERIFY(beeld.isNull());
        }
        // The drill goes on as ever.
        o.scherm->optKeuze[0]->click();
        o.scherm->cmdControleer->click();
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("2"));
    }

    // kleiner means the font ends below the design's 15.75 pt; omgebroken means the label wraps.
    void aLongSentenceStaysLeftOfThePicturesEdge_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("woorden");
        QTest::addColumn<bool>("kleiner");
        QTest::addColumn<bool>("omgebroken");
        QTest::newRow("short, at 1.6: as designed") << 1.6 << 4 << false << false;
        QTest::newRow("long, at 1: shrinks") << 1.0 << 20 << true << false;
        QTest::newRow("long, at 2.4: shrinks") << 2.4 << 20 << true << false;
        QTest::newRow("far too long, at 1.6: 9 pt and wrapped") << 1.6 << 40 << true << true;
    }
    void aLongSentenceStaysLeftOfThePicturesEdge() {
        QFETCH(double, factor);
        QFETCH(int, woorden);
        QFETCH(bool, kleiner);
        QFETCH(bool, omgebroken);
        Oefenscherm o;
        QStringList zin;
        for (int i = 0; i < woorden; ++i)
            zin << (i == 1 ? QStringLiteral("spelen") : QStringLiteral("Wij"));
        // The row has three fields separated by '|', ending in CR LF.
        const QByteArray regel = (zin.join(u' ') + QStringLiteral(" allemaal.|2|spelen\r\n")).toLatin1();
        // Every line is identical, so whichever line the window takes shows this sentence.
        o.omgeving.schrijfBestand(QStringLiteral("Data"), QStringLiteral("zinnen1.txt"), regel.repeated(143));
        o.open(QSize(px(12000, factor), px(8400, factor)));
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        QLabel* lblZin = o.scherm->lblZin;
        QVERIFY(lblZin->text().startsWith(QStringLiteral("Wij spelen")));
        // The sentence may not extend past the picture's right edge, and must end above the
        // picture's top.
        QVERIFY2(lblZin->geometry().right() <= o.scherm->img01->geometry().right(),
                 qPrintable(QStringLiteral("the sentence reaches %1, the picture's edge is at %2")
                                .arg(lblZin->geometry().right())
                                .arg(o.scherm->img01->geometry().right())));
        QVERIFY(lblZin->geometry().bottom() < o.scherm->img01->y());
        // Dividing by the factor brings the size back to design points, so one limit serves every
        // factor.
        const double punten = lblZin->font().pointSizeF() / factor;
        QCOMPARE(punten < 15.75, kleiner);
        // A small tolerance keeps the division from failing the 9 pt minimum by a rounding error.
        QVERIFY(punten >= 9.0 - 1e-9);
        QCOMPARE(lblZin->wordWrap(), omgebroken);
        // A wrapped sentence has reached the 9 pt minimum exactly.
        if (omgebroken)
            QCOMPARE(punten, 9.0);
    }

    // One control of each window laid out in twips, at a factor set before it opens.
    void everyTwipsWindowFollowsTheFactor_data() {
        // The window is chosen by class name in the test.
        QTest::addColumn<QString>("venster");
        // An empty size skips the window size check.
        QTest::addColumn<QSizeF>("maat"); // the window's design size in twips; empty when maximised
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QRectF>("plek");
        // Design point size; 0 skips the font check.
        QTest::addColumn<double>("punten");
        // At 1.6 the splash is expected at 722 x 574 pixels (6765 × 1.6 / 15 and 5385 × 1.6 / 15).
        QTest::newRow("splash") << "frmIntro" << QSizeF(6765, 5385) << "FrameIntro" << QRectF(240, 120, 6240, 5010)
                                << 0.0;
        QTest::newRow("splash: name") << "frmIntro" << QSizeF(6765, 5385) << "Label1" << QRectF(3600, 240, 2370, 1365)
                                      << 32.25;
        QTest::newRow("top-10") << "frmScores1" << QSizeF(6435, 4305) << "cmdSluiten" << QRectF(3240, 3600, 1455, 585)
                                << 18.0;
        QTest::newRow("top-10: heading") << "frmScores1" << QSizeF(6435, 4305) << "Label3"
                                         << QRectF(600, 120, 1935, 375) << 15.75;
        QTest::newRow("info screen") << "frmGebruik" << QSizeF() << "Text2" << QRectF(360, 3360, 11535, 3735) << 10.0;
        QTest::newRow("info screen: button")
            << "frmGebruik" << QSizeF() << "cmdSluit" << QRectF(4680, 7440, 3375, 615) << 9.75;
        QTest::newRow("rolling help") << "frmHelp" << QSizeF(8415, 4920) << "cmdEinde" << QRectF(3720, 4320, 1215, 495)
                                      << 15.75;
        QTest::newRow("explanation screen")
            << "frmHelp2" << QSizeF(11985, 6090) << "txtHelp" << QRectF(4680, 600, 7215, 4695) << 12.0;
        QTest::newRow("farewell") << "frmEinde" << QSizeF() << "imgEinde" << QRectF(2760, 0, 6255, 5715) << 0.0;
        QTest::newRow("farewell: thanks")
            << "frmEinde" << QSizeF() << "Label2" << QRectF(3960, 5760, 1815, 495) << 20.25;
    }
    void everyTwipsWindowFollowsTheFactor() {
        QFETCH(QString, venster);
        QFETCH(QSizeF, maat);
        QFETCH(QString, naam);
        QFETCH(QRectF, plek);
        QFETCH(double, punten);
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        KoppelingenDubbel koppelingen;
        const double factor = 1.6;
        // Set before construction, because each window is expected to lay itself out at the factor
        // in effect when it is built.
        Twips::zetFactor(factor);
        std::unique_ptr<QWidget> w;
        // frmHelp::toon returns a raw pointer, which the unique_ptr adopts and deletes with the
        // others.
        if (venster == "frmIntro")
            w = std::make_unique<frmIntro>(frmIntro::Stappen{dialogen, {}, {}});
        else if (venster == "frmScores1")
            w = std::make_unique<frmScores1>();
        else if (venster == "frmGebruik")
            w = std::make_unique<frmGebruik>(nullptr, koppelingen);
        else if (venster == "frmHelp")
            w.reset(frmHelp::toon());
        else if (venster == "frmHelp2")
            w = std::make_unique<frmHelp2>();
        else
            w = std::make_unique<frmEinde>(std::function<void()>());
        // Maximised windows have no design size to check.
        if (!maat.isEmpty())
            QCOMPARE(w->size(), QSize(px(maat.width(), factor), px(maat.height(), factor)));
        auto* c = w->findChild<QWidget*>(naam);
        QVERIFY(c);
        QString fout;
        // n holds the Latin-1 bytes alive while the temporary Ontwerp points into them.
        const QByteArray n = naam.toLatin1();
        QVERIFY2(opPlek(c, {n.constData(), plek.x(), plek.y(), plek.width(), plek.height()}, factor, QPoint(), fout),
                 qPrintable(fout));
        if (punten > 0)
            QCOMPARE(c->font().pointSizeF(), punten * factor);
        // Only frmHelp has a rolling panel, so the extra checks apply to it alone.
        if (auto* hulp = qobject_cast<frmHelp*>(w.get())) {
            // The roll keeps the design's pixels: it starts one panel height, unscaled, below the top.
            QCOMPARE(hulp->helpY(), qRound(hulp->picEinde->binnenMaat().height() / factor));
            // The roll's buffer is sized in device pixels to the panel's inner size.
            QCOMPARE(hulp->buffer().size(), hulp->picEinde->binnenMaat() * hulp->devicePixelRatioF());
        }
    }

    // Every coloured button face is one flat colour, exactly the design's, from edge to edge:
    // sampled down both sides of the face, inside the raised edge and clear of the caption.
    void everyButtonFaceIsItsFlatColour_data() {
        // Rows for the colour check.
        QTest::addColumn<QString>("venster");
        QTest::addColumn<QString>("knop");
        QTest::addColumn<QColor>("kleur");
        // Expected faces: pure yellow, green, cyan, or 0xC0FFFF.
        QTest::newRow("Juist ?") << "frmTaalpit"
                                 << "cmdControleer" << QColor(255, 255, 0);
        QTest::newRow("Help") << "frmTaalpit"
                              << "cmdHelp" << QColor(0, 255, 0);
        QTest::newRow("settings: Sluiten") << "frmTaalpit"
                                           << "cmdInstellen" << QColor(0, 255, 0);
        QTest::newRow("rolling help: Sluiten") << "frmHelp"
                                               << "cmdEinde" << QColor(0, 255, 255);
        QTest::newRow("explanation: Sluiten") << "frmHelp2"
                                              << "cmdEinde" << QColor(0, 255, 255);
        QTest::newRow("top-10: Sluiten") << "frmScores1"
                                         << "cmdSluiten" << QColor(0xC0, 0xFF, 0xFF);
    }
    void everyButtonFaceIsItsFlatColour() {
        QFETCH(QString, venster);
        QFETCH(QString, knop);
        QFETCH(QColor, kleur);
        Oefenscherm o;
        std::unique_ptr<QWidget> ander;
        QWidget* w = nullptr;
        // The exercise window opens at factor 1; clicking imgInstellen is what must make
        // cmdInstellen visible for the check below.
        if (venster == "frmTaalpit") {
            o.open(QSize(px(12000, 1.0), px(8400, 1.0)));
            w = o.scherm.get();
            o.scherm->imgInstellen->click();
        } else if (venster == "frmHelp") {
            // The button is shown explicitly; this window is deleted by hand at the end, as
            // nothing here owns it.
            w = frmHelp::toon();
            w->findChild<QPushButton*>(knop)->show();
        } else {
            ander = venster == "frmHelp2" ? std::unique_ptr<QWidget>(new frmHelp2) : std::make_unique<frmScores1>();
            w = ander.get();
            w->show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* k = w->findChild<QPushButton*>(knop);
        QVERIFY(k && k->isVisible());
        // grab renders the button alone, so the coordinates are relative to its face.
        const QImage beeld = k->grab().toImage();
        // Sampling 4 px in from each side, in two columns over every inner row, keeps clear of the
        // raised edge and of the centred caption.
        const int rand = 4;
        int afwijkend = 0;
        QString eerste;
        for (int y = rand; y < beeld.height() - rand; ++y)
            for (int x : {rand, beeld.width() - 1 - rand}) {
                const QColor c = beeld.pixelColor(x, y);
                // Up to 2 per channel is tolerated, so any other deviation counts as a pixel that
                // is off.
                if (qAbs(c.red() - kleur.red()) > 2 || qAbs(c.green() - kleur.green()) > 2 ||
                    qAbs(c.blue() - kleur.blue()) > 2) {
                    // The count keeps going, but only the first stray pixel is reported.
                    if (afwijkend++ == 0)
                        eerste = QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(c.name());
                }
            }
        QVERIFY2(afwijkend == 0,
                 qPrintable(QStringLiteral("%1 pixels differ from %2; %3").arg(afwijkend).arg(kleur.name(), eerste)));
        // The other windows are owned by o or ander and are freed at scope exit.
        if (venster == "frmHelp")
            delete w;
    }

    // The five windows the pupil meets ask for a title bar without window menu and without
    // minimise, maximise or close buttons; the explanation screen for a sizable border alone.
    void everyWindowAsksForATitleBarWithoutButtons_data() {
        // rekbaar marks the one window that may be resized.
        QTest::addColumn<QString>("venster");
        QTest::addColumn<bool>("rekbaar");
        QTest::newRow("exercise") << "frmTaalpit" << false;
        QTest::newRow("info") << "frmGebruik" << false;
        QTest::newRow("top-10") << "frmScores1" << false;
        QTest::newRow("farewell") << "frmEinde" << false;
        QTest::newRow("rolling help") << "frmHelp" << false;
        QTest::newRow("explanation") << "frmHelp2" << true;
    }
    void everyWindowAsksForATitleBarWithoutButtons() {
        QFETCH(QString, venster);
        QFETCH(bool, rekbaar);
        Oefenscherm o;
        KoppelingenDubbel koppelingen;
        std::unique_ptr<QWidget> w;
        if (venster == "frmTaalpit") {
            o.open(QSize(px(12000, 1.0), px(8400, 1.0)));
            // The window moves out of o into w, so all cases share one owner. w is declared after
            // o and koppelingen and is destroyed before them, while its services still exist.
            w = std::move(o.scherm);
        } else if (venster == "frmGebruik") {
            w = std::make_unique<frmGebruik>(nullptr, koppelingen);
        } else if (venster == "frmScores1") {
            w = std::make_unique<frmScores1>();
        } else if (venster == "frmEinde") {
            w = std::make_unique<frmEinde>(std::function<void()>());
        } else if (venster == "frmHelp") {
            w.reset(frmHelp::toon());
        } else {
            w = std::make_unique<frmHelp2>();
        }
        const Qt::WindowFlags f = w->windowFlags();
        // Without CustomizeWindowHint, Qt adds its default title bar buttons, whatever the other
        // flags say.
        QVERIFY(f.testFlag(Qt::CustomizeWindowHint));
        // The sizable window asks for no title hint at all.
        QCOMPARE(f.testFlag(Qt::WindowTitleHint), !rekbaar);
        for (Qt::WindowType knop : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                    Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
            QVERIFY2(!f.testFlag(knop), qPrintable(QString::number(knop, 16)));
        // The hints the window manager reads are written whenever the window shows.
        QVERIFY(w->findChild<QObject*>(QStringLiteral("vensterrand")));

        using namespace Vensterrand;
        // Motif window manager hints, read by X11 window managers. The flags mark both the
        // functions field and the decorations field as meaningful.
        const MotifHints h = hintsVoor(rekbaar ? Rand::Rekbaar : Rand::Vast);
        QCOMPARE(h.flags, MwmHintsFunctions | MwmHintsDecorations);
        // In Motif hints, the All bit means "everything except the listed bits", so it must be
        // clear for the listed bits to be taken as given.
        QCOMPARE(h.functions & (MwmFuncAll | MwmFuncMinimize | MwmFuncMaximize | MwmFuncClose), 0u);
        QVERIFY(h.functions & MwmFuncMove);
        // Resizing is offered as a function, and resize handles (ResizeH) as a decoration, only
        // for the sizable window.
        QCOMPARE(bool(h.functions & MwmFuncResize), rekbaar);
        QCOMPARE(h.decorations & (MwmDecorAll | MwmDecorMenu | MwmDecorMinimize | MwmDecorMaximize), 0u);
        QCOMPARE(bool(h.decorations & MwmDecorTitle), !rekbaar);
        QVERIFY(h.decorations & MwmDecorBorder);
        QCOMPARE(bool(h.decorations & MwmDecorResizeh), rekbaar);
    }

    // A teacher's own JPEG in Beeld is shown as it is; the animals we ship stay drawn from their
    // sources at the size they are shown (here at the 1920 x 1080 factor), recognised by the
    // SHA-256 list that ships with them.
    void aTeachersOwnPhotoIsShownAndOurAnimalsStayDrawn() {
        // No drawings or list from the constructor; the shipped set is copied next.
        Oefenscherm o(false);
        // Takes every shipped animal file plus the hash list.
        for (const QString& naam :
             QDir(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld"))
                 .entryList({QStringLiteral("dier*.*"), QString::fromLatin1(Dierenprent::Lijst)})) {
            const QString doel = o.omgeving.pad(QStringLiteral("Beeld"), naam);
            // QFile::copy does not overwrite an existing file, so any fixture copy is removed
            // first.
            QFile::remove(doel);
            QVERIFY(QFile::copy(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/") + naam, doel));
        }
        const QString eigen = o.omgeving.pad(QStringLiteral("Beeld"), QStringLiteral("dier5.jpg"));
        // Before the swap, the shipped photo matches its entry in the list.
        QVERIFY(Dierenprent::meegeleverd(eigen));
        QImage foto(120, 90, QImage::Format_RGB32);
        foto.fill(QColor(200, 40, 160));
        QFile::remove(eigen);
        // The replacement's hash is not in the list, so it counts as the teacher's own.
        QVERIFY(foto.save(eigen, "JPG"));
        QVERIFY(!Dierenprent::meegeleverd(eigen));
        // 4.5/19 lies in the middle of the fifth of nineteen equal steps, clear of either
        // neighbour; the window's BeeldNr is checked to be 5.
        o.toeval.reeks = {4.5 / 19}; // animal 5 first
        o.open(QSize(px(12000, 1.92), px(8400, 1.92)));
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        QCOMPARE(o.scherm->BeeldNr, 5);
        QPixmap beeld = o.scherm->img01->pixmap();
        // The teacher's photo keeps its own 120 x 90 pixels and is not redrawn.
        QCOMPARE(beeld.size(), QSize(120, 90));
        // A 12-per-channel margin allows for JPEG compression of the flat fill.
        const QColor midden = o.scherm->img01->grab().toImage().pixelColor(o.scherm->img01->rect().center());
        QVERIFY2(qAbs(midden.red() - 200) < 12 && qAbs(midden.green() - 40) < 12 && qAbs(midden.blue() - 160) < 12,
                 qPrintable(midden.name()));
        // The next animal is ours: drawn at the size it is shown.
        o.scherm->optKeuze[0]->click();
        o.scherm->cmdControleer->click();
        // One answer moves on to animal 6, which is ours and in the list.
        QCOMPARE(o.scherm->BeeldNr, 6);
        beeld = o.scherm->img01->pixmap();
        QCOMPARE(beeld.size(), o.scherm->img01->contentsRect().size() * o.scherm->devicePixelRatioF());
        // At 1.92, img01 is 6735 × 1.92 / 15 ≈ 862 px wide, well above the bound.
        QVERIFY(beeld.width() > 449); // sharper than the shipped JPEG could be
    }

    // The info screen and the farewell follow the layout factor at 1920 x 1080 and are centred
    // in the window, as the exercise window is.
    void infoAndFarewellFollowTheFactorCentred_data() {
        // The expected factors for the info screen and the farewell.
        QTest::addColumn<QString>("venster");
        QTest::addColumn<double>("factor");
        // For 1920 x 1050: 1920/800 = 2.4 and 1050/560 = 1.875, cut to 1.87.
        QTest::newRow("info screen: the exercise factor") << "frmGebruik" << 1.87;
        // The farewell's own design is 15630 x 10905 twips, i.e. 1042 x 727 px at factor 1:
        // 1920/1042 = 1.84 and 1050/727 = 1.444, giving 1.44.
        QTest::newRow("farewell: as large as its design fits") << "frmEinde" << 1.44;
    }
    void infoAndFarewellFollowTheFactorCentred() {
        QFETCH(QString, venster);
        QFETCH(double, factor);
        Oefenomgeving omgeving;
        KoppelingenDubbel koppelingen;
        // The exercise window's factor in a maximised 1920 x 1080 window under a title bar.
        const QSize maat(1920, 1050);
        // passendeFactor is called with the space alone here and must give the exercise window's
        // 1.87.
        Twips::zetFactor(Twips::passendeFactor(QSizeF(maat)));
        QCOMPARE(Twips::factor(), 1.87);
        std::unique_ptr<QWidget> w;
        QRect vlak;
        if (venster == "frmGebruik")
            w = std::make_unique<frmGebruik>(nullptr, koppelingen);
        else
            w = std::make_unique<frmEinde>(std::function<void()>());
        // Resized before show, as a maximised window would be.
        w->resize(maat);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QString fout;
        if (auto* info = qobject_cast<frmGebruik*>(w.get())) {
            // The layout may settle only after events, hence the wait.
            QTRY_COMPARE(info->schaal(), factor);
            // The work area: the origin plus the scaled 12000 x 8400 design.
            vlak = QRect(info->werkOorsprong(), QSize(px(12000, factor), px(8400, factor)));
            QVERIFY2(opPlek(info->Text2, {"Text2", 360, 3360, 11535, 3735}, factor, info->werkOorsprong(), fout),
                     qPrintable(fout));
            QCOMPARE(info->Text2->font().pointSizeF(), 10.0 * factor);
        } else {
            auto* einde = static_cast<frmEinde*>(w.get());
            // The farewell reports its own scaled design area.
            vlak = einde->ontwerpVlak();
            QCOMPARE(vlak.size(), QSize(px(15630, factor), px(10905, factor)));
            QVERIFY2(opPlek(einde->Label2, {"Label2", 3960, 5760, 1815, 495}, factor, vlak.topLeft(), fout),
                     qPrintable(fout));
            QCOMPARE(einde->Label2->font().pointSizeF(), 20.25 * factor);
        }
        // Centred: both centres agree within one pixel.
        QVERIFY2(qAbs(vlak.center().x() - w->rect().center().x()) <= 1 &&
                     qAbs(vlak.center().y() - w->rect().center().y()) <= 1,
                 qPrintable(QStringLiteral("area at %1,%2 %3x%4")
                                .arg(vlak.x())
                                .arg(vlak.y())
                                .arg(vlak.width())
                                .arg(vlak.height())));
    }

    // The farewell's background picture fills its design area under the texts; the texts stay
    // on the light band, far from their own colour.
    void theFarewellDrawsItsPictureUnderTheTexts() {
        // Both the drawing and the photo of the farewell picture are put in the fixture.
        Oefenomgeving omgeving;
        for (const char* naam : {"afscheid.svg", "afscheid.jpg"})
            QVERIFY(QFile::copy(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/") + QLatin1String(naam),
                                omgeving.pad(QStringLiteral("Beeld"), QLatin1String(naam))));
        Twips::zetFactor(1.0);
        frmEinde einde{std::function<void()>()};
        // The exact design size at factor 1: 1042 x 727 px.
        einde.resize(px(15630, 1.0), px(10905, 1.0));
        einde.show();
        QVERIFY(QTest::qWaitForWindowExposed(&einde));
        // The background is rendered to the design area in device pixels.
        QCOMPARE(einde.achtergrondBeeld().size(), einde.ontwerpVlak().size() * einde.devicePixelRatioF());
        const QImage scherm = einde.grab().toImage();
        // Sky in the top left corner, not the window's grey.
        QVERIFY(scherm.pixelColor(20, 150) != QColor(224, 224, 224));
        QVERIFY(scherm.pixelColor(20, 150).blue() > scherm.pixelColor(20, 150).red());
        // Under "Bedankt," and the thanks: a light background.
        for (QLabel* l : {einde.Label2, einde.Label1}) {
            // Sampled one pixel inside each label's top-left corner, where the label is
            // transparent over the background.
            const QColor achter = scherm.pixelColor(l->geometry().topLeft() + QPoint(1, 1));
            QVERIFY2(achter.lightness() > 200, qPrintable(l->objectName() + " on " + achter.name()));
        }
    }

    // The key digits beside the choices are clearly readable on an 800 x 600 screen.
    void theKeyDigitsStayReadableAt800x600() {
        Oefenscherm o;
        // 800 x 580: 580/560 = 1.03, but 800/800 = 1, so the factor is 1.
        o.open(QSize(800, 600 - 20));
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        QCOMPARE(o.scherm->schaal(), 1.0);
        for (QLabel* toets : o.scherm->lblToets) {
            // The digit's ink, not the font's line height, must reach 9 px, and the label must be
            // at least as wide as the ink.
            const QRect cijfer = QFontMetrics(toets->font()).tightBoundingRect(toets->text());
            QVERIFY2(cijfer.height() >= 9, qPrintable(QString::number(cijfer.height())));
            QVERIFY(toets->font().bold());
            QVERIFY(toets->width() >= cijfer.width());
        }
    }
};

// QTEST_MAIN supplies main() with a QApplication. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TestSchaal)
#include "tst_schaal.moc"
