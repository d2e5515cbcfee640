// The layout factor: which factor a screen gets, and every twips-laid window at that factor, with
// the exercise window's controls at their design places times the factor, centred, inside the
// window, re-laid when the window is resized, and its pictures drawn at the size they are shown.
#include "app/frmEinde.h"
#include "app/frmGebruik.h"
#include "app/frmIntro.h"
#include "exercise/frmTaalpit.h"
#include "help/frmHelp.h"
#include "help/frmHelp2.h"
#include "platform/Twips.h"
#include "scores/frmScores1.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/KoppelingenDubbel.h"
#include "support/Oefenomgeving.h"
#include "support/ToevalDubbel.h"

#include <QCheckBox>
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
    const char* naam;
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
    {"lblScore", 3840, 6120, 1215, 615},
    {"Label5", 1920, 6960, 1695, 375},
    {"lblAantalOef", 3840, 6720, 1215, 615},
    {"shp1", 240, 7440, 4455, 855},
    {"imgInfo", 360, 7560, 630, 630},
    {"imgMuziek", 1080, 7560, 630, 630},
    {"imgMuziek2", 1800, 7560, 630, 630},
    {"imgHelp", 2520, 7560, 630, 630},
    {"imgInstellen", 3240, 7560, 630, 630},
    {"imgSluiten", 3960, 7560, 630, 630},
    {"imgResultaten", 4320, 5400, 630, 630},
    {"img01", 5160, 1200, 6735, 7065},
    {"Line1", 0, 8370, 12000, 30},
    {"Line2", 11970, 0, 30, 8400},
    {"fraMuziek", 240, 3840, 2295, 3495},
    {"fraInstellen2", 1800, 4440, 2895, 1455},
    {"fraInstellen3", 1800, 5880, 2895, 1455},
};
const Ontwerp kInFrame[] = {
    {"optKeuze2", 120, 240, 2055, 390},    {"optKeuze4", 2640, 240, 2055, 390},     {"optKeuze3", 120, 600, 2055, 390},
    {"optKeuze5", 2640, 600, 2055, 390},   {"optKeuze8", 120, 960, 2055, 390},      {"optKeuze6", 2640, 960, 2055, 390},
    {"optKeuze0", 120, 1440, 4455, 390},   {"optKeuze1", 120, 1800, 4455, 390},     {"optKeuze7", 120, 2160, 4455, 390},
    {"optKeuze9", 120, 2520, 4455, 390},   {"opt1", 120, 480, 2415, 390},           {"opt2", 120, 960, 2535, 390},
    {"cmdInstellen", 960, 840, 1095, 495}, {"cmdMuziekKeuze", 720, 3000, 855, 375}, {"optMuziek0", 120, 360, 2135, 345},
    {"optMuziek5", 120, 2520, 2135, 345},
};

int px(double twips, double factor) {
    return qRound(twips * factor / Twips::perPixelX());
}

// Within one pixel of the design place times the factor, moved by `oorsprong`.
bool opPlek(const QWidget* w, const Ontwerp& o, double factor, QPoint oorsprong, QString& fout) {
    const QRect verwacht(oorsprong.x() + px(o.links, factor), oorsprong.y() + px(o.boven, factor),
                         px(o.breedte, factor), px(o.hoogte, factor));
    const QRect g = w->geometry();
    const bool plek = qAbs(g.x() - verwacht.x()) <= 1 && qAbs(g.y() - verwacht.y()) <= 1;
    const bool maat =
        o.breedte == 0 || (qAbs(g.width() - verwacht.width()) <= 1 && qAbs(g.height() - verwacht.height()) <= 1);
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

class TestSchaal : public QObject {
    Q_OBJECT

    struct Oefenscherm {
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        std::unique_ptr<frmTaalpit> scherm;

        // The shipped animal drawings go with the fixture's small photos.
        explicit Oefenscherm(bool tekeningen = true) {
            if (tekeningen)
                for (int i = 1; i <= 19; ++i)
                    QFile::copy(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/dier%1.svg").arg(i),
                                omgeving.pad(QStringLiteral("Beeld"), QStringLiteral("dier%1.svg").arg(i)));
        }
        void open(QSize maat) {
            scherm = std::make_unique<frmTaalpit>(OefenDiensten{dialogen, geluid, toeval});
            scherm->resize(maat);
            scherm->show();
        }
    };

private Q_SLOTS:
    void init() {
        // These tests choose their factor; the classic one is the start of every window.
        qunsetenv("TAALPIT_SCHAAL");
        Twips::zetFactor(1);
    }
    void cleanup() {
        qputenv("TAALPIT_SCHAAL", "1");
        Twips::zetFactor(1);
    }

    void theFactorFillsTheScreen_data() {
        QTest::addColumn<QSizeF>("ruimte");
        QTest::addColumn<double>("factor");
        // The work area is 800 x 560 pixels at factor 1 (12000 x 8400 twips at 96 DPI).
        QTest::newRow("800 x 600") << QSizeF(800, 600) << 1.0;
        QTest::newRow("1366 x 768") << QSizeF(1366, 768) << 1.37;
        QTest::newRow("1920 x 1080") << QSizeF(1920, 1080) << 1.92;
        QTest::newRow("1280 x 1024 at scale 2") << QSizeF(1280 / 2.0, 1024 / 2.0) << 0.8;
        QTest::newRow("1920 x 1080 less a title bar") << QSizeF(1920, 1060) << 1.89;
        QTest::newRow("exactly 1.6 times the work area") << QSizeF(1280, 896) << 1.6;
        QTest::newRow("a tiny window stops at half size") << QSizeF(200, 100) << 0.5;
    }
    void theFactorFillsTheScreen() {
        QFETCH(QSizeF, ruimte);
        QFETCH(double, factor);
        QCOMPARE(Twips::passendeFactor(ruimte, QSizeF(800, 560)), factor);
    }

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
        if (!waarde.isNull())
            qputenv("TAALPIT_SCHAAL", waarde);
        const QSizeF scherm = QSizeF(1920, 1080) * (15.0 / Twips::perPixelX());
        QCOMPARE(Twips::factorVoor(scherm), factor);
    }

    void everyControlOfTheExerciseWindowScales_data() {
        QTest::addColumn<double>("factor");
        QTest::addColumn<QSize>("extra");
        QTest::newRow("1, room to the sides") << 1.0 << QSize(74, 0);
        QTest::newRow("1.6, room above and below") << 1.6 << QSize(0, 46);
        QTest::newRow("2.4, room to the sides") << 2.4 << QSize(120, 0);
    }
    void everyControlOfTheExerciseWindowScales() {
        QFETCH(double, factor);
        QFETCH(QSize, extra);
        Oefenscherm o;
        o.open(QSize(px(12000, factor), px(8400, factor)) + extra);
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        frmTaalpit& w = *o.scherm;
        QCOMPARE(w.schaal(), factor);
        const QPoint oorsprong(extra.width() / 2, extra.height() / 2);
        QCOMPARE(w.werkOorsprong(), oorsprong);
        // The other windows follow.
        QCOMPARE(Twips::factor(), factor);

        QString fout;
        for (const Ontwerp& o : kOpVenster) {
            auto* c = w.findChild<QWidget*>(QLatin1String(o.naam));
            QVERIFY2(c && c->parentWidget() == &w, o.naam);
            QVERIFY2(opPlek(c, o, factor, oorsprong, fout), qPrintable(fout));
        }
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

        // Nothing that shows lies outside the window.
        for (QWidget* c : w.findChildren<QWidget*>()) {
            if (!c->isVisibleTo(&w))
                continue;
            const QRect plek(c->mapTo(&w, QPoint(0, 0)), c->size());
            QVERIFY2(w.rect().contains(plek), qPrintable(c->objectName() + " lies outside the window"));
        }

        // The pictures are drawn at the size they are shown: the animal from its drawing, the
        // toolbar picture and the tick at their controls' sizes.
        const qreal dpr = w.devicePixelRatioF();
        QCOMPARE(w.img01->pixmap().size(), w.img01->contentsRect().size() * dpr);
        QCOMPARE(w.imgInfo->iconSize(), w.imgInfo->size());
        QCOMPARE(w.imgInfo->icon().pixmap(w.imgInfo->size(), dpr).size(), w.imgInfo->size() * dpr);
        QCOMPARE(w.imgGoed->pixmap().size(), w.imgControle->size() * dpr);
    }

    void aResizeLaysTheWindowOutAgain() {
        Oefenscherm o;
        o.open(QSize(px(12000, 1.6), px(8400, 1.6)));
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        frmTaalpit& w = *o.scherm;
        QCOMPARE(w.schaal(), 1.6);
        // The window manager makes it larger: the layout follows, the owl's frames too.
        w.resize(px(12000, 2.4) + 100, px(8400, 2.4));
        QTRY_COMPARE(w.schaal(), 2.4);
        QCOMPARE(w.werkOorsprong(), QPoint(50, 0));
        QString fout;
        QVERIFY2(opPlek(w.img01, {"img01", 5160, 1200, 6735, 7065}, 2.4, QPoint(50, 0), fout), qPrintable(fout));
        QVERIFY2(opPlek(w.imgSluiten, {"imgSluiten", 3960, 7560, 630, 630}, 2.4, QPoint(50, 0), fout),
                 qPrintable(fout));
        for (QLabel* frame : w.findChildren<QLabel*>(QRegularExpression(QStringLiteral("^imgAnimGif\\d+$"))))
            QCOMPARE(frame->geometry(), w.imgAnimGif0->geometry());
        QCOMPARE(w.img01->pixmap().size(), w.img01->contentsRect().size() * w.devicePixelRatioF());
        // And a smaller window makes it smaller again.
        w.resize(px(12000, 1.0), px(8400, 1.0));
        QTRY_COMPARE(w.schaal(), 1.0);
        QCOMPARE(w.werkOorsprong(), QPoint(0, 0));
        QCOMPARE(Twips::factor(), 1.0);
    }

    void theAnimalFallsBackToItsPhoto_data() {
        QTest::addColumn<QByteArray>("tekening"); // null: no drawing at all
        QTest::addColumn<bool>("foto");
        QTest::addColumn<bool>("getekend");
        QTest::newRow("no drawing: the photo") << QByteArray() << true << false;
        QTest::newRow("damaged drawing: the photo") << QByteArray("<svg><path d=\"M 0 0 L") << true << false;
        QTest::newRow("not a drawing at all: the photo") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << true << false;
        QTest::newRow("an empty drawing file: the photo") << QByteArray("") << true << false;
        QTest::newRow("neither: an empty picture") << QByteArray("garbage") << false << false;
        QTest::newRow("a drawing: drawn at the shown size")
            << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                          "<rect width=\"10\" height=\"10\" fill=\"#336699\"/></svg>")
            << true << true;
    }
    void theAnimalFallsBackToItsPhoto() {
        QFETCH(QByteArray, tekening);
        QFETCH(bool, foto);
        QFETCH(bool, getekend);
        Oefenscherm o(false);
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
            QCOMPARE(beeld.toImage().pixelColor(beeld.width() / 2, beeld.height() / 2), QColor(0x33, 0x66, 0x99));
        } else if (foto) {
            QCOMPARE(beeld.size(), QSize(8, 8)); // the fixture's photo
        } else {
            QVERIFY(beeld.isNull());
        }
        // The drill goes on as ever.
        o.scherm->optKeuze[0]->click();
        o.scherm->cmdControleer->click();
        QCOMPARE(o.scherm->lblAantalOef->text(), QStringLiteral("2"));
    }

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
        const QByteArray regel = (zin.join(u' ') + QStringLiteral(" allemaal.|2|spelen\r\n")).toLatin1();
        o.omgeving.schrijfBestand(QStringLiteral("Data"), QStringLiteral("zinnen1.txt"), regel.repeated(143));
        o.open(QSize(px(12000, factor), px(8400, factor)));
        QVERIFY(QTest::qWaitForWindowExposed(o.scherm.get()));
        QLabel* lblZin = o.scherm->lblZin;
        QVERIFY(lblZin->text().startsWith(QStringLiteral("Wij spelen")));
        QVERIFY2(lblZin->geometry().right() <= o.scherm->img01->geometry().right(),
                 qPrintable(QStringLiteral("the sentence reaches %1, the picture's edge is at %2")
                                .arg(lblZin->geometry().right())
                                .arg(o.scherm->img01->geometry().right())));
        QVERIFY(lblZin->geometry().bottom() < o.scherm->img01->y());
        const double punten = lblZin->font().pointSizeF() / factor;
        QCOMPARE(punten < 15.75, kleiner);
        QVERIFY(punten >= 9.0 - 1e-9);
        QCOMPARE(lblZin->wordWrap(), omgebroken);
        if (omgebroken)
            QCOMPARE(punten, 9.0);
    }

    // One control of each window laid out in twips, at a factor set before it opens.
    void everyTwipsWindowFollowsTheFactor_data() {
        QTest::addColumn<QString>("venster");
        QTest::addColumn<QSizeF>("maat"); // the window's design size in twips; empty when maximised
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QRectF>("plek");
        QTest::addColumn<double>("punten");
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
        Twips::zetFactor(factor);
        std::unique_ptr<QWidget> w;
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
        if (!maat.isEmpty())
            QCOMPARE(w->size(), QSize(px(maat.width(), factor), px(maat.height(), factor)));
        auto* c = w->findChild<QWidget*>(naam);
        QVERIFY(c);
        QString fout;
        const QByteArray n = naam.toLatin1();
        QVERIFY2(opPlek(c, {n.constData(), plek.x(), plek.y(), plek.width(), plek.height()}, factor, QPoint(), fout),
                 qPrintable(fout));
        if (punten > 0)
            QCOMPARE(c->font().pointSizeF(), punten * factor);
        if (auto* hulp = qobject_cast<frmHelp*>(w.get())) {
            // The roll keeps the design's pixels: it starts one panel height, unscaled, below the top.
            QCOMPARE(hulp->helpY(), qRound(hulp->picEinde->binnenMaat().height() / factor));
            QCOMPARE(hulp->buffer().size(), hulp->picEinde->binnenMaat() * hulp->devicePixelRatioF());
        }
    }
};

QTEST_MAIN(TestSchaal)
#include "tst_schaal.moc"
