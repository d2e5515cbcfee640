#include "media/AnimGif.h"
#include "media/FrameSchilder.h"
#include "platform/Twips.h"
#include "support/DialogenDubbel.h"
#include "support/GifBouwer.h"

#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Frame = GifBouwer::Frame;
Q_DECLARE_METATYPE(QList<GifBouwer::Frame>)

namespace {

QString schrijf(const QTemporaryDir& map, const QString& naam, const QByteArray& bytes) {
    QFile f(map.filePath(naam));
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return QString();
    return f.fileName();
}

QColor kleurVan(const QLabel* e) {
    const QImage beeld = e->pixmap().toImage();
    return beeld.isNull() ? QColor() : beeld.pixelColor(beeld.width() / 2, beeld.height() / 2);
}

QList<qsizetype> markers(const QByteArray& b) {
    QList<qsizetype> uit;
    for (qsizetype q = AnimGif::zoekMarker(b, 0); q >= 0; q = AnimGif::zoekMarker(b, q + 3))
        uit.append(q);
    return uit;
}

const QString Fout3 = QStringLiteral("Error No. 3 when reading file");

} // namespace

class TestAnimGif : public QObject {
    Q_OBJECT

    // The exercise window's picture area: element 0 at 240, 4560 twips, 1575 x 2700, stretched.
    std::unique_ptr<QWidget> venster;
    QLabel* element0 = nullptr;
    std::unique_ptr<AnimGifReeks> reeks;
    DialogenDubbel dialogen;
    QTemporaryDir map;

    bool splits(const QByteArray& gif) { return AnimGif::LaadAnimGif(schrijf(map, "uil.gif", gif), *reeks, dialogen); }

    QStringList tags() const {
        QStringList uit;
        for (int k = 0; k < reeks->aantal(); ++k)
            uit.append(reeks->tag(k));
        return uit;
    }

private Q_SLOTS:
    void init() {
        venster = std::make_unique<QWidget>();
        element0 = new QLabel(venster.get());
        element0->setObjectName("imgAnimGif0");
        Twips::plaats(element0, 240, 4560, 1575, 2700);
        element0->setScaledContents(true);
        reeks = std::make_unique<AnimGifReeks>(element0);
        dialogen.getoond.clear();
        AnimGif::LaatsteFrame = 0;
    }
    void cleanup() {
        reeks.reset();
        venster.reset();
    }

    void everyFrameGetsItsOwnElement_data() {
        QTest::addColumn<QList<Frame>>("frames");
        QTest::newRow("one frame") << QList<Frame>{{1, 10}};
        QTest::newRow("three frames") << QList<Frame>{{0, 10}, {1, 20}, {2, 30}};
        QTest::newRow("five frames") << QList<Frame>{{2, 5}, {0, 6}, {3, 7}, {1, 8}, {2, 9}};
    }
    void everyFrameGetsItsOwnElement() {
        QFETCH(QList<Frame>, frames);
        QVERIFY(splits(GifBouwer::animatie(frames)));
        QCOMPARE(dialogen.getoond.size(), 0);
        QCOMPARE(reeks->aantal(), frames.size());
        QCOMPARE(AnimGif::LaatsteFrame, frames.size() - 1);
        QVERIFY(!element0->isHidden());
        for (int k = 0; k < frames.size(); ++k) {
            QLabel* e = reeks->element(k);
            QCOMPARE(kleurVan(e), GifBouwer::kleur(frames[k].kleur));
            QCOMPARE(reeks->tag(k), QString::number(frames[k].vertragingHonderdsten * 10));
            QCOMPARE(e->size(), element0->size());
            QVERIFY(e->hasScaledContents());
            QCOMPARE(e->parentWidget(), venster.get());
            if (k > 0) {
                QVERIFY(e->isHidden());
                QCOMPARE(e->objectName(), QStringLiteral("imgAnimGif%1").arg(k));
            }
        }
    }

    // While all frames are visible at once, frame 1 must lie on top, then frame 2, and so on; and
    // controls that lay over the picture area stay over every frame.
    void earlierFramesLieOverLaterOnesAndUnderTheWindowsOtherControls() {
        auto* erboven = new QWidget(venster.get());
        QVERIFY(splits(GifBouwer::animatie({{0, 10}, {1, 20}, {2, 30}, {3, 40}})));
        const QObjectList volgorde = venster->children(); // bottom to top
        for (int k = 1; k < reeks->aantal(); ++k)
            QVERIFY(volgorde.indexOf(reeks->element(k)) < volgorde.indexOf(reeks->element(k - 1)));
        QVERIFY(volgorde.indexOf(element0) < volgorde.indexOf(erboven));
    }

    void eachFramePictureIsTheLeadingBlocksFollowedByTheFrame() {
        const QByteArray gif = GifBouwer::animatie({{0, 10}, {1, 20}, {2, 30}});
        const QList<qsizetype> q = markers(gif);
        QCOMPARE(q.size(), 3);
        const QByteArray kop = gif.left(q[0] + 2);
        const QList<QByteArray> frames = AnimGif::frameBestanden(gif);
        QCOMPARE(frames.size(), 3);
        QCOMPARE(frames[0], gif.left(q[1] + 2));
        QCOMPARE(frames[1], kop + gif.mid(q[1] + 2, q[2] - q[1]));
        // The last one stops two bytes before the end: no block terminator, no trailer.
        QCOMPARE(frames[2], kop + gif.mid(q[2] + 2, gif.size() - 2 - (q[2] + 2)));
        QVERIFY(frames[0].endsWith(QByteArray("\x00\x21", 2)));
    }

    void filesThatAreNoAnimatedGifAreRefused_data() {
        QTest::addColumn<QByteArray>("bytes");
        GifBouwer stil;
        stil.frame({1, 10}, false);
        QByteArray andereKop = GifBouwer::animatie({{1, 10}});
        andereKop.replace(0, 3, "PNG");
        QTest::newRow("still picture without graphic control") << stil.klaar();
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("marker but no GIF signature") << andereKop;
        QTest::newRow("marker at the very start") << QByteArray("\x00\x21\xF9\x04\x00\x0A\x00\x00", 8);
        QTest::newRow("plain text") << QByteArray("GIF is what this text is about.\r\n");
    }
    void filesThatAreNoAnimatedGifAreRefused() {
        QFETCH(QByteArray, bytes);
        QVERIFY(splits(GifBouwer::animatie({{0, 10}, {1, 20}})));
        const QPointer<QLabel> oud1 = reeks->element(1);

        QVERIFY(!splits(bytes));
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond[0].tekst, QStringLiteral("This file is not a *.gif file"));
        QCOMPARE(dialogen.getoond[0].titel, QString());
        QCOMPARE(dialogen.getoond[0].pictogram, Dialogen::Pictogram::Fout);
        // The extra elements are gone already; element 0 and the last frame index are kept.
        QCOMPARE(reeks->aantal(), 1);
        QVERIFY(oud1.isNull());
        QCOMPARE(kleurVan(element0), GifBouwer::kleur(0));
        QCOMPARE(reeks->tag(0), QStringLiteral("100"));
        QCOMPARE(AnimGif::LaatsteFrame, 1);
    }

    void aMissingFileIsReportedByItsPathAndChangesNothing_data() {
        QTest::addColumn<QString>("pad");
        QTest::newRow("empty path") << QString();
        QTest::newRow("no such file") << map.filePath("weg/uil.gif");
        QTest::newRow("a folder") << map.path();
    }
    void aMissingFileIsReportedByItsPathAndChangesNothing() {
        QFETCH(QString, pad);
        QVERIFY(splits(GifBouwer::animatie({{0, 10}, {1, 20}})));
        QVERIFY(!AnimGif::LaadAnimGif(pad, *reeks, dialogen));
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond[0].tekst, QStringLiteral("File ") + pad + QStringLiteral(" not found"));
        QCOMPARE(dialogen.getoond[0].pictogram, Dialogen::Pictogram::Fout);
        QCOMPARE(reeks->aantal(), 2);
        QCOMPARE(tags(), (QStringList{"100", "200"}));
        QCOMPARE(AnimGif::LaatsteFrame, 1);
    }

    void theDelayBytesBecomeMillisecondsInTheTag_data() {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("tag");
        QTest::newRow("0A 00") << 0x000A << "100";
        QTest::newRow("FF FF") << 0xFFFF << "655350";
        QTest::newRow("00 00") << 0x0000 << "0";
        QTest::newRow("2C 01, high byte counts 256") << 0x012C << "3000";
    }
    void theDelayBytesBecomeMillisecondsInTheTag() {
        QFETCH(int, bytes);
        QFETCH(QString, tag);
        QVERIFY(splits(GifBouwer::animatie({{0, bytes}, {1, bytes}})));
        QCOMPARE(tags(), (QStringList{tag, tag}));
        QCOMPARE(reeks->element(1)->property(AnimGifReeks::TagEigenschap).toString(), tag);
    }

    void laterFramesAreMovedByTheirImageOffsets_data() {
        QTest::addColumn<int>("links");
        QTest::addColumn<int>("boven");
        QTest::newRow("left 10, top 4") << 10 << 4;
        QTest::newRow("at the origin") << 0 << 0;
        QTest::newRow("largest offsets") << 65535 << 65535;
    }
    void laterFramesAreMovedByTheirImageOffsets() {
        QFETCH(int, links);
        QFETCH(int, boven);
        // Frame 1's own offsets do not move element 0.
        GifBouwer g(16, 16);
        g.lus().frame({0, 10, 7, 7, 4, 4}).frame({1, 10, links, boven, 4, 4});
        const QPoint plek0 = element0->pos();
        QVERIFY(splits(g.klaar()));
        QCOMPARE(element0->pos(), plek0);
        QCOMPARE(reeks->element(1)->pos(), plek0 + QPoint(links, boven));
        QCOMPARE(reeks->element(1)->size(), element0->size());
    }

    void offsetsCountInTwipsFromElement0() {
        if (!qFuzzyCompare(Twips::perPixelX(), 15.0) || !qFuzzyCompare(Twips::perPixelY(), 15.0))
            QSKIP("the screen is not at 96 DPI");
        GifBouwer g(16, 16);
        g.lus().frame({0, 10}).frame({1, 10, 10, 4, 4, 4});
        QVERIFY(splits(g.klaar()));
        const QLabel* e1 = reeks->element(1);
        QCOMPARE(Twips::vanPixelsX(e1->x()), 390.0);
        QCOMPARE(Twips::vanPixelsY(e1->y()), 4620.0);
    }

    void aDecoderFailureKeepsTheFramesMadeSoFar() {
        GifBouwer g(16, 16);
        g.lus().frame({0, 10}).frame({1, 20}).frame({2, 30, 3, 2, 4, 4}).frame({0, 40});
        QByteArray gif = g.klaar();
        gif[g.gces()[2] + 8] = '\x77'; // frame 3 loses its image separator
        AnimGif::LaatsteFrame = 7;

        QVERIFY(!splits(gif));
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond[0].tekst, Fout3);
        QCOMPARE(dialogen.getoond[0].pictogram, Dialogen::Pictogram::Fout);
        QCOMPARE(reeks->aantal(), 3);
        QCOMPARE(kleurVan(reeks->element(0)), GifBouwer::kleur(0));
        QCOMPARE(kleurVan(reeks->element(1)), GifBouwer::kleur(1));
        // Element 2 is made, placed and tagged, but holds no picture.
        QCOMPARE(reeks->element(2)->pos(), element0->pos() + QPoint(3, 2));
        QCOMPARE(tags(), (QStringList{"100", "200", "300"}));
        QVERIFY(reeks->element(2)->pixmap().isNull());
        QCOMPARE(AnimGif::LaatsteFrame, 7);
    }

    void aFrameTooShortForItsHeadStopsWithError2_data() {
        QTest::addColumn<QByteArray>("bytes");
        // Two control extensions in a row: frame 2 holds 8 bytes, its offsets would lie beyond.
        GifBouwer midden;
        midden.lus().frame({0, 10}).ruw(QByteArray("\x21\xF9\x04\x04\x0A\x00\x00\x00", 8)).frame({1, 10});
        GifBouwer staart;
        staart.lus().frame({0, 10}).ruw(QByteArray("\x21\xF9\x04\x04\x0A\x00\x00", 7));
        GifBouwer alleen;
        alleen.lus().ruw(QByteArray("\x21\xF9\x04\x04\x0A", 5));
        QTest::newRow("frame 2 without image") << midden.klaar();
        QTest::newRow("last frame cut short") << staart.klaar();
        QTest::newRow("frame 1 without its delay") << alleen.klaar();
    }
    void aFrameTooShortForItsHeadStopsWithError2() {
        QFETCH(QByteArray, bytes);
        QVERIFY(!splits(bytes));
        QCOMPARE(dialogen.getoond.size(), 1);
        QCOMPARE(dialogen.getoond[0].tekst, QStringLiteral("Error No. 2 when reading file"));
        QCOMPARE(reeks->aantal(), 1);
        QCOMPARE(AnimGif::LaatsteFrame, 0);
    }

    void aMarkerAtTheVeryEndMakesNoFrameAndSucceeds() {
        QVERIFY(splits(GifBouwer::animatie({{2, 70}, {1, 20}})));
        // The file ends in 00 21 F9 3B: one byte after the F9, so the last frame is empty.
        GifBouwer g;
        g.lus().ruw(QByteArray("\x21\xF9", 2));
        QVERIFY(splits(g.klaar()));
        QCOMPARE(dialogen.getoond.size(), 0);
        QCOMPARE(reeks->aantal(), 1);
        QCOMPARE(AnimGif::LaatsteFrame, 0);
        QCOMPARE(kleurVan(element0), GifBouwer::kleur(2));
        QCOMPARE(reeks->tag(0), QStringLiteral("700"));
    }

    void aSecondSplitRebuildsTheSameElements() {
        const QByteArray gif = GifBouwer::animatie({{0, 10}, {1, 20}, {2, 30}});
        QVERIFY(splits(gif));
        QList<QPointer<QLabel>> eerste;
        QList<QImage> beelden;
        for (int k = 0; k < reeks->aantal(); ++k) {
            eerste.append(reeks->element(k));
            beelden.append(reeks->element(k)->pixmap().toImage());
        }
        reeks->element(1)->show();

        QVERIFY(splits(gif));
        QCOMPARE(reeks->aantal(), 3);
        QCOMPARE(reeks->element(0), eerste[0].data());
        QVERIFY(eerste[1].isNull() && eerste[2].isNull());
        QCOMPARE(tags(), (QStringList{"100", "200", "300"}));
        for (int k = 0; k < 3; ++k)
            QCOMPARE(reeks->element(k)->pixmap().toImage(), beelden[k]);
        QVERIFY(reeks->element(1)->isHidden());
        QCOMPARE(AnimGif::LaatsteFrame, 2);
    }

    void nothingIsWrittenToTheCurrentFolder() {
        QTemporaryDir hier;
        const QString vorig = QDir::currentPath();
        QVERIFY(QDir::setCurrent(hier.path()));
        const QString pad = schrijf(hier, "uil.gif", GifBouwer::animatie({{0, 10}, {1, 20}, {2, 30}}));
        const QStringList ervoor = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        const bool gelukt = AnimGif::LaadAnimGif(pad, *reeks, dialogen);
        const QStringList erna = QDir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        QDir::setCurrent(vorig);
        QVERIFY(gelukt);
        QCOMPARE(erna, ervoor);
    }

    void pendingEventsAreHandledWhileSplitting() {
        bool gedaan = false;
        QMetaObject::invokeMethod(
            this, [&] { gedaan = true; }, Qt::QueuedConnection);
        QVERIFY(splits(GifBouwer::animatie({{0, 10}, {1, 20}})));
        QVERIFY(gedaan);
    }

    // The shipped owl at the classic size and two larger layouts: with the painter every frame looks
    // exactly as its own label paints it, and it keeps far less than a scaled copy of each frame.
    void theOwlLooksTheSameWithoutAScaledCopyOfEachFrame_data() {
        QTest::addColumn<double>("factor");
        QTest::newRow("classic") << 1.0;
        QTest::newRow("1.8") << 1.8;
        QTest::newRow("2.4") << 2.4;
    }
    void theOwlLooksTheSameWithoutAScaledCopyOfEachFrame() {
        QFETCH(double, factor);
        const QSize maat(qRound(105 * factor), qRound(180 * factor));
        element0->resize(maat);
        QVERIFY(AnimGif::LaadAnimGif(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/uil.gif"), *reeks, dialogen));
        QList<QImage> zelf;
        for (int k = 0; k < reeks->aantal(); ++k)
            zelf.append(reeks->element(k)->grab().toImage().convertToFormat(QImage::Format_RGB32));

        FrameSchilder schilder;
        schilder.volg(*reeks);
        int verschillend = 0;
        for (int k = 0; k < reeks->aantal(); ++k) {
            QCOMPARE(reeks->element(k)->size(), maat);
            // An opaque frame is grabbed without a background of its own, so compare colours only.
            const QImage geschilderd = reeks->element(k)->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(geschilderd == zelf[k], qPrintable(QStringLiteral("frame %1").arg(k)));
            verschillend += zelf[k] != zelf[0];
        }
        QVERIFY(verschillend >= 6); // the test would prove nothing if the frames were alike
        const qsizetype elkeFrame = qsizetype(maat.width()) * maat.height() * 4;
        QVERIFY2(schilder.bewaardeBytes() <= elkeFrame * reeks->aantal() / 3,
                 qPrintable(QString::number(schilder.bewaardeBytes())));

        // Loaded anew and laid out again, it follows.
        element0->resize(maat / 2);
        for (int k = 1; k < reeks->aantal(); ++k)
            reeks->element(k)->resize(maat / 2);
        QVERIFY(AnimGif::LaadAnimGif(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/uil.gif"), *reeks, dialogen));
        schilder.volg(*reeks);
        const QImage klein = reeks->element(5)->grab().toImage().convertToFormat(QImage::Format_RGB32);
        reeks->element(5)->removeEventFilter(&schilder);
        QCOMPARE(klein, reeks->element(5)->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // Frames the painter cannot lay over the first (see-through, or of another size) and a
    // damaged frame without a picture are left to their labels.
    void framesThePainterCannotTakeAreLeftToTheirLabels() {
        element0->resize(150, 150);
        QImage eerste(40, 40, QImage::Format_RGB32);
        eerste.fill(Qt::darkGreen);
        QImage doorzichtig(40, 40, QImage::Format_ARGB32);
        doorzichtig.fill(Qt::transparent);
        QPainter(&doorzichtig).fillRect(10, 10, 10, 10, Qt::red);
        QImage anders(30, 40, QImage::Format_RGB32);
        anders.fill(Qt::blue);
        QImage bijna = eerste;
        bijna.setPixelColor(20, 20, Qt::yellow);
        element0->setPixmap(QPixmap::fromImage(eerste));
        for (const QImage& b : {doorzichtig, anders, QImage(), bijna}) {
            QLabel* e = reeks->maakElement();
            e->setPixmap(QPixmap::fromImage(b));
        }
        const auto grab = [this](int k) { return reeks->element(k)->grab().toImage().convertToFormat(QImage::Format_ARGB32); };
        QList<QImage> zelf;
        for (int k = 0; k < reeks->aantal(); ++k)
            zelf.append(grab(k));
        FrameSchilder schilder;
        schilder.volg(*reeks);
        for (int k = 0; k < reeks->aantal(); ++k)
            QVERIFY2(grab(k) == zelf[k], qPrintable(QStringLiteral("frame %1").arg(k)));
        // Only the frames it paints whole are marked opaque, so what lies under the others is painted.
        const QList<bool> opaak = {true, false, false, false, true};
        for (int k = 0; k < reeks->aantal(); ++k)
            QCOMPARE(reeks->element(k)->testAttribute(Qt::WA_OpaquePaintEvent), opaak[k]);
        // Only the first frame and the one yellow pixel, scaled, are kept.
        QVERIFY2(schilder.bewaardeBytes() < 150 * 150 * 4 + 30 * 30 * 4,
                 qPrintable(QString::number(schilder.bewaardeBytes())));
    }

    // The shipped owl: every element shows the frame Qt itself reads from the whole animation.
    void theOwlSplitsIntoTheFramesOfTheAnimation() {
        const QString pad = QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/uil.gif");
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray gif = f.readAll();
        QVERIFY(gif.startsWith("GIF89a"));
        QVERIFY(gif.indexOf("NETSCAPE2.0") < AnimGif::zoekMarker(gif, 0));

        QVERIFY(AnimGif::LaadAnimGif(pad, *reeks, dialogen));
        QImageReader lezer(pad);
        QCOMPARE(lezer.size(), QSize(105, 180));
        const int aantal = reeks->aantal();
        QVERIFY2(aantal >= 8 && aantal <= 16, qPrintable(QString::number(aantal)));
        QCOMPARE(markers(gif).size(), aantal);
        QSet<QString> vertragingen;
        for (int k = 0; k < aantal; ++k) {
            const QImage verwacht = lezer.read();
            QVERIFY(!verwacht.isNull());
            QCOMPARE(reeks->element(k)->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                     verwacht.convertToFormat(QImage::Format_RGB32));
            QCOMPARE(reeks->tag(k).toInt(), lezer.nextImageDelay());
            QCOMPARE(reeks->element(k)->pos(), element0->pos());
            vertragingen.insert(reeks->tag(k));
        }
        QVERIFY(lezer.read().isNull());
        QVERIFY(vertragingen.size() >= 3);
    }
};

QTEST_MAIN(TestAnimGif)
#include "tst_animgif.moc"
