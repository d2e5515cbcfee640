#include "platform/Wmf.h"

#include <QFile>
#include <QPainter>
#include <QtTest>

namespace {

// Small metafiles built record by record. Parameters are 16-bit words in file order.
using Woorden = QList<int>;

QByteArray woorden(const Woorden& w) {
    QByteArray uit;
    for (int v : w) {
        uit.append(char(v & 0xFF));
        uit.append(char((v >> 8) & 0xFF));
    }
    return uit;
}

QByteArray rec(int functie, const Woorden& parameters = {}) {
    const int grootte = 3 + int(parameters.size());
    return woorden(Woorden{grootte & 0xFFFF, grootte >> 16, functie} + parameters);
}

// A record with a size field of our choice, for damaged files.
QByteArray recMetGrootte(quint32 grootte, int functie, const Woorden& parameters = {}) {
    return woorden(Woorden{int(grootte & 0xFFFF), int(grootte >> 16), functie} + parameters);
}

Woorden kleur(QColor c) {
    return {c.red() | (c.green() << 8), c.blue()};
}

const QByteArray kEinde = rec(0x0000);

QByteArray standaardKop(int objecten = 8) {
    return woorden({1, 9, 0x0300, 0, 0, objecten, 0, 0, 0});
}

QByteArray metafile(const QByteArray& records, int objecten = 8) {
    return standaardKop(objecten) + records + kEinde;
}

QByteArray plaatsbaar(QRect kader, const QByteArray& records, int perInch = 1440, bool goedeSom = true) {
    Woorden kop{0xCDD7, 0x9AC6, 0, kader.left(), kader.top(), kader.right() + 1, kader.bottom() + 1, perInch, 0, 0};
    int som = 0;
    for (int w : kop)
        som ^= (w & 0xFFFF);
    kop << (goedeSom ? som : som ^ 0x55);
    return woorden(kop) + metafile(records);
}

QByteArray vensterOrg(int x, int y) {
    return rec(0x020B, {y, x});
}
QByteArray vensterExt(int b, int h) {
    return rec(0x020C, {h, b});
}
QByteArray pen(QColor c, int breedte, int stijl = 0) {
    return rec(0x02FA, Woorden{stijl, breedte, 0} + kleur(c));
}
QByteArray geenPen() {
    return rec(0x02FA, {5, 0, 0, 0, 0});
}
QByteArray kwast(QColor c) {
    return rec(0x02FC, Woorden{0} + kleur(c) + Woorden{0});
}
QByteArray geenKwast() {
    return rec(0x02FC, {1, 0, 0, 0});
}
QByteArray kies(int i) {
    return rec(0x012D, {i});
}
QByteArray wis(int i) {
    return rec(0x01F0, {i});
}
QByteArray rechthoek(int l, int t, int r, int b) {
    return rec(0x041B, {b, r, t, l});
}
QByteArray ellips(int l, int t, int r, int b) {
    return rec(0x0418, {b, r, t, l});
}
QByteArray veelhoek(int functie, const QList<QPoint>& punten) {
    Woorden w{int(punten.size())};
    for (QPoint p : punten)
        w << p.x() << p.y();
    return rec(functie, w);
}
QByteArray veelhoek(const QList<QPoint>& punten) {
    return veelhoek(0x0324, punten);
}
QByteArray polylijn(const QList<QPoint>& punten) {
    return veelhoek(0x0325, punten);
}

// The usual start: a 100 x 100 window, no outline (slot 0) and a red fill (slot 1).
QByteArray rodeVulling() {
    return vensterOrg(0, 0) + vensterExt(100, 100) + geenPen() + kies(0) + kwast(Qt::red) + kies(1);
}

QImage teken(const QByteArray& bestand, QSize grootte = QSize(100, 100)) {
    return Wmf::naarBeeld(bestand, grootte, Qt::white);
}

QColor bij(const QImage& beeld, QPoint p) {
    return QColor(beeld.pixel(p));
}

int aantalPixels(const QImage& beeld, const std::function<bool(QColor)>& past) {
    int n = 0;
    for (int y = 0; y < beeld.height(); ++y)
        for (int x = 0; x < beeld.width(); ++x)
            n += past(QColor::fromRgba(beeld.pixel(x, y))) ? 1 : 0;
    return n;
}

} // namespace

class TestWmf : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shapesFillTheirInsideWithTheSelectedBrush_data() {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<QPoint>("binnen");
        QTest::addColumn<QPoint>("buiten");
        const QByteArray b = rodeVulling();
        QTest::newRow("rectangle") << metafile(b + rechthoek(10, 20, 60, 50)) << QPoint(11, 21) << QPoint(61, 30);
        QTest::newRow("rectangle given right to left")
            << metafile(b + rechthoek(60, 50, 10, 20)) << QPoint(58, 48) << QPoint(8, 30);
        QTest::newRow("polygon") << metafile(b + veelhoek({{10, 10}, {90, 10}, {10, 90}})) << QPoint(20, 20)
                                 << QPoint(80, 80);
        QTest::newRow("ellipse") << metafile(b + ellips(0, 0, 100, 100)) << QPoint(50, 50) << QPoint(4, 4);
        QTest::newRow("rounded rectangle")
            << metafile(b + rec(0x061C, {40, 40, 90, 90, 10, 10})) << QPoint(50, 12) << QPoint(12, 12);
        // Two nested squares with alternate filling leave a hole.
        QTest::newRow("poly-polygon with a hole")
            << metafile(b + rec(0x0538, {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70}))
            << QPoint(20, 20) << QPoint(50, 50);
        // From the radial at 0 degrees counter-clockwise to the one at 90: the upper right quarter.
        QTest::newRow("pie") << metafile(b + rec(0x081A, {0, 50, 50, 100, 100, 100, 0, 0})) << QPoint(70, 30)
                             << QPoint(30, 70);
    }
    void shapesFillTheirInsideWithTheSelectedBrush() {
        QFETCH(QByteArray, bestand);
        QFETCH(QPoint, binnen);
        QFETCH(QPoint, buiten);
        const QImage beeld = teken(bestand);
        QVERIFY(!beeld.isNull());
        QCOMPARE(bij(beeld, binnen), QColor(Qt::red));
        QCOMPARE(bij(beeld, buiten), QColor(Qt::white));
    }

    void aRectangleFillsExactlyItsPixels() {
        const QImage beeld = teken(metafile(rodeVulling() + rechthoek(10, 20, 30, 25)));
        QCOMPARE(aantalPixels(beeld, [](QColor c) { return c == Qt::red; }), 20 * 5);
        QCOMPARE(bij(beeld, QPoint(10, 20)), QColor(Qt::red));
        QCOMPARE(bij(beeld, QPoint(29, 24)), QColor(Qt::red));
    }

    void pensDrawInTheirColourAndWidth_data() {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<QPoint>("opLijn");
        QTest::addColumn<QPoint>("naastLijn");
        const QByteArray v = vensterOrg(0, 0) + vensterExt(100, 100);
        QTest::newRow("polyline 10 wide") << metafile(v + pen(Qt::blue, 10) + kies(0) + polylijn({{10, 50}, {90, 50}}))
                                          << QPoint(50, 46) << QPoint(50, 40);
        QTest::newRow("move to and line to")
            << metafile(v + pen(Qt::blue, 6) + kies(0) + rec(0x0214, {20, 30}) + rec(0x0213, {80, 30}))
            << QPoint(30, 78) << QPoint(40, 78);
        QTest::newRow("outline of a hollow rectangle")
            << metafile(v + pen(Qt::blue, 4) + kies(0) + geenKwast() + kies(1) + rechthoek(20, 20, 80, 80))
            << QPoint(20, 50) << QPoint(50, 50);
    }
    void pensDrawInTheirColourAndWidth() {
        QFETCH(QByteArray, bestand);
        QFETCH(QPoint, opLijn);
        QFETCH(QPoint, naastLijn);
        const QImage beeld = teken(bestand);
        QCOMPARE(bij(beeld, opLijn), QColor(Qt::blue));
        QCOMPARE(bij(beeld, naastLijn), QColor(Qt::white));
    }

    void aNullPenAndNullBrushDrawNothing() {
        const QImage beeld = teken(metafile(vensterOrg(0, 0) + vensterExt(100, 100) + geenPen() + kies(0) +
                                            geenKwast() + kies(1) + rechthoek(10, 10, 90, 90)));
        QCOMPARE(aantalPixels(beeld, [](QColor c) { return c != Qt::white; }), 0);
    }

    void aDashedPenLeavesGaps() {
        const QImage beeld = teken(metafile(vensterOrg(0, 0) + vensterExt(100, 100) + rec(0x0102, {1}) +
                                            pen(Qt::blue, 2, 1) + kies(0) + polylijn({{0, 50}, {100, 50}})));
        int blauw = 0, wit = 0;
        for (int x = 0; x < 100; ++x)
            (bij(beeld, QPoint(x, 50)) == Qt::white ? wit : blauw) += 1;
        QVERIFY2(blauw > 30 && wit > 10, qPrintable(QStringLiteral("%1 blue, %2 white").arg(blauw).arg(wit)));
    }

    void hatchGapsShowTheBackgroundOnlyInOpaqueMode_data() {
        QTest::addColumn<int>("modus");
        QTest::addColumn<bool>("gatenGroen");
        QTest::newRow("opaque") << 2 << true;
        QTest::newRow("transparent") << 1 << false;
    }
    void hatchGapsShowTheBackgroundOnlyInOpaqueMode() {
        QFETCH(int, modus);
        QFETCH(bool, gatenGroen);
        // A red cross hatch on a green background colour.
        const QImage beeld = teken(metafile(
            vensterOrg(0, 0) + vensterExt(100, 100) + rec(0x0102, {modus}) + rec(0x0201, kleur(Qt::green)) + geenPen() +
            kies(0) + rec(0x02FC, Woorden{2} + kleur(Qt::red) + Woorden{4}) + kies(1) + rechthoek(0, 0, 100, 100)));
        const int rood = aantalPixels(beeld, [](QColor c) { return c == Qt::red; });
        const int groen = aantalPixels(beeld, [](QColor c) { return c == Qt::green; });
        const int wit = aantalPixels(beeld, [](QColor c) { return c == Qt::white; });
        QVERIFY(rood > 500);
        QCOMPARE(groen > 500, gatenGroen);
        QCOMPARE(wit > 500, !gatenGroen);
    }

    void theWindowIsStretchedOntoTheTarget_data() {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<QRectF>("doel");
        QTest::addColumn<QPoint>("binnen");
        QTest::addColumn<QPoint>("buiten");
        const QByteArray rood = geenPen() + kies(0) + kwast(Qt::red) + kies(1);
        // The left half of a 200 x 100 window at (1000, 2000) fills the left half of the picture.
        QTest::newRow("origin and extent")
            << metafile(vensterOrg(1000, 2000) + vensterExt(200, 100) + rood + rechthoek(1000, 2000, 1100, 2100))
            << QRectF(0, 0, 100, 100) << QPoint(45, 90) << QPoint(55, 10);
        // A negative extent turns the y axis up: the lower logical half shows at the bottom.
        QTest::newRow("y axis up") << metafile(vensterOrg(0, 100) + vensterExt(100, -100) + rood +
                                               rechthoek(0, 0, 100, 50))
                                   << QRectF(0, 0, 100, 100) << QPoint(50, 90) << QPoint(50, 10);
        // The placeable box is the window when the records set none.
        QTest::newRow("placeable box") << plaatsbaar(QRect(0, 0, 1000, 1000), rood + rechthoek(500, 0, 1000, 1000))
                                       << QRectF(0, 0, 100, 100) << QPoint(90, 50) << QPoint(10, 50);
        // The whole window fills a target rectangle inside the picture and nothing outside it.
        QTest::newRow("offset target") << metafile(vensterOrg(0, 0) + vensterExt(10, 10) + rood +
                                                   rechthoek(-50, -50, 50, 50))
                                       << QRectF(20, 30, 50, 40) << QPoint(22, 32) << QPoint(18, 50);
        QTest::newRow("window moved by an offset") << metafile(vensterOrg(0, 0) + vensterExt(100, 100) +
                                                               rec(0x020F, {0, 50}) + rood + rechthoek(50, 0, 100, 100))
                                                   << QRectF(0, 0, 100, 100) << QPoint(10, 50) << QPoint(60, 50);
    }
    void theWindowIsStretchedOntoTheTarget() {
        QFETCH(QByteArray, bestand);
        QFETCH(QRectF, doel);
        QFETCH(QPoint, binnen);
        QFETCH(QPoint, buiten);
        const WmfBeeld wmf = WmfBeeld::lees(bestand);
        QVERIFY(wmf.isGeldig());
        QImage beeld(100, 100, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::white);
        QPainter p(&beeld);
        wmf.teken(p, doel);
        p.end();
        QCOMPARE(bij(beeld, binnen), QColor(Qt::red));
        QCOMPARE(bij(beeld, buiten), QColor(Qt::white));
    }

    void theBoundsComeFromTheBoxTheWindowOrTheDrawing_data() {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<QRectF>("venster");
        QTest::addColumn<int>("perInch");
        const QByteArray vorm = rechthoek(-20, 10, 30, 40);
        QTest::newRow("placeable box") << plaatsbaar(QRect(-10, -20, 400, 300), vensterExt(5, 5) + vorm, 960)
                                       << QRectF(-10, -20, 400, 300) << 960;
        QTest::newRow("window records") << metafile(vensterExt(300, 200) + vensterOrg(7, 8) + vorm)
                                        << QRectF(7, 8, 300, 200) << 0;
        QTest::newRow("mirrored window") << metafile(vensterOrg(0, 100) + vensterExt(50, -100) + vorm)
                                         << QRectF(0, 0, 50, 100) << 0;
        QTest::newRow("drawing only") << metafile(vorm + polylijn({{0, 0}, {5, 60}})) << QRectF(-20, 0, 50, 60) << 0;
    }
    void theBoundsComeFromTheBoxTheWindowOrTheDrawing() {
        QFETCH(QByteArray, bestand);
        QFETCH(QRectF, venster);
        QFETCH(int, perInch);
        const WmfBeeld wmf = WmfBeeld::lees(bestand);
        QVERIFY(wmf.isGeldig());
        QCOMPARE(wmf.venster(), venster);
        QCOMPARE(wmf.eenhedenPerInch(), perInch);
    }

    void newObjectsTakeTheLowestFreeSlot() {
        // Slots: 0 pen, 1 red, 2 green. Deleting 1 and creating blue puts blue in slot 1.
        const QByteArray bestand = metafile(vensterOrg(0, 0) + vensterExt(100, 100) + geenPen() + kies(0) +
                                            kwast(Qt::red) + kwast(Qt::green) + wis(1) + kwast(Qt::blue) + kies(1) +
                                            rechthoek(0, 0, 50, 100) + kies(2) + rechthoek(50, 0, 100, 100));
        const QImage beeld = teken(bestand);
        QCOMPARE(bij(beeld, QPoint(25, 50)), QColor(Qt::blue));
        QCOMPARE(bij(beeld, QPoint(75, 50)), QColor(Qt::green));
    }

    void selectingAMissingObjectKeepsTheCurrentOne_data() {
        QTest::addColumn<QByteArray>("keuze");
        QTest::newRow("deleted slot") << wis(2) + kies(2);
        QTest::newRow("slot never used") << kies(7);
        QTest::newRow("index far out of range") << kies(65535);
        QTest::newRow("delete out of range") << wis(40000) + kies(1);
    }
    void selectingAMissingObjectKeepsTheCurrentOne() {
        QFETCH(QByteArray, keuze);
        const QByteArray bestand = metafile(rodeVulling() + kwast(Qt::green) + keuze + rechthoek(0, 0, 100, 100), 3);
        QCOMPARE(bij(teken(bestand), QPoint(50, 50)), QColor(Qt::red));
    }

    void unknownRecordsAreSkippedByTheirSize() {
        // The unknown record holds words that would read as a rectangle if the size were ignored.
        const QByteArray vreemd = rec(0x0999, {5, 0x041B, 100, 100, 0, 0, 7});
        const QImage beeld = teken(metafile(rodeVulling() + vreemd + rechthoek(0, 0, 50, 50)));
        QCOMPARE(bij(beeld, QPoint(25, 25)), QColor(Qt::red));
        QCOMPARE(bij(beeld, QPoint(75, 75)), QColor(Qt::white));
    }

    void damagedFilesDrawWhatTheyCan_data() {
        QTest::addColumn<QByteArray>("bestand");
        QTest::addColumn<bool>("geldig");
        QTest::addColumn<bool>("eersteGetekend");
        QTest::addColumn<bool>("tweedeGetekend");
        // A good file draws a rectangle at the left, then the damage, then a rectangle at the right.
        const QByteArray voor = standaardKop() + rodeVulling() + rechthoek(0, 0, 50, 100);
        const QByteArray na = rechthoek(50, 0, 100, 100) + kEinde;
        QTest::newRow("sound file") << voor + na << true << true << true;
        QTest::newRow("cut off inside a record") << voor + na.left(8) << true << true << false;
        QTest::newRow("cut off inside a record header") << voor + na.left(3) << true << true << false;
        QTest::newRow("record size 0") << voor + recMetGrootte(0, 0x041B) + na << true << true << false;
        QTest::newRow("record size 2") << voor + recMetGrootte(2, 0x041B) + na << true << true << false;
        QTest::newRow("record size beyond the file")
            << voor + recMetGrootte(0xFFFFFFFF, 0x0999) + na << true << true << false;
        QTest::newRow("huge point count")
            << voor + rec(0x0324, {65535, 0, 0, 100, 0, 100, 100}) + na << true << true << true;
        QTest::newRow("poly-polygon counts beyond the record")
            << voor + rec(0x0538, {3, 65535, 65535, 65535, 0, 0}) + na << true << true << true;
        QTest::newRow("poly-polygon with more parts than words")
            << voor + rec(0x0538, {60000, 1}) + na << true << true << true;
        QTest::newRow("text longer than its record")
            << voor + rec(0x0521, {30000, 0x4141, 0, 0}) + na << true << true << true;
        QTest::newRow("ext text with a missing rectangle")
            << voor + rec(0x0A32, {0, 0, 2, 0x0006, 0x4141}) + na << true << true << true;
        QTest::newRow("restore without save")
            << voor + rec(0x0127, {-5}) + rec(0x0127, {3}) + na << true << true << true;
        QTest::newRow("too short records of every kind")
            << voor + rec(0x041B, {1}) + rec(0x02FA) + rec(0x02FC, {0}) + rec(0x02FB, {1}) + rec(0x020C, {0, 0}) +
                   rec(0x0410, {0, 1, 0, 1}) + rec(0x012D) + rec(0x0817, {1, 2}) + na
            << true << true << true;
        QTest::newRow("bad placeable checksum")
            << plaatsbaar(QRect(0, 0, 100, 100), rodeVulling() + rechthoek(0, 0, 50, 100) + rechthoek(50, 0, 100, 100),
                          1440, false)
            << true << true << true;
        QTest::newRow("placeable key on a short file") << woorden({0xCDD7, 0x9AC6, 0, 0, 0}) << false << false << false;
        QTest::newRow("placeable header without a standard header")
            << plaatsbaar(QRect(0, 0, 100, 100), {}).left(30) << false << false << false;
        QTest::newRow("unknown file type")
            << woorden({7, 9, 0x0300, 0, 0, 1, 0, 0, 0}) + rodeVulling() + na << false << false << false;
        QTest::newRow("wrong header size")
            << woorden({1, 12, 0x0300, 0, 0, 1, 0, 0, 0}) + rodeVulling() + na << false << false << false;
        QTest::newRow("empty") << QByteArray() << false << false << false;
        QTest::newRow("header alone") << standaardKop() << false << false << false;
    }
    void damagedFilesDrawWhatTheyCan() {
        QFETCH(QByteArray, bestand);
        QFETCH(bool, geldig);
        QFETCH(bool, eersteGetekend);
        QFETCH(bool, tweedeGetekend);
        QCOMPARE(WmfBeeld::lees(bestand).isGeldig(), geldig);
        const QImage beeld = teken(bestand);
        QCOMPARE(beeld.isNull(), !geldig);
        if (!geldig)
            return;
        QCOMPARE(bij(beeld, QPoint(25, 50)) == Qt::red, eersteGetekend);
        QCOMPARE(bij(beeld, QPoint(75, 50)) == Qt::red, tweedeGetekend);
    }

    void textIsDrawnInTheTextColourAtItsAlignment_data() {
        QTest::addColumn<QByteArray>("tekst");
        QTest::addColumn<QRect>("vak");
        // "HH" in a 40-unit font: its top left at (10, 10) by default; centred on x = 50 with its
        // baseline at y = 60 when asked.
        QTest::newRow("text out") << rec(0x0521, {2, 0x4848, 10, 10}) << QRect(8, 8, 70, 45);
        QTest::newRow("ext text out") << rec(0x0A32, {10, 10, 2, 0, 0x4848}) << QRect(8, 8, 70, 45);
        QTest::newRow("centred on the baseline")
            << rec(0x012E, {6 | 24}) + rec(0x0521, {2, 0x4848, 60, 50}) << QRect(15, 25, 70, 40);
    }
    void textIsDrawnInTheTextColourAtItsAlignment() {
        QFETCH(QByteArray, tekst);
        QFETCH(QRect, vak);
        // Height -40 (character height), weight 700, then the face name.
        Woorden letter{-40, 0, 0, 0, 700, 0, 0, 0, 0};
        const QByteArray naam("Arial\0\0\0", 8);
        for (int i = 0; i < naam.size(); i += 2)
            letter << (uchar(naam[i]) | (uchar(naam[i + 1]) << 8));
        const QByteArray bestand = metafile(vensterOrg(0, 0) + vensterExt(100, 100) + rec(0x02FB, letter) + kies(0) +
                                            rec(0x0209, kleur(Qt::blue)) + rec(0x0102, {1}) + tekst);
        const QImage beeld = teken(bestand);
        const auto blauw = [](QColor c) { return c.blue() > 150 && c.red() < 100; };
        int binnen = 0;
        for (int y = vak.top(); y <= vak.bottom(); ++y)
            for (int x = vak.left(); x <= vak.right(); ++x)
                binnen += blauw(bij(beeld, QPoint(x, y))) ? 1 : 0;
        const int overal = aantalPixels(beeld, blauw);
        QVERIFY2(binnen > 100, qPrintable(QString::number(binnen)));
        QCOMPARE(binnen, overal);
    }

    void textUnderAnyMappingLetsTheRestDraw_data() {
        QTest::addColumn<QSize>("maat");
        QTest::addColumn<int>("hoek");
        // Found by fuzzing: a slanted text in a very narrow window crashed the glyph cache.
        QTest::newRow("slanted text, window 1 wide") << QSize(1, 30000) << 450;
        QTest::newRow("window 1 high") << QSize(30000, 1) << 0;
        QTest::newRow("mirrored both ways") << QSize(-100, -100) << 900;
        QTest::newRow("huge letters") << QSize(2, 2) << 3599;
    }
    void textUnderAnyMappingLetsTheRestDraw() {
        QFETCH(QSize, maat);
        QFETCH(int, hoek);
        QTest::failOnWarning(QRegularExpression(QStringLiteral("render glyph failed")));
        const QByteArray bestand =
            metafile(vensterOrg(0, 0) + vensterExt(maat.width(), maat.height()) +
                     rec(0x02FB, {-30, 0, hoek, 0, 700, 1, 0, 0, 0, 0x7241, 0x6169, 0x006C}) + kies(0) +
                     rec(0x0521, {5, 0x6148, 0x6C6C, 0x006F, 60, 49}) + vensterExt(100, 100) + geenPen() + kies(1) +
                     kwast(Qt::red) + kies(2) + rechthoek(80, 80, 100, 100));
        const QImage beeld = teken(bestand);
        QVERIFY(!beeld.isNull());
        QCOMPARE(bij(beeld, QPoint(90, 90)), QColor(Qt::red));
    }

    void opaqueExtTextFillsItsRectangleWithTheBackground() {
        const QByteArray bestand = metafile(vensterOrg(0, 0) + vensterExt(100, 100) + rec(0x0201, kleur(Qt::green)) +
                                            rec(0x0A32, {0, 0, 0, 0x0002, 20, 20, 60, 60}));
        const QImage beeld = teken(bestand);
        QCOMPARE(bij(beeld, QPoint(40, 40)), QColor(Qt::green));
        QCOMPARE(bij(beeld, QPoint(70, 70)), QColor(Qt::white));
    }

    void saveAndRestoreBringBackTheBrushAndTheClip() {
        const QByteArray bestand =
            metafile(rodeVulling() + rec(0x001E) + rec(0x0416, {50, 50, 0, 0}) + kwast(Qt::green) + kies(2) +
                     rechthoek(0, 0, 100, 100) + rec(0x0127, {-1}) + rechthoek(60, 60, 100, 100));
        const QImage beeld = teken(bestand);
        QCOMPARE(bij(beeld, QPoint(25, 25)), QColor(Qt::green));
        QCOMPARE(bij(beeld, QPoint(75, 25)), QColor(Qt::white));
        QCOMPARE(bij(beeld, QPoint(80, 80)), QColor(Qt::red));
    }

    void drawingLeavesThePainterAsItWas() {
        QImage beeld(100, 100, QImage::Format_ARGB32_Premultiplied);
        beeld.fill(Qt::white);
        QPainter p(&beeld);
        p.setPen(Qt::magenta);
        p.translate(5, 5);
        WmfBeeld::lees(metafile(rodeVulling() + rec(0x001E) + rec(0x001E) + rechthoek(0, 0, 10, 10)))
            .teken(p, QRectF(0, 0, 50, 50));
        QCOMPARE(p.pen().color(), QColor(Qt::magenta));
        QCOMPARE(p.transform(), QTransform::fromTranslate(5, 5));
        QVERIFY(!p.hasClipping());
    }

    void theShippedHorseIsAWholeColourfulPicture() {
        QFile f(QStringLiteral(TAALPIT_BRONMAP "/data/Beeld/paard.wmf"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        const WmfBeeld paard = WmfBeeld::lees(bytes);
        QVERIFY(paard.isGeldig());
        // 417 x 381 pixels at 96 dots per inch, the size of the picture on the farewell window.
        QCOMPARE(paard.venster().size() / paard.eenhedenPerInch() * 96, QSizeF(417, 381));
        const QImage beeld = Wmf::naarBeeld(bytes, QSize(417, 381));
        QVERIFY(!beeld.isNull());
        const double totaal = beeld.width() * beeld.height();
        const double getekend = aantalPixels(beeld, [](QColor c) { return c.alpha() > 0; }) / totaal;
        const double bruin =
            aantalPixels(
                beeld,
                [](QColor c) { return c.alpha() == 255 && c.red() > c.green() + 40 && c.green() > c.blue() + 30; }) /
            totaal;
        const double groen =
            aantalPixels(
                beeld,
                [](QColor c) { return c.alpha() == 255 && c.green() > c.red() + 40 && c.green() > c.blue() + 40; }) /
            totaal;
        QVERIFY2(getekend > 0.35 && getekend < 0.9, qPrintable(QString::number(getekend)));
        QVERIFY2(bruin > 0.12, qPrintable(QString::number(bruin)));
        QVERIFY2(groen > 0.03, qPrintable(QString::number(groen)));
    }
};

QTEST_MAIN(TestWmf)
#include "tst_wmf.moc"
