#include <QImage>
#include <QImageReader>
#include <QSvgRenderer>
#include <QtTest>

#include <cmath>

// The pictures the program shows: the nineteen animals beside the exercise, the built-in
// pictures (toolbar, tick and cross, logo, hand pointer, gradient) and the desktop icons.

namespace {

const QString dierenMap = QStringLiteral(TAALPIT_BRONMAP "/data/Beeld");
const QString iconenMap = QStringLiteral(TAALPIT_BRONMAP "/install/icons/hicolor");
const char* const werkbalk[] = {"info", "muziek", "muziekkeuze", "help", "instellen", "sluiten"};

QImage laad(const QString& pad, QByteArray* formaat = nullptr) {
    QImageReader lezer(pad);
    if (formaat)
        *formaat = lezer.format();
    QImage beeld = lezer.read();
    if (beeld.isNull())
        qWarning("%s: %s", qPrintable(pad), qPrintable(lezer.errorString()));
    return beeld.convertToFormat(QImage::Format_ARGB32);
}

QImage dier(int nr) {
    return laad(QStringLiteral("%1/dier%2.jpg").arg(dierenMap).arg(nr));
}

// Mean absolute difference per colour channel (0..255) of two pictures brought to 32 x 32, so
// that two pictures of the same animal, or one picture saved twice, come out close to 0.
double verschil(const QImage& a, const QImage& b) {
    const QImage ka = a.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage kb = b.scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double som = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb p = ka.pixel(x, y), q = kb.pixel(x, y);
            som += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q)) +
                   std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    return som / (32 * 32 * 4);
}

// Spread of the brightness over the picture: a flat placeholder has (almost) none.
double spreiding(const QImage& beeld) {
    double som = 0, kwadraten = 0;
    const int n = beeld.width() * beeld.height();
    for (int y = 0; y < beeld.height(); ++y) {
        for (int x = 0; x < beeld.width(); ++x) {
            const double g = qGray(beeld.pixel(x, y));
            som += g;
            kwadraten += g * g;
        }
    }
    const double gemiddeld = som / n;
    return std::sqrt(kwadraten / n - gemiddeld * gemiddeld);
}

// Average colour of the pixels that are at least half opaque.
QColor gemiddeldeKleur(const QImage& beeld) {
    qint64 r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < beeld.height(); ++y) {
        for (int x = 0; x < beeld.width(); ++x) {
            const QRgb p = beeld.pixel(x, y);
            if (qAlpha(p) < 128)
                continue;
            r += qRed(p), g += qGreen(p), b += qBlue(p), ++n;
        }
    }
    return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
}

} // namespace

class TestBeelden : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { Q_INIT_RESOURCE(beelden); }

    void everyAnimalIsAJpegOfTheImageSize_data() {
        QTest::addColumn<int>("nr");
        for (int nr = 1; nr <= 19; ++nr)
            QTest::newRow(qPrintable(QStringLiteral("dier%1").arg(nr))) << nr;
    }
    void everyAnimalIsAJpegOfTheImageSize() {
        QFETCH(int, nr);
        QByteArray formaat;
        const QImage beeld = laad(QStringLiteral("%1/dier%2.jpg").arg(dierenMap).arg(nr), &formaat);
        QCOMPARE(formaat, QByteArray("jpeg"));
        QCOMPARE(beeld.size(), QSize(449, 471));
        // A real drawing, not a flat or nearly flat placeholder.
        QVERIFY2(spreiding(beeld) > 30, qPrintable(QString::number(spreiding(beeld))));
    }

    void thereIsNoTwentiethAnimal() {
        // The exercise screen draws from exactly nineteen pictures.
        QVERIFY(!QFile::exists(dierenMap + "/dier0.jpg"));
        QVERIFY(!QFile::exists(dierenMap + "/dier20.jpg"));
    }

    void theNineteenAnimalsAreAllDifferent() {
        QList<QImage> dieren;
        for (int nr = 1; nr <= 19; ++nr)
            dieren << dier(nr);
        double kleinste = 1e9;
        QString paar;
        for (int i = 0; i < dieren.size(); ++i) {
            for (int j = i + 1; j < dieren.size(); ++j) {
                const double v = verschil(dieren[i], dieren[j]);
                if (v < kleinste)
                    kleinste = v, paar = QStringLiteral("dier%1 and dier%2").arg(i + 1).arg(j + 1);
            }
        }
        // A picture saved twice differs by about 1; the two closest animals (the pig and the dog,
        // both on grass before a red roof) differ by about 20.
        QVERIFY2(kleinste > 10, qPrintable(QStringLiteral("%1 differ by only %2").arg(paar).arg(kleinste)));
    }

    void builtInPicturesHaveTheirSizes_data() {
        QTest::addColumn<QString>("naam");
        QTest::addColumn<QSize>("maat");
        QTest::addColumn<bool>("doorzichtigeHoek");
        for (const char* n : werkbalk) {
            QTest::newRow(n) << QString::fromLatin1(n) << QSize(42, 42) << true;
            const QString groot = QString::fromLatin1(n) + "@2x";
            QTest::newRow(qPrintable(groot)) << groot << QSize(84, 84) << true;
        }
        QTest::newRow("goed") << "goed" << QSize(32, 32) << true;
        QTest::newRow("goed@2x") << "goed@2x" << QSize(64, 64) << true;
        QTest::newRow("fout") << "fout" << QSize(32, 32) << true;
        QTest::newRow("fout@2x") << "fout@2x" << QSize(64, 64) << true;
        QTest::newRow("logo") << "logo" << QSize(434, 290) << true;
        QTest::newRow("hand") << "hand" << QSize(32, 32) << true;
        QTest::newRow("verloop") << "verloop" << QSize(850, 580) << false;
    }
    void builtInPicturesHaveTheirSizes() {
        QFETCH(QString, naam);
        QFETCH(QSize, maat);
        QFETCH(bool, doorzichtigeHoek);
        const QImage beeld = laad(":/beelden/" + naam + ".png");
        QCOMPARE(beeld.size(), maat);
        QVERIFY2(spreiding(beeld) > 10, "the picture is (nearly) one flat colour");
        // The toolbar band, the exercise screen and the splash show through the corners.
        QCOMPARE(qAlpha(beeld.pixel(0, 0)) == 0, doorzichtigeHoek);
        QCOMPARE(qAlpha(beeld.pixel(maat.width() - 1, maat.height() - 1)) == 0, doorzichtigeHoek);
    }

    void eachSharpPictureShowsTheSameAsItsNormalOne_data() {
        QTest::addColumn<QString>("naam");
        for (const char* n : werkbalk)
            QTest::newRow(n) << QString::fromLatin1(n);
        QTest::newRow("goed") << "goed";
        QTest::newRow("fout") << "fout";
    }
    void eachSharpPictureShowsTheSameAsItsNormalOne() {
        QFETCH(QString, naam);
        const QImage gewoon = laad(":/beelden/" + naam + ".png");
        const QImage scherp = laad(":/beelden/" + naam + "@2x.png");
        QCOMPARE(scherp.size(), gewoon.size() * 2);
        QVERIFY2(verschil(gewoon, scherp) < 8, qPrintable(QString::number(verschil(gewoon, scherp))));
    }

    void theSixToolbarPicturesAreAllDifferent() {
        for (int i = 0; i < 6; ++i) {
            for (int j = i + 1; j < 6; ++j) {
                const QImage a = laad(QStringLiteral(":/beelden/%1.png").arg(QLatin1String(werkbalk[i])));
                const QImage b = laad(QStringLiteral(":/beelden/%1.png").arg(QLatin1String(werkbalk[j])));
                QVERIFY2(verschil(a, b) > 15,
                         qPrintable(QStringLiteral("%1 and %2 look alike")
                                        .arg(QLatin1String(werkbalk[i]), QLatin1String(werkbalk[j]))));
            }
        }
    }

    void theTickIsGreenAndTheCrossIsRed() {
        const QColor vink = gemiddeldeKleur(laad(":/beelden/goed.png"));
        const QColor kruis = gemiddeldeKleur(laad(":/beelden/fout.png"));
        QVERIFY2(vink.green() > vink.red() + 40 && vink.green() > vink.blue() + 40, qPrintable(vink.name()));
        QVERIFY2(kruis.red() > kruis.green() + 40 && kruis.red() > kruis.blue() + 40, qPrintable(kruis.name()));
    }

    void theHandPointsWithItsFingertipAtTheActivePoint() {
        const QImage hand = laad(":/beelden/hand.png");
        bool raak = false;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                raak = raak || qAlpha(hand.pixel(13 + dx, 5 + dy)) == 255;
        QVERIFY2(raak, "no opaque pixel at or next to (13, 5)");
        // The fingertip is the highest point of the hand, so nothing is drawn above row 4.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 32; ++x)
                QVERIFY2(qAlpha(hand.pixel(x, y)) == 0, qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
        // Black outline, white inside: the classic pointer on any background.
        QCOMPARE(hand.pixel(14, 4), qRgba(0, 0, 0, 255));
        QCOMPARE(hand.pixel(14, 8), qRgba(255, 255, 255, 255));
    }

    void theGradientRunsFromBlueAtTheTopToLightBlueAtTheBottom() {
        const QImage verloop = laad(":/beelden/verloop.png");
        QCOMPARE(QColor(verloop.pixel(0, 0)), QColor(138, 185, 242));
        QCOMPARE(QColor(verloop.pixel(849, 579)), QColor(224, 244, 252));
        for (int y = 1; y < verloop.height(); ++y) {
            const QRgb boven = verloop.pixel(0, y - 1), hier = verloop.pixel(0, y);
            QVERIFY(qRed(hier) >= qRed(boven) && qGreen(hier) >= qGreen(boven) && qBlue(hier) >= qBlue(boven));
            QCOMPARE(verloop.pixel(849, y), hier); // the same across each row
        }
    }

    void desktopIconsHaveTheirSizes_data() {
        QTest::addColumn<int>("zijde");
        for (int zijde : {48, 64, 128, 256})
            QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(zijde))) << zijde;
    }
    void desktopIconsHaveTheirSizes() {
        QFETCH(int, zijde);
        const QImage icoon = laad(QStringLiteral("%1/%2x%2/apps/nl.taalpit.Taalpit.png").arg(iconenMap).arg(zijde));
        QCOMPARE(icoon.size(), QSize(zijde, zijde));
        QCOMPARE(qAlpha(icoon.pixel(0, 0)), 0);
        QVERIFY(qAlpha(icoon.pixel(zijde / 2, zijde / 2)) == 255);
    }

    void theScalableIconIsAValidSvg() {
        QSvgRenderer svg(iconenMap + "/scalable/apps/nl.taalpit.Taalpit.svg");
        QVERIFY(svg.isValid());
        QCOMPARE(svg.defaultSize(), QSize(256, 256));
    }
};

QTEST_MAIN(TestBeelden)
#include "tst_beelden.moc"
