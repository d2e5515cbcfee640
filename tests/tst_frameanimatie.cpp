#include "media/AnimGif.h"
#include "media/FrameAnimatie.h"
#include "platform/Inhoud.h"
#include "platform/Twips.h"
#include "support/DialogenDubbel.h"
#include "support/GifBouwer.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

using Frame = GifBouwer::Frame;
Q_DECLARE_METATYPE(QList<GifBouwer::Frame>)

class TestFrameAnimatie : public QObject {
    Q_OBJECT

    QTemporaryDir wortel;
    std::unique_ptr<QWidget> venster;
    QLabel* element0 = nullptr;
    QLineEdit* txtAnimGif = nullptr;
    std::unique_ptr<AnimGifReeks> imgAnimGif;
    std::unique_ptr<QTimer> tmrAnimGif;
    DialogenDubbel dialogen;
    std::unique_ptr<FrameAnimatie> animatie;

    QString uilPad() const { return wortel.filePath("Beeld/uil.gif"); }

    void zetUil(const QByteArray& gif) {
        QFile f(uilPad());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(gif), gif.size());
    }

    // Which elements are shown, element 0 first: "101" means 0 and 2 are visible.
    QString zichtbaar() const {
        QString uit;
        for (int k = 0; k < imgAnimGif->aantal(); ++k)
            uit += imgAnimGif->element(k)->isHidden() ? u'0' : u'1';
        return uit;
    }

    struct Stand {
        int huidig;
        QString zichtbaar;
        int interval; // 0: the timer is stopped
    };

    void vergelijk(const Stand& s, int stap) {
        const QByteArray waar = "after tick " + QByteArray::number(stap);
        QVERIFY2(animatie->HuidigFrame() == s.huidig, waar);
        QVERIFY2(zichtbaar() == s.zichtbaar, waar + ": " + zichtbaar().toLatin1());
        if (s.interval > 0) {
            QVERIFY2(tmrAnimGif->isActive(), waar);
            QVERIFY2(tmrAnimGif->interval() == s.interval, waar + ": " + QByteArray::number(tmrAnimGif->interval()));
        } else {
            QVERIFY2(!tmrAnimGif->isActive(), waar);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir(wortel.path()).mkpath("Beeld"));
        QVERIFY(QDir(wortel.path()).mkpath("Data"));
        Inhoud::zetWortel(wortel.path());
    }
    void cleanupTestCase() { Inhoud::zetWortel(QString()); }

    void init() {
        QFile::remove(uilPad());
        venster = std::make_unique<QWidget>();
        element0 = new QLabel(venster.get());
        Twips::plaats(element0, 240, 4560, 1575, 2700);
        element0->setScaledContents(true);
        txtAnimGif = new QLineEdit(venster.get());
        txtAnimGif->hide();
        imgAnimGif = std::make_unique<AnimGifReeks>(element0);
        tmrAnimGif = std::make_unique<QTimer>();
        dialogen.getoond.clear();
        animatie = std::make_unique<FrameAnimatie>(*imgAnimGif, *tmrAnimGif, *txtAnimGif, dialogen);
        AnimGif::LaatsteFrame = 0;
    }
    void cleanup() {
        animatie.reset();
        tmrAnimGif.reset();
        imgAnimGif.reset();
        venster.reset();
    }

    void threeFramesTakeTurnsEachForItsOwnDelay() {
        zetUil(GifBouwer::animatie({{0, 10}, {1, 20}, {2, 30}}));
        animatie->zetOp();
        QCOMPARE(txtAnimGif->text(), Inhoud::pad("Beeld", "uil.gif"));
        QCOMPARE(dialogen.getoond.size(), 0);
        // First pass: all frames stacked, each tick uncovers the next; the wrap leaves one visible.
        const QList<Stand> standen = {
            {0, "111", 100}, {1, "011", 200}, {2, "001", 300}, {0, "100", 100},
            {1, "010", 200}, {2, "001", 300}, {0, "100", 100},
        };
        vergelijk(standen[0], 0);
        for (int i = 1; i < standen.size(); ++i) {
            animatie->tik();
            vergelijk(standen[i], i);
        }
    }

    void theTimerDrivesTheTicks() {
        zetUil(GifBouwer::animatie({{0, 5}, {1, 5}}));
        animatie->zetOp();
        QVERIFY(tmrAnimGif->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(animatie->HuidigFrame(), 1, 2000);
        QTRY_COMPARE_WITH_TIMEOUT(animatie->HuidigFrame(), 0, 2000);
        QCOMPARE(zichtbaar(), QStringLiteral("10"));
    }

    void aResetWhileFrame3Of5ShowsKeepsElement0HiddenUntilTheWrap() {
        zetUil(GifBouwer::animatie({{0, 10}, {1, 20}, {2, 30}, {3, 40}, {0, 50}}));
        animatie->zetOp();
        animatie->tik();
        animatie->tik();
        vergelijk({2, "00111", 300}, 2);

        animatie->zetOp();
        const QList<Stand> standen = {
            {0, "01111", 100}, {1, "01111", 200}, {2, "00111", 300},
            {3, "00011", 400}, {4, "00001", 500}, {0, "10000", 100},
        };
        vergelijk(standen[0], 0);
        for (int i = 1; i < standen.size(); ++i) {
            animatie->tik();
            vergelijk(standen[i], i);
        }
    }

    void aSingleFrameShowsElement0OnEveryTick() {
        zetUil(GifBouwer::animatie({{1, 25}}));
        animatie->zetOp();
        vergelijk({0, "1", 250}, 0);
        QCOMPARE(AnimGif::LaatsteFrame, 0);
        for (int i = 1; i <= 3; ++i) {
            animatie->tik();
            vergelijk({0, "1", 250}, i);
        }
    }

    void aDelayOfZeroStopsTheAnimationOnThatFrame_data() {
        QTest::addColumn<QList<Frame>>("frames");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<int>("frame");
        QTest::newRow("second frame rests") << QList<Frame>{{0, 10}, {1, 0}, {2, 30}} << 1 << 1;
        QTest::newRow("first frame rests") << QList<Frame>{{0, 0}, {1, 20}} << 0 << 0;
    }
    void aDelayOfZeroStopsTheAnimationOnThatFrame() {
        QFETCH(QList<Frame>, frames);
        QFETCH(int, ticks);
        QFETCH(int, frame);
        zetUil(GifBouwer::animatie(frames));
        animatie->zetOp();
        for (int i = 0; i < ticks; ++i)
            animatie->tik();
        QCOMPARE(animatie->HuidigFrame(), frame);
        QVERIFY(!tmrAnimGif->isActive());
        // Nothing fires any more.
        QTest::qWait(100);
        QCOMPARE(animatie->HuidigFrame(), frame);
    }

    void aMissingOwlIsReportedAndLeavesTheTimerStopped() {
        animatie->zetOp();
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond[0].tekst, QStringLiteral("File ") + uilPad() + QStringLiteral(" not found"));
        QCOMPARE(txtAnimGif->text(), uilPad());
        QVERIFY(!tmrAnimGif->isActive());
        QVERIFY(element0->pixmap().isNull());
        QCOMPARE(zichtbaar(), QStringLiteral("1"));
    }

    void aBrokenOwlShowsTheFramesMadeSoFarWithoutAnimation() {
        GifBouwer g;
        g.lus().frame({0, 10}).frame({1, 20}).frame({2, 30}).frame({3, 40});
        QByteArray gif = g.klaar();
        gif[g.gces()[2] + 8] = '\x77'; // frame 3 cannot be decoded
        zetUil(gif);
        animatie->zetOp();
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond[0].tekst, QStringLiteral("Error No. 3 when reading file"));
        QVERIFY(!tmrAnimGif->isActive());
        QCOMPARE(zichtbaar(), QStringLiteral("111"));
        QCOMPARE(animatie->HuidigFrame(), 0);
    }

    void element0WithoutADelayLeavesTheTimerStopped() {
        // A split that succeeds without making a frame: the only marker ends the file.
        GifBouwer g;
        g.lus().ruw(QByteArray("\x21\xF9", 2));
        zetUil(g.klaar());
        animatie->zetOp();
        QCOMPARE(dialogen.getoond.size(), 0);
        QCOMPARE(imgAnimGif->tag(0), QString());
        QVERIFY(!tmrAnimGif->isActive());
    }
};

QTEST_MAIN(TestFrameAnimatie)
#include "tst_frameanimatie.moc"
