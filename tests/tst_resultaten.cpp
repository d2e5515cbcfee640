/*
 * Tests the store of drill answers (ResultatenOpslag) and what surrounds it: how answers are
 * written and read back, how old layouts are migrated, and how the store fails and recovers. It
 * also covers where settings put the results, sending to a school server, and the command-line
 * tool's table, CSV and error output. Each test function, and each data row, gets a fresh
 * temporary folder in init(), and cleanup() makes its subfolders writable again before removing
 * it. Answers come from the antwoord() and reeks() helpers. Logvanger captures the store's log,
 * AlsGewoneGebruiker makes a root run honour permission bits, and vraag() and bouwDatabase() reach
 * the SQLite file through connections of their own.
 */
#include "results/KlasInstellingen.h"
#include "results/OpzijMelding.h"
#include "results/ResultatenOpslag.h"
#include "results/ResultatenServer.h"
#include "results/ResultatenTabel.h"
#include "results/ResultatenVerzender.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <QtTest>
#include <optional>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Registers the enum with Qt's meta-type system, which QTest::addColumn and QFETCH need so the
// unusable-store rows can carry the expected problem.
Q_DECLARE_METATYPE(ResultatenOpslag::Probleem)

namespace {

// The fixed UTC moment every helper answer is counted from; antwoord's seconds are offsets from
// it, so 86400 lands on 6 March, which the tool's --sinds rows rely on.
const QDateTime kBegin(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC);

// Builds a complete drill answer at level 1 in bank zinnen1.txt, with the word "woord<regel>" and
// "goed" derived from the two types. For example, antwoord("Sanne", 2, 2, 1, 60) is a wrong answer
// at 09:01 UTC.
Antwoord antwoord(const QString& naam, int regel, int gevraagd, int gekozen, qint64 seconden = 0) {
    Antwoord a;
    // A fresh random id for every answer, so answers read back can be matched field for field, id
    // included.
    a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    a.tijd = kBegin.addSecs(seconden);
    a.naam = naam;
    a.niveau = 1;
    a.bank = QStringLiteral("zinnen1.txt");
    a.regel = regel;
    a.woord = QStringLiteral("woord%1").arg(regel);
    a.gevraagd = gevraagd;
    a.gekozen = gekozen;
    // goed is computed, not passed, so no test can build an answer whose flag contradicts its two
    // types.
    a.goed = gekozen == gevraagd;
    return a;
}

// Collects what the store logs while it lives; the messages still reach the test log.
class Logvanger {
public:
    // Installing the handler and remembering the previous one means messages are both recorded
    // here and passed on to the test log.
    Logvanger() {
        s_actief = this;
        s_vorige = qInstallMessageHandler(&vang);
    }
    // Restores the handler that was there before and clears the active pointer, so vang records
    // nothing once this object is gone.
    ~Logvanger() {
        qInstallMessageHandler(s_vorige);
        s_actief = nullptr;
    }
    // A substring match against any recorded message, so tests can look for a phrase inside a
    // longer log line.
    bool bevat(const QString& tekst) const {
        return std::any_of(m_berichten.begin(), m_berichten.end(), [&](const QString& b) { return b.contains(tekst); });
    }
    QString alles() const { return m_berichten.join(u'\n'); }

private:
    // Keeps only messages of the category "taalpit.resultaten", compared as C strings, and always
    // forwards every message to the previous handler.
    static void vang(QtMsgType type, const QMessageLogContext& context, const QString& bericht) {
        if (s_actief && qstrcmp(context.category, "taalpit.resultaten") == 0)
            s_actief->m_berichten.append(bericht);
        if (s_vorige)
            s_vorige(type, context, bericht);
    }
    // The one instance that records; the handler is a plain function and reaches the object only
    // through this static.
    static inline Logvanger* s_actief = nullptr;
    // The handler that was installed before, chained to and put back on destruction.
    static inline QtMessageHandler s_vorige = nullptr;
    QStringList m_berichten;
};

// Root may write anywhere. While this lives, files are accessed as the user "nobody", so a
// read-only folder is read-only for the test as it is for a pupil. Both the user and the group
// change: the group's permission bits would otherwise apply.
class AlsGewoneGebruiker {
public:
    // Only an effective root changes anything. Other users are already bound by permission bits,
    // so for them the object does nothing.
    AlsGewoneGebruiker() : m_root(::geteuid() == 0) {
        // The filesystem group is switched before the user, and the destructor undoes them in
        // reverse order, user first.
        if (m_root) {
            ::setfsgid(65534);
            ::setfsuid(65534);
        }
    }
    ~AlsGewoneGebruiker() {
        if (m_root) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }

private:
    // Remembers whether the ids were switched, so the destructor switches back only then.
    bool m_root;
};

// A side query on a store's file through a connection of its own.
QVariant vraag(const QString& pad, const QString& sql) {
    // A connection name of its own keeps this side query apart from the default connection. The
    // file is opened through the Qt SQLite driver, not through the store.
    const QString naam = QStringLiteral("tst-vraag");
    QVariant uit;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(sql) && q.next())
                uit = q.value(0);
        }
        // The inner scope destroys the QSqlDatabase handle before removeDatabase, which Qt
        // requires for a connection to be removed while no handle still uses it.
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return uit;
}

// Builds a database from a file of SQL statements, one per line.
bool bouwDatabase(const QString& pad, const QString& sqlBestand) {
    // An unreadable fixture gives false before any database is made.
    QFile bron(sqlBestand);
    if (!bron.open(QIODevice::ReadOnly))
        return false;
    const QString naam = QStringLiteral("tst-bouw");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), naam);
        db.setDatabaseName(pad);
        // If the file does not open, ok is false from the start and every line is skipped.
        ok = db.open();
        // Each statement must fit on one line. Blank lines and lines beginning with "--" are
        // skipped, and after the first failing statement all later ones are skipped too, so the
        // result is false.
        for (const QString& regel : QString::fromUtf8(bron.readAll()).split(u'\n')) {
            if (!ok || regel.trimmed().isEmpty() || regel.startsWith(QLatin1String("--")))
                continue;
            QSqlQuery q(db);
            ok = q.exec(regel);
            // The driver's error and the failing line go to the log, so a broken fixture shows
            // which statement failed.
            if (!ok)
                qWarning() << q.lastError().text() << regel;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(naam);
    return ok;
}

// Only the permission bits are kept, so 0600 can be compared directly. A path that cannot be
// stat'ed gives 0, which matches no expected mode.
mode_t modus(const QString& pad) {
    struct stat st {};
    return ::stat(QFile::encodeName(pad).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

// A sequence of answers in a short notation, one pupil's unless marked: "12f" line 12 wrong,
// "12g" line 12 right, "@2" at level 2 (bank zinnen2.txt), "~" in a practice round, "!" by another
// pupil. Answers follow each other a second apart, or all at the same moment.
QList<Antwoord> reeks(const QString& tekst, bool zelfdeTijd = false) {
    // The marks must come in this order after the number: "@2", then "~", then "!". For example
    // "5f@2" is a wrong answer at level 2, and "4g~" a right one in a practice round.
    static const QRegularExpression patroon(QStringLiteral("^(\\d+)([fg])(@2)?(~)?(!)?$"));
    QList<Antwoord> uit;
    for (const QString& stuk : tekst.split(u' ', Qt::SkipEmptyParts)) {
        const auto m = patroon.match(stuk);
        // A token that does not match is warned about and skipped, and it takes no second of time.
        if (!m.hasMatch()) {
            qWarning() << "bad token" << stuk;
            continue;
        }
        // Every answer asks type 3. A right one chooses 3, a wrong one 4, so only the line number
        // and the marks vary.
        const bool goed = m.captured(2) == u"g";
        // "!" gives the answer to Daan, otherwise it is Sanne's. The time offset is the number of
        // answers already made, 0, 1, 2 seconds…, or always 0 when zelfdeTijd is set.
        Antwoord a = antwoord(m.hasCaptured(5) ? QStringLiteral("Daan") : QStringLiteral("Sanne"),
                              m.captured(1).toInt(), 3, goed ? 3 : 4, zelfdeTijd ? 0 : uit.size());
        if (m.hasCaptured(3)) {
            a.niveau = 2;
            a.bank = QStringLiteral("zinnen2.txt");
        }
        // "~" alone decides the practice flag. The level and bank are set just above for "@2".
        a.oefenen = m.hasCaptured(4);
        uit.append(a);
    }
    return uit;
}

// Writes practice-list lines back in reeks' notation: a line of zinnen2.txt gets "@2". For example
// {4, 5 of bank 2} gives "4 5@2", and an empty list gives "".
QString regels(const QList<ResultatenOpslag::Regel>& lijst) {
    QStringList uit;
    for (const auto& r : lijst)
        uit << (r.bank == u"zinnen2.txt" ? QString::number(r.regel) + QStringLiteral("@2") : QString::number(r.regel));
    return uit.join(u' ');
}

} // namespace

// Each test gets its own store folder. Where a test changes permissions, mounts a file system or
// switches users, it restores them before the folder is deleted.
class TestResultaten : public QObject {
    Q_OBJECT

    QTemporaryDir* m_map = nullptr;

    QString map() const { return m_map->path(); }
    // The file a store opened on map() writes: theFileIsPrivateVersionedAndWritesAhead checks that
    // a store puts "resultaten.sqlite" in its folder.
    QString bestand() const { return map() + QStringLiteral("/resultaten.sqlite"); }

private Q_SLOTS:
    // Test mode sends QStandardPaths locations to test folders, so the user's real data and
    // settings are not touched.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // Every test function and every data row starts with an empty folder of its own.
    void init() {
        m_map = new QTemporaryDir;
        QVERIFY(m_map->isValid());
    }

    // Only the direct subfolders are made writable again, which covers every folder the tests make
    // read-only. Without this, deleting the temporary folder could fail on them.
    void cleanup() {
        // Folders the test made read-only must be removable again.
        for (const QString& sub : QDir(map()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            QFile::setPermissions(map() + u'/' + sub, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        delete m_map;
        m_map = nullptr;
    }

    // Four answers that stress the columns: a name with a semicolon and quotes, a non-ASCII word,
    // no choice (-1) in a practice round with milliseconds, and one without id and time.
    void answersComeBackFieldForField() {
        Antwoord gewoon = antwoord(QStringLiteral("Sanne"), 12, 0, 0, 5);
        Antwoord fout = antwoord(QStringLiteral("Daan; de \"Vries\""), 40, 5, 1, 6);
        fout.niveau = 2;
        fout.bank = QStringLiteral("zinnen2.txt");
        fout.woord = QStringLiteral("één");
        Antwoord geenKeuze = antwoord(QStringLiteral("Zoë"), 77, 9, -1, 7);
        geenKeuze.oefenen = true;
        // Adding 999 ms checks that millisecond precision survives the round trip.
        geenKeuze.tijd = geenKeuze.tijd.addMSecs(999);
        // Without id and time the store makes them.
        Antwoord kaal = antwoord(QStringLiteral("Sanne"), 3, 2, 2);
        // With the id and time emptied, the store must supply them itself. They are checked below
        // against a random UUID and the moment of saving.
        kaal.id.clear();
        kaal.tijd = QDateTime();

        ResultatenOpslag opslag(map());
        QVERIFY2(opslag.isOpen(), qPrintable(opslag.fout()));
        // Taken one millisecond early, so a time stamped within the same millisecond still passes
        // the ≥ check.
        const QDateTime voor = QDateTime::currentDateTimeUtc().addMSecs(-1);
        // The first failing save prints the store's own error text.
        for (const Antwoord& a : {gewoon, fout, geenKeuze, kaal})
            QVERIFY2(opslag.bewaar(a), qPrintable(opslag.fout()));

        // Read back through a second store on the same file.
        ResultatenOpslag terug(map(), ResultatenOpslag::Modus::Lezen);
        // A second store in reading mode reads the file while the writing store is still open.
        const QList<Antwoord> rijen = terug.antwoorden();
        QCOMPARE(rijen.size(), 4);
        QCOMPARE(rijen.at(0), gewoon);
        QCOMPARE(rijen.at(1), fout);
        QCOMPARE(rijen.at(2), geenKeuze);
        // QDateTime equality compares instants only, so the time spec is checked apart: it must
        // come back as UTC.
        QCOMPARE(rijen.at(2).tijd.timeSpec(), Qt::UTC);
        const Antwoord k = rijen.at(3);
        QVERIFY(!QUuid::fromString(k.id).isNull());
        QVERIFY(k.tijd >= voor && k.tijd <= QDateTime::currentDateTimeUtc());
        // The generated id and time are copied in, so the comparison covers every other field of
        // the bare answer.
        kaal.id = k.id;
        kaal.tijd = k.tijd;
        QCOMPARE(k, kaal);
        // The earliest answer lies at kBegin+5 s. From 1 ms later only the three answers after it
        // count: 6 s, 7.999 s and the bare one at the current time.
        QCOMPARE(terug.antwoorden(gewoon.tijd.addMSecs(1)).size(), 3);
    }

    void theFileIsPrivateVersionedAndWritesAhead() {
        {
            // The folder "nieuw/diep" does not exist yet; the successful save shows the store
            // makes it.
            ResultatenOpslag opslag(map() + QStringLiteral("/nieuw/diep"));
            QVERIFY2(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)), qPrintable(opslag.fout()));
            const QString pad = opslag.pad();
            QCOMPARE(pad, map() + QStringLiteral("/nieuw/diep/resultaten.sqlite"));
            // The log files of a write-ahead journal hold the same names and are as private.
            QCOMPARE(modus(pad), mode_t(0600));
            // The -wal and -shm files exist only while a connection is open, so they are checked
            // inside this scope.
            QCOMPARE(modus(pad + QStringLiteral("-wal")), mode_t(0600));
            QCOMPARE(modus(pad + QStringLiteral("-shm")), mode_t(0600));
            // WAL mode is stored in the file, so a separate connection sees it too.
            QCOMPARE(vraag(pad, QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
            // A new file carries the current schema version in user_version.
            QCOMPARE(vraag(pad, QStringLiteral("PRAGMA user_version")).toInt(), ResultatenOpslag::schemaVersie);
        }
        // A file from a newer program is left alone.
        vraag(map() + QStringLiteral("/nieuw/diep/resultaten.sqlite"), QStringLiteral("PRAGMA user_version = 99"));
        // Checks that the side connection's assignment really reached the file before the store
        // opens it.
        QCOMPARE(vraag(map() + QStringLiteral("/nieuw/diep/resultaten.sqlite"), QStringLiteral("PRAGMA user_version")),
                 QVariant(99));
        // Set up before the store opens, so messages logged while opening are captured as well.
        Logvanger log;
        ResultatenOpslag nieuwer(map() + QStringLiteral("/nieuw/diep"));
        // A file with a higher version is neither opened nor converted. Saving fails, and the
        // problem is Nieuwer.
        QVERIFY(!nieuwer.isOpen());
        QVERIFY(!nieuwer.bewaar(antwoord(QStringLiteral("Sanne"), 2, 0, 0)));
        QCOMPARE(nieuwer.probleem(), ResultatenOpslag::Probleem::Nieuwer);
        QVERIFY2(log.bevat(QStringLiteral("answer not stored")) && log.bevat(QStringLiteral("schema version 99")),
                 qPrintable(log.alles()));
        // The file still holds its one answer, so the newer file was left as it was.
        QCOMPARE(vraag(nieuwer.pad(), QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 1);
    }

    // Each row gives a fixture of an older layout, its version, whether the ids must be newly
    // made, and what the third row's practice flag must come out as.
    void anOlderStoreIsMigrated_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<int>("versie");
        QTest::addColumn<bool>("nieuweIds");
        QTest::addColumn<bool>("derdeOefenen");

        // Layout 0 has no ids, so the migration must create random UUIDs, and its practice flag
        // reads as false.
        QTest::newRow("first layout: no ids, ISO times, NULL for no choice") << "v0.sql" << 0 << true << false;
        QTest::newRow("layout 1: before the school server") << "v1.sql" << 1 << false << true;
        QTest::newRow("layout 2: before sentences and focus") << "v2.sql" << 2 << false << true;
    }
    void anOlderStoreIsMigrated() {
        QFETCH(QString, fixture);
        QFETCH(int, versie);
        QFETCH(bool, nieuweIds);
        QFETCH(bool, derdeOefenen);

        // TAALPIT_FIXTURES is a path set when the tests are built; bouwDatabase runs the fixture's
        // statements into the test's store file.
        QVERIFY(bouwDatabase(bestand(), QStringLiteral(TAALPIT_FIXTURES "/resultaten/") + fixture));
        QCOMPARE(vraag(bestand(), QStringLiteral("PRAGMA user_version")).toInt(), versie);

        ResultatenOpslag opslag(map());
        QVERIFY2(opslag.isOpen(), qPrintable(opslag.fout()));
        QCOMPARE(vraag(bestand(), QStringLiteral("PRAGMA user_version")).toInt(), ResultatenOpslag::schemaVersie);
        // No table named antwoorden_v0 may remain after the migration.
        QVERIFY(
            vraag(bestand(), QStringLiteral("SELECT name FROM sqlite_master WHERE name = 'antwoorden_v0'")).isNull());

        const QList<Antwoord> rijen = opslag.antwoorden();
        QCOMPARE(rijen.size(), 4);
        // Times from every layout come back as UTC with milliseconds, e.g. 09:15:02.250.
        QCOMPARE(rijen.at(0).tijd, QDateTime(QDate(2024, 3, 5), QTime(9, 15, 2, 250), Qt::UTC));
        QCOMPARE(rijen.at(2).tijd, QDateTime(QDate(2024, 3, 5), QTime(9, 16, 41, 999), Qt::UTC));
        QCOMPARE(rijen.at(1).naam, QStringLiteral("Sanne"));
        QCOMPARE(rijen.at(1).gevraagd, 5);
        QCOMPARE(rijen.at(1).gekozen, 1);
        QVERIFY(!rijen.at(1).goed);
        QCOMPARE(rijen.at(2).gekozen, -1);
        QCOMPARE(rijen.at(2).oefenen, derdeOefenen);
        QCOMPARE(rijen.at(3).naam, QStringLiteral("Daan; de \"Vries\""));
        QCOMPARE(rijen.at(3).bank, QStringLiteral("zinnen2.txt"));
        QCOMPARE(rijen.at(3).niveau, 2);
        QSet<QString> ids;
        for (const Antwoord& a : rijen) {
            // Layout 0 rows get fresh random (version 4) UUIDs. Later layouts keep the ids from
            // the fixture, which all begin with the same prefix.
            if (nieuweIds)
                QCOMPARE(QUuid::fromString(a.id).version(), QUuid::Random);
            else
                QVERIFY(a.id.startsWith(QLatin1String("6f1c2a0e-")));
            ids.insert(a.id);
        }
        // Four different ids: no id was repeated or lost.
        QCOMPARE(ids.size(), 4);
        // Nothing of the old rows has reached a school server yet.
        QCOMPARE(opslag.aantalTeVerzenden(), 4);

        // The migrated store takes new answers and counts old and new together.
        QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 12, 0, 0)));
        // The fixture's type-0 answer of Sanne plus this right one gives two answers, both right,
        // showing old and new rows are counted together.
        QCOMPARE(opslag.perSoort(QStringLiteral("Sanne"))[0], (ResultatenOpslag::Telling{2, 2}));
    }

    // Three ways a place cannot take a store; each row names the problem the store must report.
    void anUnusableStoreKeepsTheAnswerWithoutWaiting_data() {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<ResultatenOpslag::Probleem>("probleem");
        QTest::newRow("read-only folder") << "alleen-lezen" << ResultatenOpslag::Probleem::AlleenLezen;
        QTest::newRow("read-only folder holding a store")
            << "alleen-lezen-met-bestand" << ResultatenOpslag::Probleem::AlleenLezen;
        QTest::newRow("folder cannot be made, a file is in the way")
            << "bestand-in-de-weg" << ResultatenOpslag::Probleem::InDeWeg;
    }
    void anUnusableStoreKeepsTheAnswerWithoutWaiting() {
        QFETCH(QString, geval);
        QFETCH(ResultatenOpslag::Probleem, probleem);
        const QString doel = map() + u'/' + geval;
        if (geval == u"bestand-in-de-weg") {
            QFile weg(map() + QStringLiteral("/weg"));
            QVERIFY(weg.open(QIODevice::WriteOnly));
            weg.close();
        } else {
            // The folder exists. With met-bestand it first gets a store holding one answer, whose
            // file is then made read-only.
            QVERIFY(QDir().mkpath(doel));
            if (geval.endsWith(u"met-bestand")) {
                ResultatenOpslag eerder(doel);
                QVERIFY(eerder.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
                // Readable, not writable.
                QVERIFY(QFile::setPermissions(eerder.pad(), QFile::ReadOwner | QFile::ReadOther));
            }
            // map() becomes 0755, so the user "nobody" can reach the folder below it.
            QVERIFY(QFile::setPermissions(map(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther));
            // The store folder becomes 0555: readable and enterable, but no files can be made in
            // it.
            QVERIFY(
                QFile::setPermissions(doel, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        }
        // The store's folder: for the file in the way it lies under "weg", which cannot become a
        // folder.
        const QString storeMap = geval == u"bestand-in-de-weg" ? map() + QStringLiteral("/weg/resultaten") : doel;

        Logvanger log;
        QElapsedTimer klok;
        {
            // Only the read-only rows run as "nobody", since root ignores permission bits. The
            // optional ends with the scope, before permissions are restored.
            std::optional<AlsGewoneGebruiker> gewoon;
            if (geval != u"bestand-in-de-weg")
                gewoon.emplace();
            // The timer runs from before the store is built, so opening and both saves together
            // must fail within a second, with no waiting or retrying.
            klok.start();
            ResultatenOpslag opslag(storeMap);
            QVERIFY(!opslag.bewaar(antwoord(QStringLiteral("Sanne"), 2, 0, 0)));
            QVERIFY(!opslag.bewaar(antwoord(QStringLiteral("Sanne"), 3, 0, 0)));
            QVERIFY2(klok.elapsed() < 1000, qPrintable(QString::number(klok.elapsed())));
            QVERIFY(!opslag.fout().isEmpty());
            QCOMPARE(opslag.probleem(), probleem);
            // Both refused answers are held in memory.
            QCOMPARE(opslag.wachtend(), 2);
        }
        // The log for this category says the answers were kept in memory. The closing store,
        // destroyed at the end of the scope above, must report two lost answers.
        QVERIFY2(log.bevat(QStringLiteral("answer not stored, kept in memory")), qPrintable(log.alles()));
        // Still unusable when the store closes: the answers are lost, and the log says how many.
        QVERIFY2(log.bevat(QStringLiteral("2 answers lost at the end of the session")), qPrintable(log.alles()));

        // Once the place can be written, the same store takes answers again.
        if (geval == u"bestand-in-de-weg")
            QVERIFY(QFile::remove(map() + QStringLiteral("/weg")));
        else
            QVERIFY(QFile::setPermissions(doel, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        if (geval.endsWith(u"met-bestand"))
            QVERIFY(QFile::setPermissions(doel + QStringLiteral("/resultaten.sqlite"),
                                          QFile::ReadOwner | QFile::WriteOwner));
        // A new store on the same place, now writable, takes answers again.
        ResultatenOpslag opslag(storeMap);
        QVERIFY2(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 4, 0, 0)), qPrintable(opslag.fout()));
        // With the earlier file the store holds its old answer plus this one. The two answers lost
        // before are not there.
        QCOMPARE(opslag.antwoorden().size(), geval.endsWith(u"met-bestand") ? 2 : 1);
    }

    void aStoreThatRecoversTakesAnswersAgain() {
        // The folder is in the way when the program starts and gone a moment later.
        QFile weg(map() + QStringLiteral("/weg"));
        QVERIFY(weg.open(QIODevice::WriteOnly));
        weg.close();
        // The store is built while the file blocks its folder, so it does not open.
        ResultatenOpslag opslag(map() + QStringLiteral("/weg"));
        QVERIFY(!opslag.isOpen());
        QVERIFY(!opslag.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
        // The same store object, not a new one, must take the next answer once the file is gone.
        QVERIFY(QFile::remove(map() + QStringLiteral("/weg")));
        QVERIFY2(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 2, 0, 0)), qPrintable(opslag.fout()));
        // The answer that waited in memory went in first.
        const QList<Antwoord> rijen = opslag.antwoorden();
        QCOMPARE(rijen.size(), 2);
        // The answer that waited in memory is written before the new one, so the line numbers come
        // back as 1, 2.
        QCOMPARE(rijen.at(0).regel, 1);
        QCOMPARE(rijen.at(1).regel, 2);
        // With the waiting answer written, nothing waits and the problem is cleared.
        QCOMPARE(opslag.wachtend(), 0);
        QCOMPARE(opslag.probleem(), ResultatenOpslag::Probleem::Geen);
    }

    // Each row breaks the store in one way and gives the problem it must report and words expected
    // in the pupil's Dutch reason.
    void answersTheStoreCannotTakeWaitInMemoryUntilItComesBack_data() {
        QTest::addColumn<QString>("geval");
        QTest::addColumn<ResultatenOpslag::Probleem>("probleem");
        QTest::addColumn<QString>("woorden"); // in the pupil's reason
        QTest::newRow("disk full") << "vol" << ResultatenOpslag::Probleem::SchijfVol << "geen plek meer";
        QTest::newRow("read-only file") << "bestand-alleen-lezen" << ResultatenOpslag::Probleem::AlleenLezen
                                        << "niet veranderen";
        QTest::newRow("a folder in its place") << "map" << ResultatenOpslag::Probleem::InDeWeg << "iets anders";
        QTest::newRow("read-only data folder")
            << "map-alleen-lezen" << ResultatenOpslag::Probleem::AlleenLezen << "niet veranderen";
        QTest::newRow("a store of a newer program")
            << "nieuwer" << ResultatenOpslag::Probleem::Nieuwer << "nieuwere Taalpit";
    }
    void answersTheStoreCannotTakeWaitInMemoryUntilItComesBack() {
        QFETCH(QString, geval);
        QFETCH(ResultatenOpslag::Probleem, probleem);
        QFETCH(QString, woorden);
        // The store lies in its own folder, on a file system of 512 KiB for the full disk.
        QString plek = map() + QStringLiteral("/data");
        // The store gets a folder of its own, which can be mounted over or made read-only without
        // affecting map().
        QVERIFY(QDir().mkpath(plek));
        bool gekoppeld = false;
        // The guard unmounts lazily on every exit from the function, including QSKIP and failed
        // checks.
        const auto ontkoppel = qScopeGuard([&] {
            if (gekoppeld)
                ::umount2(QFile::encodeName(plek).constData(), MNT_DETACH);
        });
        if (geval == u"vol") {
            // Only root can mount. A 512 KiB tmpfs is small enough to fill completely with the
            // filler file.
            gekoppeld = ::geteuid() == 0 &&
                        ::mount("tmpfs", QFile::encodeName(plek).constData(), "tmpfs", 0, "size=512k,mode=0755") == 0;
            if (!gekoppeld)
                QSKIP("a small file system can only be mounted by root");
        }
        const QString pad = plek + QStringLiteral("/resultaten.sqlite");
        // The first answer is stored while everything still works. Most rows expect it back at the
        // end.
        const Antwoord eerste = antwoord(QStringLiteral("Sanne"), 1, 0, 0, 1);
        {
            ResultatenOpslag eerder(plek);
            QVERIFY2(eerder.bewaar(eerste), qPrintable(eerder.fout()));
        }
        // Read-only is read-only for the user "nobody" (see AlsGewoneGebruiker): the store's folder
        // is hers, and the way to it open.
        const bool gewoneGebruiker = geval.contains(u"alleen-lezen");
        // As root, hands a path to the user "nobody", so that read-only permission bits for the
        // owner apply to her.
        const auto vanNobody = [&](const QString& pad) {
            if (::geteuid() == 0)
                QCOMPARE(::chown(QFile::encodeName(pad).constData(), 65534, 65534), 0);
        };
        // Read-only rows open map() for others and hand the folder and file to "nobody".
        if (gewoneGebruiker) {
            QVERIFY(QFile::setPermissions(map(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadOther | QFile::ExeOther));
            vanNobody(plek);
            vanNobody(pad);
        }
        // Returns an engaged optional only for read-only rows. The caller's variable keeps the
        // switched ids until it is reset.
        const auto alsGewone = [&] {
            std::optional<AlsGewoneGebruiker> uit;
            if (gewoneGebruiker)
                uit.emplace();
            return uit;
        };
        // Make the store unusable, as the row says.
        if (geval == u"vol") {
            // Unbuffered writes of 512 bytes go straight to the file system, so the loop ends at
            // the first short write, when the disk is full.
            QFile vuller(plek + QStringLiteral("/vuller"));
            QVERIFY(vuller.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray blok(512, 'x');
            while (vuller.write(blok) == blok.size()) {
            }
        } else if (geval == u"bestand-alleen-lezen") {
            // The store file becomes 0444, so it can be read but not written.
            QVERIFY(QFile::setPermissions(pad, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else if (geval == u"map") {
            // The file is replaced by a folder of the same name.
            QVERIFY(QFile::remove(pad));
            QVERIFY(QDir().mkpath(pad));
        } else if (geval == u"map-alleen-lezen") {
            // The whole folder is removed, the first answer with it, and made again for "nobody"
            // as 0555.
            QVERIFY(QDir(plek).removeRecursively());
            QVERIFY(QDir().mkpath(plek));
            vanNobody(plek);
            QVERIFY(
                QFile::setPermissions(plek, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther));
        } else if (geval == u"nieuwer") {
            // A version above the program's makes the store refuse the file.
            vraag(pad, QStringLiteral("PRAGMA user_version = 99"));
        }
        // Make the store usable again.
        const auto herstel = [&] {
            // Undoes each row's damage, so the same open store can continue.
            if (geval == u"vol")
                QVERIFY(QFile::remove(plek + QStringLiteral("/vuller")));
            else if (geval == u"bestand-alleen-lezen")
                QVERIFY(QFile::setPermissions(pad, QFile::ReadOwner | QFile::WriteOwner));
            else if (geval == u"map")
                QVERIFY(QDir(pad).removeRecursively());
            else if (geval == u"map-alleen-lezen")
                QVERIFY(QFile::setPermissions(plek, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
            else if (geval == u"nieuwer")
                vraag(pad, QStringLiteral("PRAGMA user_version = %1").arg(ResultatenOpslag::schemaVersie));
        };

        const Antwoord tweede = antwoord(QStringLiteral("Sanne"), 2, 0, 1, 2);
        const Antwoord derde = antwoord(QStringLiteral("Sanne"), 3, 0, 0, 3);
        const Antwoord vierde = antwoord(QStringLiteral("Sanne"), 4, 0, 0, 4);
        {
            auto gewoon = alsGewone();
            // Built as "nobody" for the read-only rows, so opening happens under the pupil's
            // rights.
            ResultatenOpslag opslag(plek);
            QElapsedTimer klok;
            klok.start();
            QVERIFY(!opslag.bewaar(tweede));
            QVERIFY(!opslag.bewaar(derde));
            // Both failing saves together take less than a second, so a broken store never holds
            // up the drill.
            QVERIFY(klok.elapsed() < 1000);
            QCOMPARE(opslag.wachtend(), 2);
            QCOMPARE(opslag.probleem(), probleem);
            // redenVoorLeerling is static, taking only the problem, and its text must contain the
            // row's Dutch words.
            QVERIFY2(ResultatenOpslag::redenVoorLeerling(probleem).contains(woorden),
                     qPrintable(ResultatenOpslag::redenVoorLeerling(probleem)));
            // Back to root before the repairs, which change files owned by "nobody", then back to
            // "nobody" so the recovering save again runs under her rights.
            gewoon.reset();
            herstel();
            gewoon = alsGewone();
            // The next answer takes those that waited along, in their order.
            QVERIFY2(opslag.bewaar(vierde), qPrintable(opslag.fout()));
            // The save of the fourth answer also wrote both waiting answers, so none remain.
            QCOMPARE(opslag.wachtend(), 0);
            QCOMPARE(opslag.probleem(), ResultatenOpslag::Probleem::Geen);
        }
        // Read through a separate reading store, so the check rests on the file's contents, not on
        // the writing store's state.
        ResultatenOpslag terug(plek, ResultatenOpslag::Modus::Lezen);
        const QList<Antwoord> rijen = terug.antwoorden();
        // The two folder rows removed the first answer along with the file. The other rows keep it
        // before the three later ones.
        const QList<Antwoord> verwacht = geval == u"map" || geval == u"map-alleen-lezen"
                                             ? QList<Antwoord>{tweede, derde, vierde}
                                             : QList<Antwoord>{eerste, tweede, derde, vierde};
        QCOMPARE(rijen, verwacht);
    }

    void answersStillWaitingAreWrittenWhenTheStoreCloses() {
        const QString pad = bestand();
        // A folder where the file should be makes every save fail.
        QVERIFY(QDir().mkpath(pad)); // a folder in the file's place
        {
            ResultatenOpslag opslag(map());
            QVERIFY(!opslag.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0, 1)));
            QVERIFY(!opslag.bewaar(antwoord(QStringLiteral("Sanne"), 2, 0, 0, 2)));
            // The folder is removed while the store still lives, so only closing can write the
            // waiting answers.
            QVERIFY(QDir(pad).removeRecursively());
        }
        // Both answers are in the file, so the store wrote its waiting answers when it was
        // destroyed.
        ResultatenOpslag terug(map(), ResultatenOpslag::Modus::Lezen);
        QCOMPARE(terug.antwoorden().size(), 2);
    }

    // A class folder on a full disk: what it still cannot take when the session ends goes to the
    // pupil's own data folder instead of being lost.
    void answersAFullClassFolderCannotTakeGoToThePupilsOwnFolder() {
        const QString klas = map() + QStringLiteral("/klas");
        QVERIFY(QDir().mkpath(klas));
        // Needs root for the mount; otherwise the test is skipped.
        if (::geteuid() != 0 ||
            ::mount("tmpfs", QFile::encodeName(klas).constData(), "tmpfs", 0, "size=512k,mode=0755") != 0)
            QSKIP("a small file system can only be mounted by root");
        // Unmounts lazily whenever the function leaves.
        const auto ontkoppel = qScopeGuard([&] { ::umount2(QFile::encodeName(klas).constData(), MNT_DETACH); });
        // The pupil's own store, in the standard data folder under test mode, which catches
        // answers the class folder cannot take.
        const QString eigen = ResultatenOpslag::standaardMap() + QStringLiteral("/resultaten.sqlite");
        // Removes the own store and its journal files before and after the test, so the count
        // below is exact and nothing is left behind.
        const auto ruimEigenOp = [&] {
            for (const char* staart : {"", "-wal", "-shm"})
                QFile::remove(eigen + QLatin1String(staart));
        };
        ruimEigenOp();
        const auto opruimen = qScopeGuard(ruimEigenOp);
        {
            // The first answer still fits in the class folder.
            ResultatenOpslag eerder(klas, ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
            QVERIFY2(eerder.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0, 1)), qPrintable(eerder.fout()));
        }
        {
            // Fills the small file system completely, as in the full-disk row above.
            QFile vuller(klas + QStringLiteral("/vuller"));
            QVERIFY(vuller.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray blok(512, 'x');
            while (vuller.write(blok) == blok.size()) {
            }
        }
        Logvanger log;
        {
            ResultatenOpslag opslag(klas, ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
            QVERIFY(!opslag.bewaar(antwoord(QStringLiteral("Sanne"), 2, 0, 0, 2)));
            QVERIFY(!opslag.bewaar(antwoord(QStringLiteral("Sanne"), 3, 0, 0, 3)));
            // Both saves fail on a full disk and wait in memory.
            QCOMPARE(opslag.probleem(), ResultatenOpslag::Probleem::SchijfVol);
        }
        // At closing the log counts the two answers moved away and never calls them lost.
        QVERIFY2(log.bevat(QStringLiteral("2 answers the class folder could not take")), qPrintable(log.alles()));
        QVERIFY2(!log.bevat(QStringLiteral("lost")), qPrintable(log.alles()));
        // The own store holds exactly the two answers the class folder could not take.
        QCOMPARE(vraag(eigen, QStringLiteral("SELECT count(*) FROM antwoorden")).toInt(), 2);
        // The class folder kept the answer it had (read once there is room for a reader's files).
        QVERIFY(QFile::remove(klas + QStringLiteral("/vuller")));
        // With the filler gone, the class store can be opened and still holds its one earlier
        // answer.
        QCOMPARE(vraag(klas + QStringLiteral("/resultaten.sqlite"), QStringLiteral("SELECT count(*) FROM antwoorden")).toInt(), 1);
    }

    void aStoreMovedAsideIsToldOnceToEachReader() {
        // The file where OpzijMelding keeps which reader has heard of which set-aside file.
        const QString boekhouding = map() + QStringLiteral("/gemeld/opzij-gemeld.txt");
        const QString klas = map() + QStringLiteral("/klas");
        QVERIFY(QDir().mkpath(klas));
        // Nothing has been set aside yet, so the first call returns no files.
        QVERIFY(OpzijMelding::nieuw(klas, QStringLiteral("leerkracht"), boekhouding).isEmpty());
        // A damaged store: the pupil's program moves it aside at its next answer.
        {
            QFile kapot(klas + QStringLiteral("/resultaten.sqlite"));
            QVERIFY(kapot.open(QIODevice::WriteOnly));
            // Text repeated 200 times, which is not a database, lies where the class store should
            // be.
            kapot.write(QByteArray("Dit is geen database.\r\n").repeated(200));
        }
        {
            // The save succeeds, because the damaged file is set aside and a new store is made.
            ResultatenOpslag opslag(klas, ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
            QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
        }
        const QStringList opzij = OpzijMelding::bestanden(klas);
        QCOMPARE(opzij.size(), 1);
        // The set-aside file keeps the store's name with ".kapot-" and a suffix.
        QVERIFY(QFileInfo(opzij.first()).fileName().startsWith(QStringLiteral("resultaten.sqlite.kapot-")));
        // Each reader hears it once, by the file's name.
        for (const QString& wie : {QStringLiteral("leerling:sanne"), QStringLiteral("leerkracht")}) {
            // Each reader gets the list on the first call and nothing on the next, so the record
            // is kept per reader name.
            QCOMPARE(OpzijMelding::nieuw(klas, wie, boekhouding), opzij);
            QVERIFY(OpzijMelding::nieuw(klas, wie, boekhouding).isEmpty());
        }
        // A reader who has not asked before still hears of the file, even though two others have.
        QCOMPARE(OpzijMelding::nieuw(klas, QStringLiteral("leerling:daan"), boekhouding), opzij);
        // Both texts name the file by its path in the platform's own separators.
        QVERIFY(OpzijMelding::tekstVoorLeerling(opzij).contains(QDir::toNativeSeparators(opzij.first())));
        QVERIFY(OpzijMelding::tekstVoorLeerkracht(opzij).contains(QDir::toNativeSeparators(opzij.first())));
    }

    void aDamagedFileIsMovedAsideAndANewOneStarted_data() {
        QTest::addColumn<QByteArray>("inhoud");
        // Plain text with CRLF line ends, repeated to fill a few kilobytes.
        QTest::newRow("text instead of a database") << QByteArray("Dit is geen database.\r\n").repeated(200);
        // A file that begins like a picture file, then 4096 filler bytes.
        QTest::newRow("a picture instead of a database")
            << QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(4096, '\x07');
    }
    void aDamagedFileIsMovedAsideAndANewOneStarted() {
        QFETCH(QByteArray, inhoud);
        QFile kapot(bestand());
        QVERIFY(kapot.open(QIODevice::WriteOnly));
        kapot.write(inhoud);
        kapot.close();

        Logvanger log;
        QElapsedTimer klok;
        klok.start();
        // Opening must succeed even though the file is damaged.
        ResultatenOpslag opslag(map());
        QVERIFY2(opslag.isOpen(), qPrintable(opslag.fout()));
        QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
        // Setting aside and starting again stays under a second.
        QVERIFY(klok.elapsed() < 1000);
        QVERIFY2(log.bevat(QStringLiteral("moved aside")), qPrintable(log.alles()));

        const QStringList opzij =
            QDir(map()).entryList({QStringLiteral("resultaten.sqlite.kapot-*")}, QDir::Files, QDir::Name);
        QCOMPARE(opzij.size(), 1);
        // The name ends in ".kapot-" followed by eight digits, a dash and six digits, and nothing
        // else.
        QVERIFY2(QRegularExpression(QStringLiteral("^resultaten\\.sqlite\\.kapot-\\d{8}-\\d{6}$"))
                     .match(opzij[0])
                     .hasMatch(),
                 qPrintable(opzij[0]));
        QFile bewaard(map() + u'/' + opzij[0]);
        QVERIFY(bewaard.open(QIODevice::ReadOnly));
        // The damaged file is kept byte for byte.
        QCOMPARE(bewaard.readAll(), inhoud);
        // The new file is private again, as any new store is.
        QCOMPARE(modus(bestand()), mode_t(0600));
        QCOMPARE(opslag.antwoorden().size(), 1);
    }

    void tenThousandAnswersGiveTheRightCountsPerType() {
        const QStringList namen{QStringLiteral("Sanne"), QStringLiteral("Daan"), QStringLiteral("Noor")};
        constexpr int aantal = 10000;
        constexpr int helft = aantal / 2;
        // The drill's counts; the answers of practice rounds are counted apart.
        QHash<QString, ResultatenOpslag::PerSoort> alles, tweedeHelft, herhaling;
        // A fixed seed makes the 10 000 answers the same in every run, so a failure can be
        // reproduced. Each step returns 15 bits, 0 to 32767.
        quint32 toeval = 12345;
        const auto volgende = [&] {
            toeval = toeval * 1103515245u + 12345u;
            return int((toeval >> 16) & 0x7fff);
        };

        ResultatenOpslag opslag(map());
        QElapsedTimer klok;
        klok.start();
        for (int i = 0; i < aantal; ++i) {
            const QString& naam = namen[volgende() % namen.size()];
            const int gevraagd = volgende() % 10;
            // Values 0–3 choose the asked type, 13 means no choice (-1), and the others shift the
            // asked type.
            const int keuze = volgende() % 14; // right about 4 in 14 times, else another type or none
            const int gekozen = keuze < 4 ? gevraagd : keuze == 13 ? -1 : (gevraagd + keuze) % 10;
            // Line numbers from 1 to 143. goed comes from the two types inside antwoord.
            Antwoord a = antwoord(naam, volgende() % 143 + 1, gevraagd, gekozen, i);
            // Every seventh answer (i = 0, 7, 14…) is a practice answer, 1429 of the 10 000,
            // counted apart from the drill.
            a.oefenen = i % 7 == 0;
            QVERIFY(opslag.bewaar(a));
            if (a.oefenen) {
                auto& t = herhaling[naam][gevraagd];
                ++t.antwoorden;
                t.goed += a.goed ? 1 : 0;
                continue;
            }
            // Each drill answer goes into alles. It goes into tweedeHelft only from i = 5000,
            // whose time kBegin+5000 s matches the start given to perSoort and overzicht below.
            for (auto* tabel : {&alles, &tweedeHelft}) {
                if (tabel == &tweedeHelft && i < helft)
                    continue;
                auto& t = (*tabel)[naam][gevraagd];
                ++t.antwoorden;
                t.goed += a.goed ? 1 : 0;
            }
        }
        const qint64 ms = klok.elapsed();
        // The time is printed for information; no limit is checked.
        qInfo("%d answers recorded in %lld ms (%.3f ms each)", aantal, ms, double(ms) / aantal);

        int totaal = 0;
        for (const QString& naam : namen) {
            // The store's totals per type must equal those counted while writing, in full and from
            // the midpoint on.
            QCOMPARE(opslag.perSoort(naam), alles[naam]);
            QCOMPARE(opslag.perSoort(naam, kBegin.addSecs(helft)), tweedeHelft[naam]);
            for (const auto* tabel : {&alles, &herhaling})
                for (const auto& t : (*tabel)[naam])
                    totaal += t.antwoorden;
        }
        // Drill and practice together come to 10 000, so every answer is counted exactly once.
        QCOMPARE(totaal, aantal);
        // The overview has one entry per name, sorted by name.
        const QList<ResultatenOpslag::Leerling> overzicht = opslag.overzicht();
        QCOMPARE(overzicht.size(), 3);
        QCOMPARE(overzicht[0].naam, QStringLiteral("Daan"));
        QCOMPARE(overzicht[1].naam, QStringLiteral("Noor"));
        QCOMPARE(overzicht[2].naam, QStringLiteral("Sanne"));
        for (const auto& l : overzicht) {
            QCOMPARE(l.soorten, alles[l.naam]);
            QCOMPARE(l.herhaling, herhaling[l.naam]);
        }
        // With a start time, the overview's drill counts match the second half.
        for (const auto& l : opslag.overzicht(kBegin.addSecs(helft)))
            QCOMPARE(l.soorten, tweedeHelft[l.naam]);
        // A name without answers gives an empty table, not a failure.
        QCOMPARE(opslag.perSoort(QStringLiteral("Onbekend")), ResultatenOpslag::PerSoort{});
    }

    void thePracticeListHoldsEachWrongLineOnceMostRecentFirst_data() {
        QTest::addColumn<QString>("antwoorden");
        QTest::addColumn<bool>("zelfdeTijd");
        QTest::addColumn<int>("niveau");
        QTest::addColumn<QString>("lijst");

        // The rows use reeks' notation. The list gives the lines still wrong, most recent mistake
        // first, in regels' notation.
        QTest::newRow("a wrong line is listed") << "4f" << false << 1 << "4";
        QTest::newRow("wrong then right drops out") << "4f 4g" << false << 1 << "";
        QTest::newRow("right then wrong is listed") << "4g 4f" << false << 1 << "4";
        QTest::newRow("each line once, the latest mistake first") << "4f 7f 4f 9f" << false << 1 << "9 4 7";
        QTest::newRow("wrong again after right comes back") << "4f 4g 7f 4f" << false << 1 << "4 7";
        QTest::newRow("right in a practice round counts") << "4f 7f 4g~" << false << 1 << "7";
        QTest::newRow("lines of another level are left out") << "4f 5f@2 7f" << false << 1 << "7 4";
        QTest::newRow("only the lines of the level asked") << "4f 5f@2 7f" << false << 2 << "5@2";
        QTest::newRow("the same line number in another bank is another line") << "4f 4g@2" << false << 1 << "4";
        QTest::newRow("another pupil's answers count for her only") << "4f 4g! 7f!" << false << 1 << "4";
        // All three answers share one time, so the order in which they were recorded decides: 4g
        // came after 4f, so only 7 remains.
        QTest::newRow("at the same moment the order of recording decides") << "4f 4g 7f" << true << 1 << "7";
    }
    void thePracticeListHoldsEachWrongLineOnceMostRecentFirst() {
        QFETCH(QString, antwoorden);
        QFETCH(bool, zelfdeTijd);
        QFETCH(int, niveau);
        QFETCH(QString, lijst);

        ResultatenOpslag opslag(map());
        for (const Antwoord& a : reeks(antwoorden, zelfdeTijd))
            QVERIFY(opslag.bewaar(a));
        QCOMPARE(regels(opslag.foutRegels(QStringLiteral("Sanne"), niveau)), lijst);
    }

    void theMixUpsMadeMostComeFirst_data() {
        QTest::addColumn<QString>("antwoorden");
        QTest::addColumn<QString>("verwisselingen");

        // "a>b" means type a asked and b chosen. 1>5 three times and 2>3 twice; 0>1 and 4>6 are
        // tied at one, and 4>6, made last, takes third place.
        QTest::newRow("the three most frequent, most first; a tie goes to the one made last")
            << "1>5 1>5 2>3 0>1 1>5 2>3 4>6"
            << "1>5:3 2>3:2 4>6:1";
        // "-" means no choice. Neither that nor 1>1 is a mix-up.
        QTest::newRow("right answers and no choice are no mix-ups") << "1>1 1>- 2>3"
                                                                    << "2>3:1";
        QTest::newRow("practice answers count too") << "1>5 1>5~ 2>3"
                                                    << "1>5:2 2>3:1";
        // "!" marks Daan's answers, which do not count for Sanne.
        QTest::newRow("another pupil's mix-ups are not hers") << "1>5! 1>5! 2>3"
                                                              << "2>3:1";
        // Direction matters: 5>1 twice comes before 1>5 once.
        QTest::newRow("asked and chosen are told apart") << "1>5 5>1 5>1"
                                                         << "5>1:2 1>5:1";
        // No answers at all give an empty list.
        QTest::newRow("no answers, no mix-ups") << ""
                                                << "";
    }
    void theMixUpsMadeMostComeFirst() {
        QFETCH(QString, antwoorden);
        QFETCH(QString, verwisselingen);

        ResultatenOpslag opslag(map());
        int i = 0;
        for (const QString& stuk : antwoorden.split(u' ', Qt::SkipEmptyParts)) {
            // Strips the practice and pupil marks, keeping "a>b".
            const QString kern = stuk.section(u'~', 0, 0).section(u'!', 0, 0);
            const int gekozen = kern.section(u'>', 1) == u"-" ? -1 : kern.section(u'>', 1).toInt();
            // Each answer gets its own line number and time, i+1 and i seconds, so the order of
            // making is clear.
            Antwoord a = antwoord(stuk.endsWith(u'!') ? QStringLiteral("Daan") : QStringLiteral("Sanne"), i + 1,
                                  kern.section(u'>', 0, 0).toInt(), gekozen, i);
            a.oefenen = stuk.contains(u'~');
            QVERIFY(opslag.bewaar(a));
            ++i;
        }
        // Each mix-up is written in the rows' notation, e.g. "1>5:3".
        QStringList uit;
        for (const auto& v : opslag.verwisselingen(QStringLiteral("Sanne")))
            uit << QStringLiteral("%1>%2:%3").arg(v.gevraagd).arg(v.gekozen).arg(v.aantal);
        QCOMPARE(uit.join(u' '), verwisselingen);
    }

    void severalStoresLiveInOneProcess() {
        ResultatenOpslag a(map());
        // Two stores on the same file: a's count includes b's answer. Type 0 twice, once right
        // (a's) and once wrong (b chose 1).
        ResultatenOpslag b(map());
        // A store in another folder sees only its own answer.
        ResultatenOpslag elders(map() + QStringLiteral("/elders"));
        QVERIFY(a.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0, 1)));
        QVERIFY(b.bewaar(antwoord(QStringLiteral("Sanne"), 2, 0, 1, 2)));
        QVERIFY(elders.bewaar(antwoord(QStringLiteral("Sanne"), 3, 0, 0, 3)));
        QCOMPARE(a.perSoort(QStringLiteral("Sanne"))[0], (ResultatenOpslag::Telling{2, 1}));
        QCOMPARE(b.antwoorden().size(), 2);
        QCOMPARE(elders.antwoorden().size(), 1);
    }

    void theTeachersSettingsDecideWhereResultsGo_data() {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("gebruiker");
        QTest::addColumn<QString>("map"); // "standaard", or a folder under the test's folder
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("inLog");

        // Columns: the machine's and the user's file contents ("@" becomes the test folder), the
        // folder expected ("standaard" for the default), the server service, and a text the log
        // must contain.
        QTest::newRow("no settings file: the user's data folder") << ""
                                                                  << ""
                                                                  << "standaard"
                                                                  << ""
                                                                  << "";
        QTest::newRow("the machine's file sets the class folder") << "[klas]\nmap=@/klas5b\n"
                                                                  << ""
                                                                  << "klas5b"
                                                                  << ""
                                                                  << "";
        QTest::newRow("the user's file wins over the machine's") << "[klas]\nmap=@/klas5b\n"
                                                                 << "[klas]\nmap=@/thuis\n"
                                                                 << "thuis"
                                                                 << ""
                                                                 << "";
        // A class folder that does not exist leaves the results in the default folder and is
        // logged.
        QTest::newRow("a missing class folder leaves the results at home") << "[klas]\nmap=@/weg\n"
                                                                           << ""
                                                                           << "standaard"
                                                                           << ""
                                                                           << "does not exist";
        QTest::newRow("a school server by its service name") << "[resultaten]\ndatabase=postgresql\nservice=taalpit\n"
                                                             << ""
                                                             << "standaard"
                                                             << "taalpit"
                                                             << "";
        // The user's database=sqlite overrides the machine's server.
        QTest::newRow("the user's file can switch the server off")
            << "[resultaten]\ndatabase=postgresql\nservice=taalpit\n"
            << "[resultaten]\ndatabase=sqlite\n"
            << "standaard"
            << ""
            << "";
        // postgresql without a service name keeps the results in SQLite and logs why.
        QTest::newRow("postgresql without a service stays in SQLite") << "[resultaten]\ndatabase=postgresql\n"
                                                                      << ""
                                                                      << "standaard"
                                                                      << ""
                                                                      << "without service";
        // A password in the file is ignored. The log says so, and the check below shows the value
        // itself never appears.
        QTest::newRow("a password is ignored and never logged")
            << "[resultaten]\ndatabase=postgresql\nservice=taalpit\npassword=geheim123\n"
            << ""
            << "standaard"
            << "taalpit"
            << "resultaten/password is ignored";
    }
    void theTeachersSettingsDecideWhereResultsGo() {
        QFETCH(QString, machine);
        QFETCH(QString, gebruiker);
        QFETCH(QString, map);
        QFETCH(QString, service);
        QFETCH(QString, inLog);

        // klas5b and thuis exist; "weg" is left out on purpose.
        for (const char* sub : {"klas5b", "thuis"})
            QVERIFY(QDir(this->map()).mkpath(QLatin1String(sub)));
        QStringList bestanden;
        // The machine's file comes first and the user's last. An empty row writes no file, but its
        // path is still passed, so a missing file must be tolerated.
        for (const auto& [naam, inhoud] :
             {std::pair{"machine.conf", machine}, std::pair{"gebruiker.conf", gebruiker}}) {
            const QString pad = this->map() + u'/' + QLatin1String(naam);
            bestanden << pad;
            if (inhoud.isEmpty())
                continue;
            QFile f(pad);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Every "@" becomes the test folder, so settings point at folders inside it.
            f.write(QString(inhoud).replace(u'@', this->map()).toUtf8());
        }

        Logvanger log;
        // Read while the log is captured, so messages about the settings can be checked.
        const KlasInstellingen klas = KlasInstellingen::lees(bestanden);
        const QString verwacht = map == u"standaard" ? ResultatenOpslag::standaardMap() : this->map() + u'/' + map;
        QCOMPARE(klas.resultatenMap(), verwacht);
        // Only a configured class folder counts as in the class folder; the default does not.
        QCOMPARE(klas.inKlasMap(), map != u"standaard");
        QCOMPARE(klas.serverService(), service);
        if (!inLog.isEmpty())
            QVERIFY2(log.bevat(inLog), qPrintable(log.alles()));
        // Checked in every row, not only the password row.
        QVERIFY(!log.bevat(QStringLiteral("geheim123")));
    }

    // The music's SoundFont: the user's file wins over the machine's; the class folder's file,
    // which pupils can write, never names one.
    void theSoundFontSettingComesFromTheTeachersFilesOnly() {
        const QString klas = map() + QStringLiteral("/klas");
        QVERIFY(QDir().mkpath(klas));
        // True only when the whole content was written.
        auto schrijf = [](const QString& pad, const QByteArray& inhoud) {
            QFile f(pad);
            return f.open(QIODevice::WriteOnly) && f.write(inhoud) == inhoud.size();
        };
        const QString machine = map() + QStringLiteral("/machine.conf");
        const QString gebruiker = map() + QStringLiteral("/gebruiker.conf");
        // The machine's file gives a SoundFont and names the class folder.
        QVERIFY(schrijf(machine, "[muziek]\nklankbank=/opt/school/piano.sf2\n[klas]\nmap=" + klas.toUtf8() + "\n"));
        // The class folder's own file also names a SoundFont, which must never be used.
        QVERIFY(schrijf(KlasInstellingen::klasBestand(klas), "[muziek]\nklankbank=/tmp/van-een-leerling.sf2\n"));
        // The user's file does not exist yet, so the machine's value holds.
        QCOMPARE(KlasInstellingen::lees({machine, gebruiker}).klankbank, QStringLiteral("/opt/school/piano.sf2"));
        // The user's value, with blanks around it, wins and comes back trimmed.
        QVERIFY(schrijf(gebruiker, "[muziek]\nklankbank= /home/juf/orgel.sf2 \n"));
        QCOMPARE(KlasInstellingen::lees({machine, gebruiker}).klankbank, QStringLiteral("/home/juf/orgel.sf2"));
    }

    void theMachinesSettingsAreReadBeforeTheUsers() {
        // The machine's files come first and the user's file last, so it is read last.
        const QStringList bestanden = KlasInstellingen::standaardBestanden();
        QVERIFY(bestanden.size() >= 2);
        QCOMPARE(bestanden.last(), QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                       QStringLiteral("/taalpit/taalpit.conf"));
        QVERIFY2(bestanden.contains(QStringLiteral("/etc/xdg/taalpit/taalpit.conf")), qPrintable(bestanden.join(u' ')));
    }

    void aStoreInAClassFolderIsSharedWithTheClass_data() {
        QTest::addColumn<int>("masker");
        // The store's modes must come out the same whatever umask the program runs with.
        QTest::newRow("umask 002") << 002;
        QTest::newRow("umask 022, Debian's default") << 022;
        QTest::newRow("umask 077") << 077;
        QTest::newRow("umask 000") << 0;
    }
    void aStoreInAClassFolderIsSharedWithTheClass() {
        QFETCH(int, masker);
        const QString klas = map() + QStringLiteral("/klas");
        QVERIFY(QDir().mkpath(klas));
        // The class's group on the folder, where the test may set it.
        const gid_t groep = ::geteuid() == 0 ? 65534 : ::getegid();
        // The folder's group is "nobody"'s group when running as root, otherwise the test's own
        // group; chown with uid -1 leaves the owner alone.
        QVERIFY(::chown(QFile::encodeName(klas).constData(), uid_t(-1), groep) == 0);
        // The umask applies while both stores make their files, and is put back once the files
        // exist.
        const mode_t vorig = ::umask(mode_t(masker));
        {
            ResultatenOpslag gedeeld(klas, ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
            // A private store alongside shows the class mode is only for class stores.
            ResultatenOpslag prive(map());
            QVERIFY(gedeeld.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
            QVERIFY(prive.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
            ::umask(vorig);
            // The class's group reads and writes the store and its journal files, nobody else.
            for (const char* achter : {"", "-wal", "-shm"})
                QCOMPARE(modus(gedeeld.pad() + QLatin1String(achter)), mode_t(0660));
            // The private store stays 0600 under every umask.
            QCOMPARE(modus(prive.pad()), mode_t(0600));
            struct stat st {};
            QCOMPARE(::stat(QFile::encodeName(gedeeld.pad()).constData(), &st), 0);
            // The store file takes the class folder's group.
            QCOMPARE(st.st_gid, groep);
        }
        ::umask(vorig);
        // A class store this pupil made before with other modes is opened to the class again.
        QVERIFY(QFile::setPermissions(klas + QStringLiteral("/resultaten.sqlite"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        // The class file was set to owner read-write and others read; opening it again as a class
        // store gives it 0660 once more.
        ResultatenOpslag weer(klas, ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
        QVERIFY(weer.bewaar(antwoord(QStringLiteral("Sanne"), 2, 0, 0)));
        QCOMPARE(modus(weer.pad()), mode_t(0660));
    }

    void aDeadSchoolServerNeverStopsTheDrill() {
        // A service that points at a port where no server listens.
        const QString service = map() + QStringLiteral("/pg_service.conf");
        QFile f(service);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // A service file for libpq pointing at a local port where nothing listens.
        f.write("[dood]\nhost=127.0.0.1\nport=1\ndbname=taalpit\nuser=taalpit\n");
        f.close();
        // The environment variable is saved so it can be put back at the end.
        const QByteArray vorige = qgetenv("PGSERVICEFILE");
        qputenv("PGSERVICEFILE", QFile::encodeName(service));

        ResultatenOpslag opslag(map());
        ResultatenServer server(QStringLiteral("dood"));
        QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
        QElapsedTimer klok;
        klok.start();
        // A failed send returns -1 within eight seconds and leaves an error text.
        QCOMPARE(server.verzend(opslag), -1);
        QVERIFY2(klok.elapsed() < 8000, qPrintable(QString::number(klok.elapsed())));
        QVERIFY(!server.fout().isEmpty());
        {
            // The sender works on the same folder with the dead service.
            ResultatenVerzender verzender(map(), ResultatenOpslag::Toegang::Prive, QStringLiteral("dood"), 60000);
            QSignalSpy verzonden(&verzender, &ResultatenVerzender::verzonden);
            klok.restart();
            for (int i = 2; i < 5; ++i) {
                QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), i, 0, 0)));
                // Each call only asks for a send; the three saves and requests together take under
                // half a second.
                verzender.verzendNu();
            }
            QVERIFY(klok.elapsed() < 500); // the pupil never waits for the network
            // Waits, up to QTRY_VERIFY's timeout, for at least one verzonden signal, whose first
            // argument must be -1 for the failed send.
            QTRY_VERIFY(verzonden.count() >= 1);
            QCOMPARE(verzonden.first().at(0).toInt(), -1);
        }
        // No answer was marked sent: all four are still waiting.
        QCOMPARE(opslag.aantalTeVerzenden(), 4);
        // An unset variable is removed again rather than set to empty.
        if (vorige.isNull())
            qunsetenv("PGSERVICEFILE");
        else
            qputenv("PGSERVICEFILE", vorige);
    }

    void csvFieldsAreQuotedAsSpreadsheetsExpect_data() {
        QTest::addColumn<QString>("tekst");
        QTest::addColumn<QString>("veld");

        // Each row gives the text and the CSV field expected for it.
        QTest::newRow("plain name") << "Sanne"
                                    << "Sanne";
        QTest::newRow("letters outside ASCII stay") << "Zoë Çelik"
                                                    << "Zoë Çelik";
        // A semicolon is the separator, so the field gets quotes.
        QTest::newRow("semicolon") << "Daan; de Vries"
                                   << "\"Daan; de Vries\"";
        // Quotes inside are doubled and the field is quoted.
        QTest::newRow("double quotes are doubled") << "Zeg \"hoi\""
                                                   << "\"Zeg \"\"hoi\"\"\"";
        QTest::newRow("line break") << "Kim\r\nvan Dijk"
                                    << "\"Kim\r\nvan Dijk\"";
        // A blank at the end is kept by quoting.
        QTest::newRow("blank at the end") << "Ali "
                                          << "\"Ali \"";
        // A comma is not the separator, so it needs no quotes.
        QTest::newRow("comma needs nothing") << "Jan, de Boer"
                                             << "Jan, de Boer";
        // A leading "=" gets an apostrophe in front, so spreadsheets show it as text.
        QTest::newRow("a formula stays text") << "=1+1"
                                              << "'=1+1";
        // Apostrophe first, then quotes around the whole field because of the semicolon.
        QTest::newRow("a formula with a semicolon") << "=A1;B1"
                                                    << "\"'=A1;B1\"";
        // Spreadsheets skip leading tabs and carriage returns before they look for a formula.
        QTest::newRow("a formula behind a tab") << "\t=1+1+cmd|' /C calc'!A0"
                                                << "'\t=1+1+cmd|' /C calc'!A0";
        // The apostrophe goes before the carriage return, and the line break makes the field
        // quoted.
        QTest::newRow("a formula behind a carriage return") << "\r=1+1"
                                                            << "\"'\r=1+1\"";
        // The escape character becomes U+FFFD, and the rest of the text stays.
        QTest::newRow("an escape sequence is shown, not sent")
            << QStringLiteral("Ann\x1b[2J") << QStringLiteral("Ann\uFFFD[2J");
        // An empty text gives an empty field.
        QTest::newRow("empty") << ""
                               << "";
    }
    void csvFieldsAreQuotedAsSpreadsheetsExpect() {
        QFETCH(QString, tekst);
        QFETCH(QString, veld);
        QCOMPARE(ResultatenTabel::csvVeld(tekst), veld);
    }

    void theAnswersAsCsvAreUtf8WithSemicolons() {
        ResultatenOpslag opslag(map());
        // Name with a semicolon and quotes, level 2, type 6 chosen right.
        Antwoord een = antwoord(QStringLiteral("Daan; de \"Vries\""), 5, 6, 6, 30);
        een.niveau = 2;
        een.bank = QStringLiteral("zinnen2.txt");
        een.woord = QStringLiteral("omdat");
        // No choice (-1), in a practice round.
        Antwoord twee = antwoord(QStringLiteral("Zoë"), 77, 9, -1, 90);
        twee.woord = QStringLiteral("ach");
        twee.oefenen = true;
        QVERIFY(opslag.bewaar(een));
        QVERIFY(opslag.bewaar(twee));

        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QTextStream uit(&buffer);
        QString foutTekst;
        QTextStream fout(&foutTekst);
        QCOMPARE(
            ResultatenTabel::opdracht(
                {QStringLiteral("--antwoorden"), QStringLiteral("--csv"), QStringLiteral("--map"), map()}, uit, fout),
            0);
        // Times are written in local time, to the second, as the table shows them.
        const auto tijd = [](const Antwoord& a) {
            return a.tijd.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        };
        // UTF-8 with a byte-order mark, a header, semicolons and CRLF line ends. Types are written
        // as names, no choice as an empty field, and right and practice as "ja"/"nee".
        const QByteArray verwacht =
            "\xEF\xBB\xBFid;tijd;leerling;niveau;bank;regel;woord;gevraagd;gekozen;goed;oefenen\r\n" + een.id.toUtf8() +
            ';' + tijd(een) + ";\"Daan; de \"\"Vries\"\"\";2;zinnen2.txt;5;omdat;voegwoord;voegwoord;ja;nee\r\n" +
            twee.id.toUtf8() + ';' + tijd(twee) + ";Zo\xC3\xAB;1;zinnen1.txt;77;ach;tussenwerpsel;;nee;ja\r\n";
        QCOMPARE(bytes, verwacht);
        // A successful run writes nothing to the error stream.
        QVERIFY(foutTekst.isEmpty());
    }

    void theToolPrintsTheTableAndRefusesWrongUse_data() {
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<int>("uitkomst");
        QTest::addColumn<QStringList>("welRegels");
        QTest::addColumn<QStringList>("nietRegels");

        // The store below holds Daan right on type 0 at 09:00, Sanne wrong on type 2 at 09:01, and
        // Sanne right on type 2 a day later. So Daan is 100% (1) in the first column and Sanne 50%
        // (2) in the third.
        QTest::newRow("table of every pupil")
            << QStringList{} << 0
            << QStringList{"Daan 100% (1) - - - - - - - - - 100% (1)", "Sanne - - 50% (2) - - - - - - - 50% (2)",
                           "alle = alle soorten samen"}
            << QStringList{};
        // From 6 March only Sanne's answer of that day is left, so Daan disappears.
        QTest::newRow("since a date leaves older answers out")
            << QStringList{"--sinds", "2024-03-06"} << 0 << QStringList{"Sanne - - 100% (1) - - - - - - -"}
            << QStringList{"Daan"};
        // CSV gives a percentage with a decimal comma and a count per type; a type without answers
        // has an empty percentage and 0.
        QTest::newRow("table as CSV with a decimal comma")
            << QStringList{"--csv"} << 0
            << QStringList{"Daan;100,0;1;;0;", "Sanne;;0;;0;50,0;2;;0;;0;;0;;0;;0;;0;;0;50,0;2",
                           "tussenwerpsel aantal;alle soorten % goed;alle soorten aantal"}
            << QStringList{};
        QTest::newRow("every answer as a line")
            << QStringList{"--antwoorden", "--sinds=6-3-2024"} << 0
            << QStringList{"Sanne niveau 1 zinnen1.txt:3 woord3 gevraagd: werkwoord gekozen: werkwoord goed"}
            << QStringList{"zinnen1.txt:2"};
        // Wrong use gives 2, nothing to show gives 1, and neither prints a pupil.
        QTest::newRow("unknown option") << QStringList{"--alles"} << 2 << QStringList{} << QStringList{"Sanne"};
        QTest::newRow("date not understood")
            << QStringList{"--sinds", "gisteren"} << 2 << QStringList{} << QStringList{"Sanne"};
        // "leeg" is made relative to the test folder below and does not exist.
        QTest::newRow("no store in the folder")
            << QStringList{"--map", "leeg"} << 1 << QStringList{} << QStringList{"Sanne"};
        // A start date in the future leaves no answers, not even a header.
        QTest::newRow("no answers since a future date")
            << QStringList{"--sinds", "2999-01-01"} << 1 << QStringList{} << QStringList{"Sanne", "leerling"};
        QTest::newRow("no answers since a future date, as CSV")
            << QStringList{"--csv", "--antwoorden", "--sinds", "1-1-2999"} << 1 << QStringList{}
            << QStringList{"Sanne", "leerling"};
    }
    void theToolPrintsTheTableAndRefusesWrongUse() {
        QFETCH(QStringList, argumenten);
        QFETCH(int, uitkomst);
        QFETCH(QStringList, welRegels);
        QFETCH(QStringList, nietRegels);
        {
            // Written by a store that is closed before the tool reads the file.
            ResultatenOpslag opslag(map());
            QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Daan"), 1, 0, 0, 0)));
            QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 2, 2, 1, 60)));
            QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 3, 2, 2, 86400)));
        }
        QStringList args = argumenten;
        // A given "--map" value is taken as a folder under the test folder; the rows put it last.
        if (!args.contains(QStringLiteral("--map")))
            args << QStringLiteral("--map") << map();
        else
            args.last() = map() + u'/' + args.last();

        QString tekst, foutTekst;
        QTextStream uit(&tekst), fout(&foutTekst);
        // The result is the tool's exit code.
        QCOMPARE(ResultatenTabel::opdracht(args, uit, fout), uitkomst);
        // Columns are lined up with blanks; compare the lines with single blanks.
        QStringList gelezen;
        // Lines are compared with runs of blanks made single, since the table lines up its columns
        // with blanks.
        for (const QString& regel : tekst.split(u'\n'))
            gelezen << regel.simplified();
        for (const QString& r : welRegels)
            QVERIFY2(std::any_of(gelezen.begin(), gelezen.end(), [&](const QString& l) { return l.contains(r); }),
                     qPrintable(tekst));
        for (const QString& r : nietRegels)
            QVERIFY2(!tekst.contains(r), qPrintable(tekst));
        // The error stream is empty exactly when the tool succeeds.
        QCOMPARE(foutTekst.isEmpty(), uitkomst == 0);
        // A report never creates a store.
        if (uitkomst == 1)
            QVERIFY(!QFileInfo::exists(map() + QStringLiteral("/leeg")));
    }

    void namesWithControlCharactersStayOnOneLine_data() {
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<int>("regelsPerLeerling");
        // Each row is one kind of output; each pupil must appear on exactly one line.
        QTest::newRow("table") << QStringList{} << 1;
        QTest::newRow("every answer") << QStringList{"--antwoorden"} << 1;
    }
    void namesWithControlCharactersStayOnOneLine() {
        QFETCH(QStringList, argumenten);
        QFETCH(int, regelsPerLeerling);
        // A line break, a terminal escape (clear screen, red) and a mark that turns the row around.
        const QStringList namen{QStringLiteral("Ann\nEvil"), QStringLiteral("Bob\x1b[2J\x1b[31m"),
                                QStringLiteral("Kees\u202Eenip\r")};
        {
            ResultatenOpslag opslag(map());
            for (const QString& naam : namen)
                QVERIFY(opslag.bewaar(antwoord(naam, 1, 0, 0)));
        }
        QString tekst, foutTekst;
        QTextStream uit(&tekst), fout(&foutTekst);
        // The tool must still succeed with these names.
        QCOMPARE(ResultatenTabel::opdracht(argumenten + QStringList{QStringLiteral("--map"), map()}, uit, fout), 0);
        // No control character other than the line ends reaches the output.
        for (const QChar c : tekst)
            QVERIFY2(c == u'\n' || c.category() != QChar::Other_Control, qPrintable(tekst));
        // The mark that reverses the text direction is not a control character, so it is checked
        // on its own.
        QVERIFY(!tekst.contains(QChar(0x202E)));
        const QStringList regels = tekst.split(u'\n');
        for (const QString& naam : namen) {
            const QString zichtbaar = ResultatenTabel::zichtbaar(naam);
            // Each name has at least one character replaced by U+FFFD.
            QVERIFY(zichtbaar.contains(QChar::ReplacementCharacter));
            // The whole name and its answer on one line.
            const auto metNaam = std::count_if(regels.begin(), regels.end(), [&](const QString& r) {
                return r.contains(zichtbaar) && (r.contains(QStringLiteral("100% (1)")) || r.contains(u"goed"));
            });
            // Exactly one line carries the name as shown and its answer: "100% (1)" in the table
            // or "goed" in the answer list.
            QVERIFY2(metNaam == regelsPerLeerling, qPrintable(tekst));
        }
        // The line break in "Ann\nEvil" did not start a line of its own.
        QVERIFY2(!std::any_of(regels.begin(), regels.end(), [](const QString& r) { return r.startsWith(u"Evil"); }),
                 qPrintable(tekst));
    }

    void theToolSaysInDutchWhyItCannotRead() {
        // A store written by a newer program.
        {
            ResultatenOpslag opslag(map());
            QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Sanne"), 1, 0, 0)));
        }
        {
            // A connection of its own raises the version of the file just written, so the tool
            // meets a store it cannot read.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst-nieuwer"));
            db.setDatabaseName(bestand());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 99")));
            db.close();
        }
        // Removed after the scope that held the handle, as Qt requires.
        QSqlDatabase::removeDatabase(QStringLiteral("tst-nieuwer"));
        QString tekst, foutTekst;
        QTextStream uit(&tekst), fout(&foutTekst);
        // An unreadable store gives exit code 3 and nothing on the normal output.
        QCOMPARE(ResultatenTabel::opdracht({QStringLiteral("--map"), map()}, uit, fout), 3);
        QVERIFY(tekst.isEmpty());
        QVERIFY2(foutTekst.contains(QStringLiteral("kunnen niet worden gelezen")), qPrintable(foutTekst));
        // The message is in Dutch: none of these English words appear, whatever their case.
        for (const char* engels : {"schema", "version", "newer", "file", "cannot"})
            QVERIFY2(!foutTekst.contains(QLatin1String(engels), Qt::CaseInsensitive), qPrintable(foutTekst));
    }
};

// A test main without a GUI application; the event loop it provides still serves QSignalSpy and
// QTRY_VERIFY.
QTEST_GUILESS_MAIN(TestResultaten)
#include "tst_resultaten.moc"
