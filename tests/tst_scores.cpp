/*
 * Tests the top-ten score table, its file storage and the window that shows it. TopTien is checked
 * for ranking, record encoding and list lines, and ScoreBestand for reading and writing under the
 * program root, the user's data folder or a class folder. frmScores1 is checked for content, keys
 * and on-screen layout. Each test gets a fresh temporary root, set through Inhoud in init() and
 * cleared in cleanup(), and Qt's test mode keeps the user's writable location in a test area that
 * init() empties. The local helpers build and unpack tables, handle raw files and permission bits,
 * mount a tiny full file system as root, and find ink columns in a grabbed window image.
 */
#include "platform/Inhoud.h"
#include "scores/ScoreBestand.h"
#include "scores/TopTien.h"
#include "scores/frmScores1.h"
#include "support/Schijfgrens.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QLockFile>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cmath>
#include <limits>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A table from a row of names ('-' is an empty name) and scores, one per rank; levels are 1
// for named entries and 0 for empty ones.
TopTien tabel(const QString& namen, const QList<double>& scores) {
    TopTien t;
    for (int r = 1; r <= TopTien::aantal; ++r) {
        // namen needs at least TopTien::aantal characters, and each character is a whole
        // one-letter name, so "ab-" gives "a", "b" and an empty name at ranks 1 to 3.
        const QChar c = namen.at(r - 1);
        // scores.value gives 0 past the end of the list, so a short score list leaves the later
        // ranks at 0.
        t.zet(r, {c == u'-' ? QString() : QString(c), scores.value(r - 1), c == u'-' ? 0.0 : 1.0});
    }
    return t;
}

// Reverses tabel's name encoding by turning empty names into '-' so whole tables compare as one
// string; longer names are appended whole.
QString namen(const TopTien& t) {
    QString uit;
    for (int r = 1; r <= TopTien::aantal; ++r)
        uit += t.naam(r).isEmpty() ? QStringLiteral("-") : t.naam(r);
    return uit;
}

// Scores in rank order, for comparing with QList<double> literals in the data rows.
QList<double> scores(const TopTien& t) {
    QList<double> uit;
    for (int r = 1; r <= TopTien::aantal; ++r)
        uit.append(t.score(r));
    return uit;
}

QByteArray leegRecord() {
    // The bytes of one empty rank: an empty quoted name, score 0, level 0, ended by CR LF.
    return QByteArrayLiteral("\"\",0,0\r\n");
}

// With one record in eerste and leeg set to 9, this gives a whole ten-record file.
QByteArray bestand(const QByteArray& eerste, int leeg) {
    return eerste + leegRecord().repeated(leeg);
}

void schrijfBestand(const QString& pad, const QByteArray& bytes) {
    // Parent folders are created first so helpers can write into Data or into a class folder that
    // does not exist yet.
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    // On failure QVERIFY records the failure and returns from this helper only, so the calling
    // test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray leesBestand(const QString& pad) {
    QFile f(pad);
    // A missing or unreadable file gives an empty array, which never equals a written table.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

mode_t modus(const QString& pad) {
    struct stat st {};
    // Only the permission bits are kept (mask 0777) so results compare with values like 0660; a
    // failed stat gives 0.
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// A real file system of 64 KiB (tmpfs) for as long as this lives, where the system allows
// mounting (root); filled up to its last byte by vul().
class KleineSchijf {
public:
    KleineSchijf() {
        // Without an effective uid of 0 or a usable temporary folder nothing is mounted,
        // gekoppeld() stays false and the tmpfs data row skips.
        if (::geteuid() != 0 || !m_map.isValid())
            return;
        // size=64k caps the mount at 64 KiB, so filling it takes few writes.
        m_gekoppeld =
            ::mount("tmpfs", QFile::encodeName(m_map.path()).constData(), "tmpfs", 0, "size=64k,mode=0755") == 0;
    }
    ~KleineSchijf() {
        if (m_gekoppeld)
            ::umount2(QFile::encodeName(m_map.path()).constData(), MNT_DETACH);
    }
    bool gekoppeld() const { return m_gekoppeld; }
    QString pad() const { return m_map.path(); }
    // Writes a filler file until the file system is full.
    bool vul() const {
        QFile vuller(pad() + QStringLiteral("/vuller"));
        // Unbuffered, so each 512-byte block reaches the file system at once and the loop stops at
        // the first short or failed write.
        if (!vuller.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray blok(512, 'x');
        while (vuller.write(blok) == blok.size()) {
        }
        vuller.close();
        QFile proef(pad() + QStringLiteral("/proef"));
        // A separate one-byte probe confirms the space is gone. vol is true only if the probe
        // opens but its byte cannot be written, so a probe that cannot be created also gives
        // false.
        const bool vol = proef.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && proef.write("x", 1) != 1;
        proef.remove();
        return vol;
    }

private:
    // The mount point; it exists before the constructor body checks isValid().
    QTemporaryDir m_map;
    bool m_gekoppeld = false;
};

// Columns of ink (pixels darker than the threshold in the red channel) inside a rectangle.
QList<int> inktKolommen(const QImage& beeld, const QRect& gebied, int drempel) {
    // For each x from left to right, the column is recorded at its first pixel with red below
    // drempel. Each column therefore appears at most once, in ascending order, and the low-red
    // text colours used here pass while the grey and yellow backgrounds do not.
    QList<int> uit;
    for (int x = gebied.left(); x <= gebied.right(); ++x)
        for (int y = gebied.top(); y <= gebied.bottom(); ++y)
            if (qRed(beeld.pixel(x, y)) < drempel) {
                uit.append(x);
                break;
            }
    return uit;
}

// Groups of neighbouring ink columns, as [first, last] pairs: one group per glyph or word.
QList<QPair<int, int>> groepen(const QList<int>& kolommen, int maxGat) {
    // Expects ascending columns. A column no more than maxGat past the last group's end extends
    // that group, and any other column starts a new group. With maxGat 3, columns 10, 11, 14 and
    // 20 give [10,14] and [20,20].
    QList<QPair<int, int>> uit;
    for (int x : kolommen) {
        if (!uit.isEmpty() && x - uit.last().second <= maxGat)
            uit.last().second = x;
        else
            uit.append({x, x});
    }
    return uit;
}

double midden(const QPair<int, int>& groep) {
    // The centre of a group, for example 12.0 for [10,14].
    return (groep.first + groep.second) / 2.0;
}

} // namespace

// Every test slot runs between init() and cleanup(), so each one starts with an empty Data folder
// under a new temporary root.
class TestScores : public QObject {
    Q_OBJECT

    QTemporaryDir* m_wortel = nullptr;

    // The shipped score file under the temporary root. The tests expect ScoreBestand::pad() to
    // return it when the root is not marked installed and no usable class folder is set.
    QString wortelBestand() const { return m_wortel->path() + QStringLiteral("/Data/scores1.dat"); }

private Q_SLOTS:
    // Test mode sends standard writable locations to a test-only place, so the removal in init()
    // never touches a real user's scores.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init() {
        // A new temporary folder per test, so no file survives from one test to the next.
        m_wortel = new QTemporaryDir;
        QVERIFY(m_wortel->isValid());
        QDir(m_wortel->path()).mkpath(QStringLiteral("Data"));
        Inhoud::zetWortel(m_wortel->path());
        // The user's AppData copy is not under the temporary root, so a copy written by an earlier
        // test is removed here.
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }

    void cleanup() {
        // The root is reset before the folder is deleted, so Inhoud holds no path to a removed
        // folder.
        Inhoud::zetWortel(QString());
        delete m_wortel;
        m_wortel = nullptr;
    }

    void aNewScoreEntersOnlyAboveRankTenAndBelowEqualScores_data() {
        QTest::addColumn<QString>("namenVoor");
        QTest::addColumn<QList<double>>("scoresVoor");
        QTest::addColumn<double>("nieuw");
        QTest::addColumn<int>("rang");
        QTest::addColumn<QString>("namenNa");
        QTest::addColumn<QList<double>>("scoresNa");

        // All-zero scores, so a new score needs more than 0 to enter.
        const QList<double> leeg(10, 0.0);
        const QList<double> aflopend{10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
        QTest::newRow("first point on an empty table goes to rank 1")
            << "----------" << leeg << 1.0 << 1 << "N---------" << QList<double>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // A new score must beat rank 10 strictly, so 0 against an all-zero table returns rank 0
        // and changes nothing.
        QTest::newRow("score 0 never enters when rank 10 holds 0")
            << "----------" << leeg << 0.0 << 0 << "----------" << leeg;
        QTest::newRow("tie with rank 10 leaves the table unchanged")
            << "abcdefghij" << aflopend << 1.0 << 0 << "abcdefghij" << aflopend;
        // 7 ties ranks 2 and 3 and beats 5, so it goes below the equal scores at rank 4. Old ranks
        // 4 to 9 move down one, and old rank 10 (j, 1) drops off.
        QTest::newRow("tie at ranks 2 and 3 lands at rank 4, old rank 10 is lost")
            << "abcdefghij" << QList<double>{9, 7, 7, 5, 4, 3, 2, 2, 1, 1} << 7.0 << 4 << "abcNdefghi"
            << QList<double>{9, 7, 7, 7, 5, 4, 3, 2, 2, 1};
        QTest::newRow("best score so far goes to rank 1")
            << "abcdefghij" << aflopend << 11.0 << 1 << "Nabcdefghi" << QList<double>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        // 3 beats the 2 at rank 10 but not the 4 at rank 9, so it replaces rank 10 only.
        QTest::newRow("just above rank 10 replaces it")
            << "abcdefghij" << QList<double>{20, 18, 16, 14, 12, 10, 8, 6, 4, 2} << 3.0 << 10 << "abcdefghiN"
            << QList<double>{20, 18, 16, 14, 12, 10, 8, 6, 4, 3};
        // NaN and infinity are rejected even against a table of zeros.
        QTest::newRow("not a number never enters")
            << "----------" << leeg << std::numeric_limits<double>::quiet_NaN() << 0 << "----------" << leeg;
        QTest::newRow("infinity never enters")
            << "----------" << leeg << std::numeric_limits<double>::infinity() << 0 << "----------" << leeg;
    }
    void aNewScoreEntersOnlyAboveRankTenAndBelowEqualScores() {
        QFETCH(QString, namenVoor);
        QFETCH(QList<double>, scoresVoor);
        QFETCH(double, nieuw);
        QFETCH(int, rang);
        QFETCH(QString, namenNa);
        QFETCH(QList<double>, scoresNa);

        TopTien t = tabel(namenVoor, scoresVoor);
        // Level 2 tells the new entry apart from the pre-built ones, which tabel gives level 1 or
        // 0.
        QCOMPARE(t.voegScoreToe(QStringLiteral("N"), nieuw, 2), rang);
        QCOMPARE(namen(t), namenNa);
        QCOMPARE(scores(t), scoresNa);
        // Rank 0 means nothing entered, so there is no level to check.
        if (rang > 0)
            QCOMPARE(t.niveau(rang), 2.0);
    }

    void aGameLeavesAnEntryForEveryAnswerThatBeatsRankTen() {
        // Right, right, wrong, right at level 1: the running score after each answer.
        for (double lopend : {1.0, 2.0, 2.0, 3.0}) {
            TopTien t;
            ScoreBestand::lees(t);
            t.voegScoreToe(QStringLiteral("Sanne"), lopend, 1);
            QVERIFY(ScoreBestand::schrijf(t));
        }
        TopTien terug;
        // lees returns the number of records read, and schrijf always writes ten.
        QCOMPARE(ScoreBestand::lees(terug), 10);
        QCOMPARE(scores(terug), (QList<double>{3, 2, 2, 1, 0, 0, 0, 0, 0, 0}));
        for (int r = 1; r <= 4; ++r) {
            QCOMPARE(terug.naam(r), QStringLiteral("Sanne"));
            QCOMPARE(terug.niveau(r), 1.0);
        }
        QCOMPARE(terug.naam(5), QString());
    }

    void tablesAreWrittenByteForByteAndReadBack_data() {
        QTest::addColumn<Notering>("notering");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<bool>("komtOngewijzigdTerug");

        QTest::newRow("empty slot") << Notering{} << leegRecord() << true;
        QTest::newRow("Piet, 17 points at level 2")
            << Notering{"Piet", 17, 2} << QByteArray("\"Piet\",17,2\r\n") << true;
        QTest::newRow("comma inside the name")
            << Notering{"Jan, de Boer", 5, 1} << QByteArray("\"Jan, de Boer\",5,1\r\n") << true;
        QTest::newRow("blanks around the name are kept")
            << Notering{" Ali ", 3, 1} << QByteArray("\" Ali \",3,1\r\n") << true;
        QTest::newRow("Windows-1252 letters") << Notering{"Zoë Çelik", 4, 2}
                                              << QByteArray("\"Zo\xEB \xC7"
                                                            "elik\",4,2\r\n")
                                              << true;
        QTest::newRow("fraction and negative number")
            << Notering{"x", 2.5, -3} << QByteArray("\"x\",2.5,-3\r\n") << true;
        // 1e20 is written in plain digits, not in exponent form.
        QTest::newRow("large whole number stays digits")
            << Notering{"x", 1e20, 1} << QByteArray("\"x\",100000000000000000000,1\r\n") << true;
        // In rows marked false the written name differs from the given one, so the table read back
        // differs from t although the bytes written again still match.
        QTest::newRow("double quote is written as a single quote")
            << Notering{"Zeg \"hoi\"", 6, 1} << QByteArray("\"Zeg 'hoi'\",6,1\r\n") << false;
        // CR and LF each become one blank, hence two blanks between the parts.
        QTest::newRow("line break in the name is written as a blank")
            << Notering{"Kim\r\nvan Dijk", 6, 1} << QByteArray("\"Kim  van Dijk\",6,1\r\n") << false;
        QTest::newRow("character outside Windows-1252 is written as a question mark")
            << Notering{"Tom ☺", 6, 1} << QByteArray("\"Tom ?\",6,1\r\n") << false;
    }
    void tablesAreWrittenByteForByteAndReadBack() {
        QFETCH(Notering, notering);
        QFETCH(QByteArray, record);
        QFETCH(bool, komtOngewijzigdTerug);

        TopTien t;
        t.zet(1, notering);
        const QByteArray bytes = t.naarBytes();
        // naarBytes writes all ten ranks, so the expected file is this record plus nine empty
        // ones.
        QCOMPARE(bytes, bestand(record, 9));

        TopTien terug;
        QCOMPARE(terug.leesRecords(bytes), 10);
        // Reading and then writing again must give the same bytes, also for rows whose name
        // changed on the way out.
        QCOMPARE(terug.naarBytes(), bytes);
        QCOMPARE(terug == t, komtOngewijzigdTerug);
    }

    void malformedFilesStillGiveTenEntries_data() {
        QTest::addColumn<QByteArray>("inhoud");
        QTest::addColumn<int>("gelezen");
        QTest::addColumn<QByteArray>("eersteRecords");

        // Twelve records s1 to s12 with scores 19 down to 8.
        const QByteArray twaalf = [] {
            QByteArray b;
            for (int i = 1; i <= 12; ++i)
                b += "\"s" + QByteArray::number(i) + "\"," + QByteArray::number(20 - i) + ",1\r\n";
            return b;
        }();
        QTest::newRow("empty file keeps every rank") << QByteArray() << 0 << QByteArray();
        QTest::newRow("fewer than ten records fill the first ranks")
            << QByteArray("\"a\",5,1\r\n\"b\",4,2\r\n") << 2 << QByteArray("\"a\",5,1\r\n\"b\",4,2\r\n");
        // The expected bytes are the first ten records: everything before s11 starts.
        QTest::newRow("more than ten records: the first ten count")
            << twaalf << 10 << twaalf.first(twaalf.indexOf("\"s11\""));
        QTest::newRow("score that is not a number is skipped")
            << QByteArray("\"a\",x,1\r\n\"b\",4,2\r\n") << 1 << QByteArray("\"b\",4,2\r\n");
        QTest::newRow("missing field is skipped")
            << QByteArray("\"a\",5\r\n\"b\",4,2\r\n") << 1 << QByteArray("\"b\",4,2\r\n");
        QTest::newRow("unterminated quote is skipped")
            << QByteArray("\"a,5,1\r\n\"b\",4,2\r\n") << 1 << QByteArray("\"b\",4,2\r\n");
        QTest::newRow("text after the closing quote is skipped")
            << QByteArray("\"a\"x,5,1\r\n\"b\",4,2\r\n") << 1 << QByteArray("\"b\",4,2\r\n");
        // "2,5" makes four fields where a record has three.
        QTest::newRow("decimal comma is skipped")
            << QByteArray("\"a\",2,5,1\r\n\"b\",4,2\r\n") << 1 << QByteArray("\"b\",4,2\r\n");
        // Each of the three unusable scores is dropped, so only d counts.
        QTest::newRow("infinity, NaN and overflow are skipped")
            << QByteArray("\"a\",inf,1\r\n\"b\",nan,1\r\n\"c\",1e999,1\r\n\"d\",4,2\r\n") << 1
            << QByteArray("\"d\",4,2\r\n");
        QTest::newRow("blank line is skipped") << QByteArray("\r\n\"b\",4,2\r\n") << 1 << QByteArray("\"b\",4,2\r\n");
        // The output always ends every line with CR LF, also the last line, whatever the input
        // had.
        QTest::newRow("lone LF and a missing last line end")
            << QByteArray("\"a\",5,1\n\"b\",4,2") << 2 << QByteArray("\"a\",5,1\r\n\"b\",4,2\r\n");
        QTest::newRow("blanks before and after fields")
            << QByteArray("  \"a\" , 5 ,\t1 \r\n") << 1 << QByteArray("\"a\",5,1\r\n");
        QTest::newRow("unquoted name runs to the comma")
            << QByteArray("Piet van Dam ,5,1\r\n") << 1 << QByteArray("\"Piet van Dam\",5,1\r\n");
        // 2.5e1 reads as 25 and level 1.0 as 1, and both are written back without a fraction.
        QTest::newRow("exponent and fraction")
            << QByteArray("\"a\",2.5e1,1.0\r\n") << 1 << QByteArray("\"a\",25,1\r\n");
    }
    void malformedFilesStillGiveTenEntries() {
        QFETCH(QByteArray, inhoud);
        QFETCH(int, gelezen);
        QFETCH(QByteArray, eersteRecords);

        // Ranks without a record keep what they held.
        TopTien t;
        // Every rank starts as "oud", so the expected bytes show which ranks the read overwrote.
        // Valid records fill ranks from 1, and skipped records take no rank.
        for (int r = 1; r <= TopTien::aantal; ++r)
            t.zet(r, {QStringLiteral("oud"), 1, 1});
        QCOMPARE(t.leesRecords(inhoud), gelezen);
        // For example, 2 records read give those 2 records followed by 8 "oud" records.
        QCOMPARE(t.naarBytes(), eersteRecords + QByteArray("\"oud\",1,1\r\n").repeated(10 - gelezen));
    }

    void listLinesLineUpTheColumns_data() {
        QTest::addColumn<int>("rang");
        QTest::addColumn<Notering>("notering");
        QTest::addColumn<QString>("regel");

        const QString naam25(25, u'x');
        const QString naam30(30, u'y');
        // Each line is rank and point, then a blank (none at rank 10), the name padded to 25
        // characters, two blanks, the score, four blanks and the level. "Jan" therefore gets 22
        // blanks.
        QTest::newRow("Jan at rank 3") << 3 << Notering{"Jan", 9, 1} << "3. Jan" + QString(22, u' ') + "  9    1";
        QTest::newRow("empty slot") << 1 << Notering{} << "1. " + QString(25, u' ') + "  0    0";
        QTest::newRow("name of 25 characters gets no fill")
            << 2 << Notering{naam25, 12, 2} << "2. " + naam25 + "  12    2";
        // Names longer than 25 characters are not cut.
        QTest::newRow("name of 30 characters pushes the score right")
            << 4 << Notering{naam30, 7, 1} << "4. " + naam30 + "  7    1";
        QTest::newRow("rank 10 has the name straight after the point")
            << 10 << Notering{"Piet", 17, 2} << "10.Piet" + QString(21, u' ') + "  17    2";
    }
    void listLinesLineUpTheColumns() {
        QFETCH(int, rang);
        QFETCH(Notering, notering);
        QFETCH(QString, regel);

        TopTien t;
        t.zet(rang, notering);
        QCOMPARE(t.lijstRegel(rang), regel);
        // The score starts at character 31, or later behind a long name.
        const int scoreKolom = 4 + std::max<int>(25, notering.naam.size()) + 2;
        QCOMPARE(t.lijstRegel(rang).mid(scoreKolom - 1, 1), QString::number(notering.score).left(1));
        // lijstRegels always gives ten lines in rank order.
        QCOMPARE(t.lijstRegels().size(), 10);
        QCOMPARE(t.lijstRegels().at(rang - 1), regel);
    }

    void theInstalledRootIsNeverWritten() {
        // The second argument marks the root as installed. The test then expects reads to fall
        // back to the shipped file and writes to go to the user's AppData location.
        Inhoud::zetWortel(m_wortel->path(), true);
        const QByteArray meegeleverd = bestand("\"Meester Bas\",12,2\r\n", 9);
        schrijfBestand(wortelBestand(), meegeleverd);
        // A snapshot of the shipped folder, so any file a write leaves there, hidden ones
        // included, shows up in the later comparison.
        const QStringList voor = QDir(m_wortel->path() + "/Data").entryList(QDir::AllEntries | QDir::Hidden);

        // Until the pupil's own file exists, the shipped table is the start.
        TopTien t;
        QCOMPARE(ScoreBestand::lees(t), 10);
        QCOMPARE(t.naam(1), QStringLiteral("Meester Bas"));
        // 3 beats the 0 at rank 10 but not the 12, so Eva lands at rank 2.
        QCOMPARE(t.voegScoreToe(QStringLiteral("Eva"), 3, 1), 2);
        QVERIFY(ScoreBestand::schrijf(t));

        const QString gebruiker = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QCOMPARE(ScoreBestand::pad(), gebruiker + "/scores1.dat");
        QCOMPARE(leesBestand(ScoreBestand::pad()), t.naarBytes());
        QCOMPARE(QDir(m_wortel->path() + "/Data").entryList(QDir::AllEntries | QDir::Hidden), voor);
        QCOMPARE(leesBestand(wortelBestand()), meegeleverd);

        TopTien terug;
        // Once the user's file exists it is read instead of the shipped one, and it matches what
        // was written.
        QCOMPARE(ScoreBestand::lees(terug), 10);
        QCOMPARE(terug, t);
    }

    void aMissingFileReadsAsNothingAndIsWrittenWithTenRecords() {
        QCOMPARE(ScoreBestand::pad(), wortelBestand());
        TopTien t;
        t.zet(3, {QStringLiteral("blijft"), 2, 1});
        // A missing file reads zero records and leaves the table as it was, including rank 3.
        QCOMPARE(ScoreBestand::lees(t), 0);
        QCOMPARE(t.naam(3), QStringLiteral("blijft"));
        QVERIFY(ScoreBestand::schrijf(t));
        const QByteArray bytes = leesBestand(wortelBestand());
        // Ten CR LF line ends mean all ten ranks were written, the nine empty ones included.
        QCOMPARE(bytes.count("\r\n"), 10);
        QCOMPARE(bytes, t.naarBytes());
    }

    void anUnusableScorePlaceIsReportedAndNothingIsLost() {
        // A folder where the file should be: it can be neither read nor replaced.
        QDir().mkpath(wortelBestand());
        TopTien t;
        t.zet(1, {QStringLiteral("Piet"), 17, 2});
        QString fout;
        QCOMPARE(ScoreBestand::lees(t, &fout), 0);
        // The error text must name the file so the pupil can be told where the problem is.
        QVERIFY2(fout.contains("scores1.dat"), qPrintable(fout));
        QCOMPARE(t.naam(1), QStringLiteral("Piet"));
        fout.clear();
        QVERIFY(!ScoreBestand::schrijf(t, &fout));
        QVERIFY2(fout.contains("scores1.dat"), qPrintable(fout));
        // The folder in the file's place is still there after the failed write.
        QVERIFY(QFileInfo(wortelBestand()).isDir());
    }

    void aFailedWriteKeepsTheOldTableWhole_data() {
        QTest::addColumn<QString>("schijf");
        // "niets" and "deel" are limits set by Schijfgrens, and "tmpfs" is a real file system
        // filled to the last byte.
        QTest::newRow("a full disk: nothing fits") << "niets";
        QTest::newRow("a full disk: a part fits") << "deel";
        QTest::newRow("a real full file system") << "tmpfs";
    }
    void aFailedWriteKeepsTheOldTableWhole() {
        QFETCH(QString, schijf);
        KleineSchijf klein;
        if (schijf == u"tmpfs") {
            if (!klein.gekoppeld())
                QSKIP("a small file system can only be mounted by root");
            // The class folder is the mount point, so pad() points into the small file system.
            Inhoud::zetKlasMap(klein.pad());
        }
        const QString doel = ScoreBestand::pad();
        const TopTien oud = tabel("ABCDEFGHIJ", {10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
        // The old table is written while there is room, giving a known file to compare with
        // afterwards.
        QVERIFY(ScoreBestand::schrijf(oud));
        const QByteArray voor = leesBestand(doel);
        QCOMPARE(voor, oud.naarBytes());
        TopTien nieuw = oud;
        // 50 beats every score in the table, so Zoë goes to rank 1.
        QCOMPARE(nieuw.voegScoreToe(QStringLiteral("Zoë"), 50, 2), 1);

        QString fout;
        bool geschreven = true;
        if (schijf == u"tmpfs") {
            // The disk is filled only after the old file exists, so only the new write meets a
            // full disk.
            QVERIFY(klein.vul());
            geschreven = ScoreBestand::schrijf(nieuw, &fout);
        } else {
            // Past the limit a write fails as on a full disk; "deel" lets the first 40 bytes through.
            Schijfgrens grens(schijf == u"deel" ? 40 : 0);
            // The grens object lives only in this block, so it is gone for the write with room
            // further down.
            QVERIFY(grens.gezet());
            geschreven = ScoreBestand::schrijf(nieuw, &fout);
        }
        QVERIFY(!geschreven);
        // The old file is byte for byte as before.
        QCOMPARE(leesBestand(doel), voor);
        // The message must hold the native path and end with the full-disk sentence.
        QVERIFY2(fout.contains(QDir::toNativeSeparators(doel)) && fout.endsWith(QStringLiteral(": de schijf is vol.")),
                 qPrintable(fout));
        // No temporary file is left behind.
        const QStringList over = QDir(QFileInfo(doel).absolutePath())
                                     .entryList({QStringLiteral("scores1.dat.*")}, QDir::Files | QDir::Hidden);
        QVERIFY2(over.isEmpty(), qPrintable(over.join(u' ')));

        // With room again the new table is written whole.
        if (schijf == u"tmpfs")
            QVERIFY(QFile::remove(klein.pad() + QStringLiteral("/vuller")));
        // Removing the filler frees the tmpfs; in the other rows the limit ended with its block.
        QVERIFY(ScoreBestand::schrijf(nieuw));
        QCOMPARE(leesBestand(doel), nieuw.naarBytes());
        // Clears the class folder set for the tmpfs row.
        Inhoud::zetKlasMap(QString());
    }

    void aByteOrderMarkIsNotPartOfTheFirstName() {
        QFile f(wortelBestand());
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A UTF-8 byte order mark comes before the first quote, and the test expects it not to end
        // up in rank 1's name.
        f.write("\xEF\xBB\xBF\"Anna\",12,1\r\n\"Bram\",9,2\r\n");
        f.close();
        TopTien t;
        QCOMPARE(ScoreBestand::lees(t), 2);
        QCOMPARE(t.naam(1), QStringLiteral("Anna"));
        QCOMPARE(t.naam(2), QStringLiteral("Bram"));
    }

    void staleTemporaryFilesAreRemovedAtTheNextWrite() {
        // Three leftover files beside the target. Only oud is aged, to two minutes old, and only
        // it must disappear at the next write.
        const QString oud = wortelBestand() + QStringLiteral(".Ab3xYz");
        const QString vers = wortelBestand() + QStringLiteral(".Qw7rTy");
        const QString anders = wortelBestand() + QStringLiteral(".bewaar");
        for (const QString& pad : {oud, vers, anders}) {
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("half");
        }
        QFile f(oud);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // The file must be open for setFileTime; the time is set 120 seconds in the past.
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
        f.close();
        QVERIFY(ScoreBestand::schrijf(TopTien()));
        QVERIFY(!QFile::exists(oud));
        QVERIFY(QFile::exists(vers));   // may belong to a write that is running now
        QVERIFY(QFile::exists(anders)); // not one of ours
    }

    void controlCharactersInANameBecomeBlanks() {
        TopTien t;
        // Tab, bell, escape, CR and LF each become one blank while printable characters stay, so
        // the visible "[31m" of the escape sequence remains in the name.
        t.voegScoreToe(QStringLiteral("A\tB\aC\x1B[31mD\r\nE"), 5, 1);
        const QByteArray bytes = t.naarBytes();
        QVERIFY(bytes.startsWith("\"A B C [31mD  E\",5,1\r\n"));
        QCOMPARE(bytes.count("\r\n"), 10);
        TopTien terug;
        // The cleaned record still parses, so all ten records are read and rank 1 keeps score 5.
        QCOMPARE(terug.leesRecords(bytes), 10);
        QCOMPARE(terug.score(1), 5.0);
    }

    void aClassFolderHoldsTheTopTenGroupWritableAndAnUnusableOneIsPassedBy() {
        QTemporaryDir klas;
        Inhoud::zetKlasMap(klas.path());
        QCOMPARE(ScoreBestand::pad(), klas.path() + QStringLiteral("/scores1.dat"));
        // The class's group reads and writes the file and its lock, nobody else, whatever the
        // pupil's umask; also when the file was there before with other modes.
        for (const mode_t masker : {mode_t(002), mode_t(022), mode_t(077), mode_t(0)}) {
            // umask returns the previous mask, which is restored after each pass.
            const mode_t oud = ::umask(masker);
            {
                // The lock file is checked while the slot is still held, inside this block.
                ScoreBestand::Slot slot;
                QVERIFY(slot.vast());
                QCOMPARE(modus(ScoreBestand::pad() + QStringLiteral(".lock")), mode_t(0660));
                QVERIFY(ScoreBestand::schrijf(TopTien()));
            }
            ::umask(oud);
            QCOMPARE(modus(ScoreBestand::pad()), mode_t(0660));
            // Sets mode 0604 so the next pass starts from a file with other modes, which the write
            // must bring back to 0660.
            QVERIFY(QFile::setPermissions(ScoreBestand::pad(),
                                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
        }
        QVERIFY(ScoreBestand::schrijf(TopTien()));
        QCOMPARE(modus(ScoreBestand::pad()), mode_t(0660));
        // Outside a class folder the umask decides as for any file of the user.
        Inhoud::zetKlasMap(QString());
        // A new file gets 0666 less the mask 022, giving 0644.
        const mode_t oud = ::umask(022);
        QVERIFY(ScoreBestand::schrijf(TopTien()));
        ::umask(oud);
        QCOMPARE(modus(ScoreBestand::pad()), mode_t(0644));
        Inhoud::zetKlasMap(klas.path());
        // A second program holding the file: this merge waits its bounded time, then is skipped.
        {
            QLockFile ander(ScoreBestand::pad() + QStringLiteral(".lock"));
            // tryLock(0) takes the lock at once, so the slot below finds it held.
            QVERIFY(ander.tryLock(0));
            QElapsedTimer klok;
            klok.start();
            // The slot gives up after about 300 ms; the 2000 ms ceiling shows that the wait is
            // bounded.
            ScoreBestand::Slot slot(300);
            QVERIFY(!slot.vast());
            QVERIFY(klok.elapsed() >= 300 && klok.elapsed() < 2000);
        }
        // A folder that does not exist: the top-10 stays in its usual place.
        Inhoud::zetKlasMap(klas.path() + QStringLiteral("/weg"));
        QCOMPARE(ScoreBestand::pad(), wortelBestand());
        Inhoud::zetKlasMap(QString());
    }

    void theWindowListsTheFileAsTenLines() {
        // Piet and Jan, followed by eight empty records.
        schrijfBestand(wortelBestand(), bestand("\"Piet\",17,2\r\n\"Jan\",9,1\r\n", 8));
        frmScores1 w;
        QCOMPARE(w.windowTitle(), QStringLiteral("  TAALPIT  -  DE  TOP  10"));
        QVERIFY(w.windowFlags().testFlag(Qt::Tool));
        // There is no close button in the title bar, so closing goes through cmdSluiten.
        QVERIFY(!w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        for (const char* naam :
             {"Label3", "Label5", "Label6", "picDisabled", "lstScores", "Label2", "Label4", "cmdSluiten"})
            QVERIFY2(w.findChild<QWidget*>(QLatin1String(naam)), naam);
        QCOMPARE(w.lstScores->count(), 10);
        // The window reads the file into its own table, so its first row matches that table's
        // line.
        QCOMPARE(w.lstScores->item(0)->text(), w.topTien().lijstRegel(1));
        QCOMPARE(w.lstScores->item(1)->text(), "2. Jan" + QString(22, u' ') + "  9    1");
        // The empty rank 10 has no blank after the point.
        QCOMPARE(w.lstScores->item(9)->text(), "10." + QString(25, u' ') + "  0    0");
    }

    void enterAndEscapePressSluiten_data() {
        QTest::addColumn<int>("toets");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void enterAndEscapePressSluiten() {
        QFETCH(int, toets);
        frmScores1 w;
        // The spy counts sluitenGeklikt, which both Return and Escape must emit.
        QSignalSpy gesloten(&w, &frmScores1::sluitenGeklikt);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTest::keyClick(&w, Qt::Key(toets));
        // QTRY_COMPARE keeps processing events until the signal arrives, and exactly one emission
        // is expected.
        QTRY_COMPARE(gesloten.count(), 1);
        // The window itself stays until the farewell is on its way.
        QVERIFY(w.isVisible());
        // The program closes it itself once the farewell is on its way.
        QVERIFY(w.close());
        QVERIFY(!w.isVisible());
    }

    void theListTakesNoFocusNoClicksAndNeverScrolls() {
        frmScores1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A disabled list takes neither focus nor clicks.
        QVERIFY(!w.lstScores->isEnabled());
        w.lstScores->setFocus();
        QVERIFY(!w.lstScores->hasFocus());
        QTest::mouseClick(w.lstScores->viewport(), Qt::LeftButton, {},
                          w.lstScores->visualItemRect(w.lstScores->item(4)).center());
        QVERIFY(w.lstScores->selectedItems().isEmpty());
        // All ten lines fit.
        QCOMPARE(w.lstScores->verticalScrollBar()->maximum(), 0);
        QVERIFY(w.lstScores->visualItemRect(w.lstScores->item(9)).bottom() < w.lstScores->viewport()->height());
    }

    void theHeadingsStandOverTheirColumns_data() {
        QTest::addColumn<int>("score");
        // A one-digit score fills character 31, then four blanks take 32 to 35, so the level is at
        // 36; with two digits it is at 37.
        QTest::newRow("one-digit scores, level at character 36") << 7;
        QTest::newRow("two-digit scores, level at character 37") << 12;
    }
    void theHeadingsStandOverTheirColumns() {
        QFETCH(int, score);
        TopTien t;
        // Empty names with equal scores, so every line has the same score and level columns.
        for (int r = 1; r <= TopTien::aantal; ++r)
            t.zet(r, {QString(), double(score), 1});
        schrijfBestand(wortelBestand(), t.naarBytes());
        frmScores1 w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage beeld = w.grab().toImage();
        // The width of '0' in the list's font serves as one character width.
        const double teken = QFontMetricsF(w.lstScores->font()).horizontalAdvance(u'0');

        // Ink of the headings (navy on grey) and of the lines right of the names (blue on yellow).
        const auto kop = [&](QLabel* l) { return groepen(inktKolommen(beeld, l->geometry(), 112), 3); };
        // The list lies inside picDisabled, so its rectangle is mapped into window coordinates to
        // match the grabbed image.
        const QRect lijst(w.picDisabled->mapTo(&w, w.lstScores->geometry().topLeft()), w.lstScores->size());
        // The right two-thirds of the list holds the score and level columns, 2 pixels in from the
        // top and bottom.
        const QRect rechts(lijst.left() + lijst.width() / 3, lijst.top() + 2, lijst.width() * 2 / 3 - 2,
                           lijst.height() - 4);
        // A gap of half a character joins the digits of "12" into one group while the four blanks
        // keep the level apart.
        const auto kolommen = groepen(inktKolommen(beeld, rechts, 128), qRound(teken / 2));
        QCOMPARE(kop(w.Label5).size(), 1);
        QCOMPARE(kop(w.Label6).size(), 1);
        QCOMPARE(kolommen.size(), 2); // score and level

        // The score's first digit sits at character 31, the level at 36 or 37.
        const double sMidden = midden(kop(w.Label5)[0]);
        const double nMidden = midden(kop(w.Label6)[0]);
        const double niveauMidden = midden(kolommen[1]);
        // Label5's centre must lie from a quarter character left of the score's first ink to one
        // character right of it, so it stands over the first digit.
        QVERIFY2(sMidden >= kolommen[0].first - teken / 4 && sMidden <= kolommen[0].first + teken,
                 qPrintable(QStringLiteral("S at %1, score from %2").arg(sMidden).arg(kolommen[0].first)));
        // Label6 must be centred on the level to within three-quarters of a character.
        QVERIFY2(std::abs(nMidden - niveauMidden) <= teken * 0.75,
                 qPrintable(QStringLiteral("N at %1, level at %2").arg(nMidden).arg(niveauMidden)));

        // Drawn in the list's own colours although its container is disabled.
        QCOMPARE(beeld.pixelColor(lijst.right() - 4, lijst.bottom() - 4), QColor(0xFF, 0xFF, 0xC0));
        // At least one pixel in the right part must be the list's blue text colour.
        bool blauw = false;
        for (int x = rechts.left(); x <= rechts.right() && !blauw; ++x)
            for (int y = rechts.top(); y <= rechts.bottom() && !blauw; ++y)
                blauw = beeld.pixelColor(x, y) == QColor(0x00, 0x00, 0xC0);
        QVERIFY(blauw);
    }
};

// QTEST_MAIN creates the application object that the widget tests need and runs every private slot
// in order.
QTEST_MAIN(TestScores)
#include "tst_scores.moc"
