#include "media/Geluid.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Inhoud.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

QByteArray stuk(const char* id, const QByteArray& inhoud, quint32 opgegevenGrootte) {
    QByteArray b = QByteArray(id, 4) + le32(opgegevenGrootte) + inhoud;
    if (inhoud.size() % 2)
        b.append('\0');
    return b;
}

QByteArray stuk(const char* id, const QByteArray& inhoud) {
    return stuk(id, inhoud, quint32(inhoud.size()));
}

QByteArray fmt(int formaat, int kanalen, int frequentie, int bits) {
    const int blok = kanalen * bits / 8;
    return stuk("fmt ", le16(quint16(formaat)) + le16(quint16(kanalen)) + le32(quint32(frequentie)) +
                            le32(quint32(frequentie * blok)) + le16(quint16(blok)) + le16(quint16(bits)));
}

QByteArray riff(const QByteArray& stukken) {
    return "RIFF" + le32(quint32(4 + stukken.size())) + "WAVE" + stukken;
}

} // namespace

class TestGeluid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() {
        QVERIFY(wortel.isValid());
        QDir(wortel.path()).removeRecursively();
        QDir().mkpath(wortel.path());
        Inhoud::zetWortel(wortel.path());
    }
    void cleanupTestCase() { Inhoud::zetWortel(QString()); }

    void soundFilesAreReadWholeByteForByte_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::newRow("empty file") << QByteArray();
        QByteArray kort(1000, '\0');
        for (int i = 0; i < kort.size(); ++i)
            kort[i] = char(i * 7);
        QTest::newRow("shorter than one block") << kort;
        QByteArray twee(2048, 'x');
        twee[2047] = 'z';
        QTest::newRow("exactly two blocks") << twee;
        QTest::newRow("ends in zero bytes")
            << QByteArray("RIFF\0\0\0\0", 8) + QByteArray(1500, 'a') + QByteArray(3, '\0');
        QTest::newRow("ends in blanks") << QByteArray(1030, 'b') + QByteArray(4, ' ');
    }
    void soundFilesAreReadWholeByteForByte() {
        QFETCH(QByteArray, inhoud);
        QDir(wortel.path()).mkpath("Geluid");
        QFile f(wortel.path() + "/Geluid/goed.wav");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(inhoud);
        f.close();
        const QByteArray gelezen = LeesGeluid("goed.wav");
        QCOMPARE(gelezen.size(), inhoud.size());
        QCOMPARE(gelezen, inhoud);
    }

    void aMissingSoundGivesAnEmptyBufferAndCreatesNothing_data() {
        QTest::addColumn<bool>("metMap");
        QTest::newRow("file missing") << true;
        QTest::newRow("folder missing") << false;
    }
    void aMissingSoundGivesAnEmptyBufferAndCreatesNothing() {
        QFETCH(bool, metMap);
        if (metMap)
            QDir(wortel.path()).mkpath("Geluid");
        QVERIFY(LeesGeluid("fout.wav").isEmpty());
        QCOMPARE(QFileInfo::exists(wortel.path() + "/Geluid"), metMap);
        QVERIFY(!QFileInfo::exists(wortel.path() + "/Geluid/fout.wav"));
    }

    void wavHeadersAreReadOrRefused_data() {
        QTest::addColumn<QByteArray>("wav");
        QTest::addColumn<bool>("speelbaar");
        QTest::addColumn<int>("kanalen");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("frequentie");
        QTest::addColumn<int>("begin");
        QTest::addColumn<int>("lengte");

        const QByteArray pcm(200, '\x10');
        QTest::newRow("mono 16 bit 44100 Hz")
            << riff(fmt(1, 1, 44100, 16) + stuk("data", pcm)) << true << 1 << 16 << 44100 << 44 << 200;
        QTest::newRow("stereo 8 bit 8000 Hz")
            << riff(fmt(1, 2, 8000, 8) + stuk("data", pcm)) << true << 2 << 8 << 8000 << 44 << 200;
        QTest::newRow("odd-sized chunk before the data is padded")
            << riff(fmt(1, 2, 48000, 16) + stuk("LIST", "abc") + stuk("data", pcm)) << true << 2 << 16 << 48000 << 56
            << 200;
        QTest::newRow("longer format chunk and a fact chunk")
            << riff(stuk("fmt ", fmt(1, 1, 22050, 16).mid(8) + le16(0)) + stuk("fact", le32(100)) + stuk("data", pcm))
            << true << 1 << 16 << 22050 << 58 << 200;
        QTest::newRow("data chunk claiming more than the file holds")
            << riff(fmt(1, 1, 44100, 16) + stuk("data", pcm, 100000)) << true << 1 << 16 << 44100 << 44 << 200;
        QTest::newRow("part frame at the end is left out")
            << riff(fmt(1, 2, 44100, 16) + stuk("data", QByteArray(10, '\1'))) << true << 2 << 16 << 44100 << 44 << 8;

        QTest::newRow("empty buffer") << QByteArray() << false << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("too short for a header") << QByteArray("RIFF\0\0") << false << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("not RIFF") << "RIFX" + riff(fmt(1, 1, 44100, 16) + stuk("data", pcm)).mid(4) << false << 0 << 0
                                  << 0 << 0 << 0;
        QTest::newRow("not WAVE") << riff(fmt(1, 1, 44100, 16)).replace("WAVE", "AVI ") << false << 0 << 0 << 0 << 0
                                  << 0;
        QTest::newRow("no format chunk") << riff(stuk("data", pcm)) << false << 0 << 0 << 0 << 20 << 200;
        QTest::newRow("no data chunk") << riff(fmt(1, 1, 44100, 16)) << false << 1 << 16 << 44100 << 0 << 0;
        QTest::newRow("format chunk cut off") << riff(fmt(1, 1, 44100, 16)).left(30) << false << 0 << 0 << 0 << 0 << 0;
        QTest::newRow("float samples") << riff(fmt(3, 1, 44100, 32) + stuk("data", pcm)) << false << 1 << 32 << 0 << 0
                                       << 0;
        QTest::newRow("24 bit") << riff(fmt(1, 1, 44100, 24) + stuk("data", pcm)) << false << 1 << 24 << 0 << 0 << 0;
        QTest::newRow("three channels") << riff(fmt(1, 3, 44100, 16) + stuk("data", pcm)) << false << 3 << 16 << 0 << 0
                                        << 0;
        QTest::newRow("rate zero") << riff(fmt(1, 1, 0, 16) + stuk("data", pcm)) << false << 1 << 16 << 0 << 0 << 0;
        QTest::newRow("empty data chunk")
            << riff(fmt(1, 1, 44100, 16) + stuk("data", {})) << false << 1 << 16 << 44100 << 44 << 0;
        QTest::newRow("less than one frame of data")
            << riff(fmt(1, 2, 44100, 16) + stuk("data", "abc")) << false << 2 << 16 << 44100 << 44 << 0;
        QTest::newRow("chunk size running past the end hides the data")
            << riff(fmt(1, 1, 44100, 16) + stuk("LIST", "ab", 0xFFFFFFF0u) + stuk("data", pcm)) << false << 1 << 16
            << 44100 << 0 << 0;
    }
    void wavHeadersAreReadOrRefused() {
        QFETCH(QByteArray, wav);
        QFETCH(bool, speelbaar);
        const WavKop kop = leesWavKop(wav);
        QCOMPARE(kop.speelbaar, speelbaar);
        QFETCH(int, kanalen);
        QFETCH(int, bits);
        QFETCH(int, frequentie);
        QFETCH(int, begin);
        QFETCH(int, lengte);
        QCOMPARE(kop.kanalen, kanalen);
        QCOMPARE(kop.bitsPerMonster, bits);
        QCOMPARE(kop.frequentie, frequentie);
        QCOMPARE(kop.dataBegin, qsizetype(begin));
        QCOMPARE(kop.dataLengte, qsizetype(lengte));
    }

    void shippedVerdictSoundsArePlayableAndShort_data() {
        QTest::addColumn<QString>("naam");
        QTest::newRow("right") << "goed.wav";
        QTest::newRow("wrong") << "fout.wav";
    }
    void shippedVerdictSoundsArePlayableAndShort() {
        QFETCH(QString, naam);
        Inhoud::zetWortel(TAALPIT_BRONMAP "/data");
        const WavKop kop = leesWavKop(LeesGeluid(naam));
        QVERIFY(kop.speelbaar);
        QCOMPARE(kop.bitsPerMonster, 16);
        QCOMPARE(kop.frequentie, 44100);
        QVERIFY2(kop.duurUs() > 300000 && kop.duurUs() < 1000000, qPrintable(QString::number(kop.duurUs())));
    }

    void unplayableSoundsReturnAtOnce_data() {
        QTest::addColumn<QByteArray>("wav");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not a wave") << QByteArray(5000, 'x');
        QTest::newRow("float samples") << riff(fmt(3, 1, 44100, 32) + stuk("data", QByteArray(88200, '\0')));
    }
    void unplayableSoundsReturnAtOnce() {
        QFETCH(QByteArray, wav);
        EchteGeluidsuitvoer uitvoer;
        QElapsedTimer klok;
        klok.start();
        uitvoer.speel(wav);
        QVERIFY2(klok.elapsed() < 200, qPrintable(QString::number(klok.elapsed())));
    }

    void playingBlocksNoLongerThanTheSoundAndItsGuard() {
        // Whether or not a sound server is there, the real player returns: at once without one,
        // after about the sound's length with one.
        Inhoud::zetWortel(TAALPIT_BRONMAP "/data");
        const QByteArray goed = LeesGeluid("goed.wav");
        EchteGeluidsuitvoer uitvoer;
        QElapsedTimer klok;
        klok.start();
        uitvoer.speel(goed);
        QVERIFY2(klok.elapsed() < leesWavKop(goed).duurUs() / 1000 + 3500, qPrintable(QString::number(klok.elapsed())));
    }

private:
    QTemporaryDir wortel;
};

QTEST_MAIN(TestGeluid)
#include "tst_geluid.moc"
