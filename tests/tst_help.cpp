#include "help/frmHelp.h"
#include "platform/Cp1252.h"
#include "platform/Inhoud.h"
#include "platform/Twips.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cmath>

namespace {

// A content root with Data/Help.txt holding the given lines (CR LF, Windows-1252).
struct HelpMap {
    QTemporaryDir map;
    HelpMap() {
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        Inhoud::zetWortel(map.path());
    }
    ~HelpMap() { Inhoud::zetWortel(QString()); }
    QString bestand() const { return map.path() + QStringLiteral("/Data/Help.txt"); }
    void schrijf(const QStringList& regels) const {
        QFile f(bestand());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray inhoud;
        for (const QString& r : regels)
            inhoud += Cp1252::codeer(r) + "\r\n";
        f.write(inhoud);
    }
};

// Opens the help window with its timer stopped, so the test drives the roll tick by tick.
frmHelp* openStil() {
    frmHelp* venster = frmHelp::toon();
    venster->tmrVeld->stop();
    return venster;
}

void tikken(frmHelp* venster, int keer) {
    for (int k = 0; k < keer; ++k)
        venster->tik();
}

QColor kleur(const QImage& beeld, int x, int y) {
    return QColor(beeld.pixel(x, y));
}

// The frame as it should look when every line is drawn, visible or not.
QImage verwachtFrame(const QImage& achtergrond, const QStringList& regels, int helpY) {
    QImage beeld = achtergrond.copy();
    QPainter p(&beeld);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    p.setFont(f);
    const QFontMetricsF maat(f, &beeld);
    for (int i = 1; i <= regels.size(); ++i) {
        const int y = 18 * i + helpY;
        const qreal x = beeld.width() / 2.0 - maat.horizontalAdvance(regels.at(i - 1)) / 2;
        p.setPen(frmHelp::kleurVoorY(y));
        p.drawText(QPointF(std::round(x), y + maat.ascent()), regels.at(i - 1));
    }
    return beeld;
}

} // namespace

class TestHelp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanup() {
        frmHelp::sluitVerzoek();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void gradientRunsFromPureBlueAtTheTopToNearBlackAtTheBottom() {
        QImage vlak(557, 277, QImage::Format_RGB32);
        vlak.fill(Qt::red);
        frmHelp::TekenAchtergrond(vlak);
        for (int x : {0, 278, 556})
            QCOMPARE(kleur(vlak, x, 0), QColor(0, 0, 255));
        const QColor onder = kleur(vlak, 0, 276);
        QCOMPARE(onder.red(), 0);
        QCOMPARE(onder.green(), 0);
        QVERIFY2(onder.blue() <= 3, qPrintable(QString::number(onder.blue())));
        // Evenly darker down the rows, nothing of the old content left.
        int vorige = 256;
        for (int y = 0; y < vlak.height(); ++y) {
            const QColor c = kleur(vlak, 300, y);
            QVERIFY(c.red() == 0 && c.green() == 0);
            QVERIFY2(c.blue() <= vorige, qPrintable(QStringLiteral("row %1").arg(y)));
            vorige = c.blue();
        }
        QVERIFY(std::abs(kleur(vlak, 0, 138).blue() - 128) <= 2);
    }

    void textColourFollowsTheHeightOfTheLine_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<QColor>("verwacht");
        QTest::newRow("low in the panel: white") << 245 << QColor(255, 255, 255);
        QTest::newRow("at 235 the blend is white too") << 235 << QColor(255, 255, 255);
        QTest::newRow("half way: bluish") << 100 << QColor(109, 109, 255);
        QTest::newRow("just above the dark band") << 31 << QColor(34, 34, 255);
        QTest::newRow("at 30: black") << 30 << QColor(0, 0, 0);
        QTest::newRow("above the panel: black") << -10 << QColor(0, 0, 0);
    }
    void textColourFollowsTheHeightOfTheLine() {
        QFETCH(int, y);
        QFETCH(QColor, verwacht);
        QCOMPARE(frmHelp::kleurVoorY(y), verwacht);
    }

    void openingShowsABlackPanelAtTheDesignPlaceWithoutButton() {
        HelpMap m;
        m.schrijf({QStringLiteral("Welkom")});
        frmHelp* venster = frmHelp::toon();
        QCOMPARE(venster->windowTitle(), QStringLiteral("   UITLEG  BIJ  TAALPIT"));
        QCOMPARE(venster->pos(), Twips::punt(3000, 2400));
        QVERIFY(venster->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!venster->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(venster->tmrVeld->isActive());
        QCOMPARE(venster->tmrVeld->interval(), 100);
        QVERIFY(!venster->cmdEinde->isVisible());
        QCOMPARE(venster->helpY(), venster->picEinde->binnenMaat().height());
        QCOMPARE(kleur(venster->picEinde->beeld(), 10, 10), QColor(Qt::black));
        venster->tik();
        QCOMPARE(kleur(venster->picEinde->beeld(), 10, 0), QColor(0, 0, 255));
    }

    void aOneLineTextRestartsWhenItsTopPassesMinus25AndThenOffersSluiten() {
        HelpMap m;
        m.schrijf({QStringLiteral("Één regel")});
        frmHelp* venster = openStil();
        const int start = venster->helpY();
        // The line's top is 18 + HelpY; the restart comes on the tick that starts below -25.
        const int tikkenVoorHerstart = start - (-25 - 18 - 1);
        tikken(venster, tikkenVoorHerstart);
        QCOMPARE(venster->helpY(), -25 - 18 - 1);
        QVERIFY(!venster->cmdEinde->isVisible());
        venster->move(5, 5);
        m.schrijf({QStringLiteral("Nieuwe regel"), QStringLiteral("Nog een")});

        venster->tik();
        QCOMPARE(venster->helpY(), start - 1);
        QVERIFY(venster->cmdEinde->isVisible());
        QVERIFY(venster->tmrVeld->isActive());
        QCOMPARE(venster->pos(), Twips::punt(3000, 2400));
        QCOMPARE(venster->helpRegels(), (QStringList{QStringLiteral("Nieuwe regel"), QStringLiteral("Nog een")}));

        venster->tmrVeld->stop();
        tikken(venster, 50);
        QVERIFY(venster->cmdEinde->isVisible());
    }

    void aLineIsDrawnCentredWhiteLowAndBlackNearTheTop() {
        HelpMap m;
        m.schrijf({QStringLiteral("MMMMMMMMMM")});
        frmHelp* venster = openStil();
        const int breedte = venster->buffer().width();
        // Top of the line at 250: white text on the dark bottom of the gradient.
        tikken(venster, venster->helpY() - (250 - 18));
        const QImage laag = venster->picEinde->beeld();
        int links = breedte, rechts = -1;
        for (int y = 250; y < 268; ++y)
            for (int x = 0; x < breedte; ++x)
                if (kleur(laag, x, y) == QColor(Qt::white)) {
                    links = std::min(links, x);
                    rechts = std::max(rechts, x);
                }
        QVERIFY(rechts > links);
        QVERIFY2(std::abs((links + rechts) / 2 - breedte / 2) <= 2,
                 qPrintable(QStringLiteral("%1..%2").arg(links).arg(rechts)));
        // Top of the line at 20: black text on blue.
        tikken(venster, 230);
        const QImage hoog = venster->picEinde->beeld();
        int zwart = 0;
        for (int y = 20; y < 38; ++y)
            for (int x = links; x <= rechts; ++x)
                zwart += kleur(hoog, x, y) == QColor(Qt::black);
        QVERIFY(zwart > 20);
    }

    void drawingOnlyTheVisibleLinesGivesTheSameFrameAsDrawingAll_data() {
        QTest::addColumn<int>("tikken");
        QTest::newRow("first lines entering at the bottom") << 30;
        QTest::newRow("lines cut at the top and the bottom") << 407;
        QTest::newRow("one pixel further") << 408;
    }
    void drawingOnlyTheVisibleLinesGivesTheSameFrameAsDrawingAll() {
        QFETCH(int, tikken);
        HelpMap m;
        QStringList regels;
        for (int i = 1; i <= 60; ++i)
            regels << QStringLiteral("Regel %1 van de uitleg over gjpqy").arg(i);
        m.schrijf(regels);
        frmHelp* venster = openStil();
        ::tikken(venster, tikken - 1);
        const int helpY = venster->helpY();
        venster->tik();
        QCOMPARE(venster->picEinde->beeld(), verwachtFrame(venster->achtergrond(), regels, helpY));
    }

    void anEmptyTextShowsTheGradientWithSluitenAtOnceAndNeverRestarts() {
        HelpMap m;
        m.schrijf({});
        frmHelp* venster = openStil();
        // Nothing to roll: the way out is there from the start.
        QVERIFY(venster->cmdEinde->isVisible());
        const int start = venster->helpY();
        tikken(venster, 2000);
        QCOMPARE(venster->helpY(), start - 2000);
        QCOMPARE(venster->picEinde->beeld(), venster->achtergrond());
    }

    void aMissingTextGivesAnEmptyRoll() {
        HelpMap m;
        frmHelp* venster = frmHelp::toon();
        QCOMPARE(venster->aantalHelpRegels(), 0);
        QVERIFY(venster->tmrVeld->isActive());
        venster->tmrVeld->stop();
        tikken(venster, 600);
        QVERIFY(venster->cmdEinde->isVisible());
        QCOMPARE(venster->picEinde->beeld(), venster->achtergrond());
    }

    void escapeClosesTheHelpAlsoBeforeSluitenShows() {
        HelpMap m;
        m.schrijf({"een", "twee", "drie"});
        QPointer<frmHelp> venster = frmHelp::toon();
        QVERIFY(!venster->cmdEinde->isVisible());
        QTest::keyClick(venster, Qt::Key_Escape);
        QVERIFY(venster.isNull() || !venster->isVisible());
        QCOMPARE(frmHelp::open(), nullptr);
    }

    void aTextDeletedDuringTheRollStopsItAtTheRestartWithSluiten() {
        HelpMap m;
        m.schrijf({QStringLiteral("Weg")});
        frmHelp* venster = openStil();
        tikken(venster, venster->helpY() + 44);
        QVERIFY(!venster->cmdEinde->isVisible());
        QVERIFY(QFile::remove(m.bestand()));
        venster->tik();
        QVERIFY(venster->cmdEinde->isVisible());
        QVERIFY(!venster->tmrVeld->isActive());
        QCOMPARE(venster->aantalHelpRegels(), 0);
    }

    void onlyTheFirst3000LinesAreRead() {
        HelpMap m;
        QStringList regels;
        for (int i = 1; i <= 3001; ++i)
            regels << QStringLiteral("regel %1").arg(i);
        m.schrijf(regels);
        frmHelp* venster = openStil();
        QCOMPARE(venster->aantalHelpRegels(), 3000);
        QCOMPARE(venster->helpRegels().last(), QStringLiteral("regel 3000"));
    }

    void windows1252TextIsDecoded() {
        HelpMap m;
        m.schrijf({QStringLiteral("Één café – €5")});
        frmHelp* venster = openStil();
        QCOMPARE(venster->helpRegels(), QStringList{QStringLiteral("Één café – €5")});
    }

    void showingItAgainKeepsTheRollGoing() {
        HelpMap m;
        m.schrijf({QStringLiteral("a"), QStringLiteral("b")});
        frmHelp* venster = openStil();
        tikken(venster, 50);
        const int y = venster->helpY();
        venster->move(40, 40);
        QCOMPARE(frmHelp::toon(), venster);
        QCOMPARE(venster->helpY(), y);
        QCOMPARE(venster->pos(), QPoint(40, 40));
        venster->tik();
        QCOMPARE(venster->helpY(), y - 1);
    }

    void aCloseRequestClosesTheOpenWindowAndIsHarmlessOtherwise() {
        HelpMap m;
        m.schrijf({QStringLiteral("a")});
        frmHelp::sluitVerzoek();
        QCOMPARE(frmHelp::open(), nullptr);
        QPointer<frmHelp> venster = frmHelp::toon();
        QCOMPARE(frmHelp::open(), venster.data());
        frmHelp::sluitVerzoek();
        QCOMPARE(frmHelp::open(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(venster.isNull());
        // The next opening starts from the beginning.
        frmHelp* nieuw = frmHelp::toon();
        QVERIFY(!nieuw->cmdEinde->isVisible());
        QCOMPARE(nieuw->helpY(), nieuw->picEinde->binnenMaat().height());
    }

    void theShippedHelpTextIsWindows1252AndEveryLineFitsThePanel() {
        const QString wortel = QStringLiteral(TAALPIT_BRONMAP "/data");
        QFile f(wortel + QStringLiteral("/Data/Help.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
        QVERIFY(bytes.endsWith("\r\n"));
        const QString tekst = Cp1252::decodeer(bytes);
        QVERIFY2(!tekst.contains(QStringLiteral("Ã")), "UTF-8 bytes in a Windows-1252 file");
        QVERIFY(tekst.contains(QStringLiteral("Eén")));
        QVERIFY(tekst.contains(QStringLiteral("taalpit-bankcontrole")));

        Inhoud::zetWortel(wortel);
        frmHelp* venster = openStil();
        Inhoud::zetWortel(QString());
        QVERIFY(venster->aantalHelpRegels() > 100);
        QFont f12(QStringLiteral("Arial"));
        f12.setPointSize(12);
        f12.setBold(true);
        const QFontMetricsF maat(f12, &venster->buffer());
        for (const QString& regel : venster->helpRegels())
            QVERIFY2(maat.horizontalAdvance(regel) <= venster->buffer().width() - 20, qPrintable(regel));
    }

    void sluitenStopsTheTimerAndClosesTheWindow() {
        HelpMap m;
        m.schrijf({QStringLiteral("a")});
        frmHelp* venster = openStil();
        tikken(venster, venster->helpY() + 45);
        QVERIFY(venster->cmdEinde->isVisible());
        QTest::mouseClick(venster->cmdEinde, Qt::LeftButton);
        QCOMPARE(frmHelp::open(), nullptr);
    }
};

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
