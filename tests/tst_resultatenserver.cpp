// The school server for real: the suite starts its own PostgreSQL with initdb and pg_ctl in a
// temporary folder on a free port, as an unprivileged user, and connects through a service file.
// It skips only when PostgreSQL cannot be started here.

#include "platform/Dialogen.h"
#include "results/KlasInstellingen.h"
#include "results/LeerlingPaneel.h"
#include "results/ResultatenLezer.h"
#include "results/ResultatenOpslag.h"
#include "results/ResultatenServer.h"
#include "results/ResultatenTabel.h"
#include "results/ResultatenVerzender.h"
#include "results/Vergeten.h"
#include "results/frmLeerkracht.h"
#include "results/frmResultaten.h"
#include "support/DialogenDubbel.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>
#include <QUuid>
#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <mutex>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Service name that every connection in this suite uses; initTestCase writes it into the service
// file, so the code under test and opServer reach the same server through it.
const QString kService = QStringLiteral("taalpit_test");
// The same server under a name with every character a service name may have.
const QString kAndereService = QStringLiteral("School-3.taalpit_2");

// Short times, so a test of a silent server takes seconds.
const ResultatenServer::Termijnen kKort{2, 1000, 1000};

// The processes of a PostgreSQL server: the postmaster (first line of postmaster.pid) and its
// children.
QList<pid_t> serverProcessen(const QString& data) {
    // If the pid file cannot be opened, for example because the server is stopped, the list is
    // empty; a Bevriezing then stops nothing and isBevroren reports false.
    QFile pidBestand(data + QStringLiteral("/postmaster.pid"));
    if (!pidBestand.open(QIODevice::ReadOnly))
        return {};
    // toInt gives 0 for text that is not a number, so the check below rejects a damaged pid file
    // as well as a zero or negative pid.
    const pid_t postmaster = pid_t(pidBestand.readLine().trimmed().toInt());
    if (postmaster <= 0)
        return {};
    QList<pid_t> uit{postmaster};
    // Entries in /proc that are not numbers, such as "self", fail the toInt check and are skipped;
    // only direct children of the postmaster are collected, not their own children.
    for (const QString& naam : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool getal = false;
        const pid_t pid = pid_t(naam.toInt(&getal));
        if (!getal)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // A process may end between the listing and this open; it is then simply left out.
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, so read after its last ')'.
        const QByteArray regel = stat.readAll();
        // Example: for the line "812 (postgres: walwriter ) S 800 …" the text after ") " is "S 800
        // …", so field 0 is the state and field 1 is the parent pid 800.
        const QList<QByteArray> velden = regel.mid(regel.lastIndexOf(')') + 2).split(' ');
        if (velden.size() > 1 && pid_t(velden.at(1).toInt()) == postmaster)
            uit << pid;
    }
    // The postmaster comes first, so the constructor stops it before it stops any child.
    return uit;
}

// Freezes a server as SIGSTOP does to a hung machine: its sockets stay open, nothing answers.
// It thaws when the object ends, and by itself after a safety time, so a test that hangs on the
// server still ends (and then fails on its times).
class Bevriezing {
public:
    // m_processen is filled in the initialiser list, before the thread starts, so the thread and
    // the destructor both see the full list.
    Bevriezing(const QString& data, int veiligheidMs = 20000) : m_processen(serverProcessen(data)) {
        // The postmaster first: it makes no new children after that.
        for (pid_t pid : m_processen)
            ::kill(pid, SIGSTOP);
        // The thread thaws the server exactly once, whether the destructor wakes it or the safety
        // time runs out, so a test that fails halfway still leaves a running server for the next
        // case.
        m_ontdooier = std::thread([this, veiligheidMs] {
            std::unique_lock slot(m_slot);
            // The predicate covers spurious wakeups, and it also covers a destructor that sets the
            // flag before the thread has begun waiting.
            m_wekker.wait_for(slot, std::chrono::milliseconds(veiligheidMs), [this] { return m_klaar; });
            ontdooi();
        });
    }
    // The flag is set under the mutex so the waiting thread cannot miss it; the join makes sure
    // every SIGCONT has been sent before the test goes on, and that the thread never outlives this
    // object.
    ~Bevriezing() {
        {
            std::lock_guard slot(m_slot);
            m_klaar = true;
        }
        m_wekker.notify_all();
        m_ontdooier.join();
    }
    // Reports false when no processes were found, so nothing was stopped.
    bool isBevroren() const { return !m_processen.isEmpty(); }

private:
    // Runs only on the thaw thread, once.
    void ontdooi() {
        for (pid_t pid : m_processen)
            ::kill(pid, SIGCONT);
    }
    // The members are constructed in declaration order; the thread comes last, so the mutex, the
    // condition variable and the flag it uses already exist when it starts.
    QList<pid_t> m_processen;
    std::mutex m_slot;
    std::condition_variable m_wekker;
    bool m_klaar = false;
    std::thread m_ontdooier;
};

// A TCP port nobody listens on at this moment.
int vrijePoort() {
    // Binding to port 0 on loopback lets the kernel pick an unused port, and getsockname reads
    // back which port it chose.
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lengte = sizeof adres;
    // Stays 0 if bind or getsockname fails; initTestCase treats 0 as a failure.
    int poort = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&adres), &lengte) == 0)
        poort = ntohs(adres.sin_port);
    ::close(s);
    // The socket is closed before returning, so pg_ctl can bind the same port afterwards.
    return poort;
}

// Tries PATH first, then the Debian layout /usr/lib/postgresql/<dir>/bin.
QString zoekProgramma(const QString& naam) {
    QString pad = QStandardPaths::findExecutable(naam);
    if (pad.isEmpty()) {
        const QStringList versies =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        // Walks the directory names from last to first in name order and stops at the first
        // directory that holds the program; the result is empty if no directory does.
        for (auto it = versies.crbegin(); it != versies.crend() && pad.isEmpty(); ++it)
            pad = QStandardPaths::findExecutable(naam, {QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it)});
    }
    return pad;
}

// Builds a test answer whose fields depend only on i, except for the random id. The name, the two
// levels and the missing choices vary with i. Example: i=3 gives gevraagd 3 and gekozen -1, so
// goed is false; i=4 gives gekozen 4, so goed is true, and oefenen is true.
Antwoord antwoord(int i) {
    Antwoord a;
    a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The time is a fixed base plus i seconds plus 7 ms, so antwoord(k).tijd can later serve as a
    // reproducible cut-off between answers k-1 and k.
    a.tijd = QDateTime(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC).addMSecs(1000LL * i + 7);
    // Odd i get a name holding a semicolon, double quotes and a non-ASCII letter, which exercises
    // quoting on the way to the server and back.
    a.naam = i % 2 ? QStringLiteral("Zoë; \"de\" Vries") : QStringLiteral("Sanne");
    a.niveau = 1 + i % 2;
    a.bank = QStringLiteral("zinnen%1.txt").arg(a.niveau);
    a.regel = 1 + i;
    a.woord = QStringLiteral("één");
    a.gevraagd = i % 10;
    a.gekozen = i % 3 ? i % 10 : -1;
    a.goed = a.gekozen == a.gevraagd;
    a.oefenen = i % 4 == 0;
    return a;
}

// Sorted, so two stores that return the same answers in a different order still compare equal.
QStringList ids(const QList<Antwoord>& rijen) {
    QStringList uit;
    for (const Antwoord& a : rijen)
        uit << a.id;
    uit.sort();
    return uit;
}

} // namespace

// Each case gets a fresh local store in m_map and an empty server table from init. m_draait
// records whether the server should be running, so init can restart it after a case that stopped
// it. The cluster directory holds the data, the log, the Unix socket and the service file, and it
// is removed when the suite ends.
class TestResultatenServer : public QObject {
    Q_OBJECT

    QTemporaryDir m_cluster;
    // Path of pg_ctl, found once in initTestCase and used for every start and stop.
    QString m_pgCtl;
    QString m_data;
    int m_poort = 0;
    bool m_draait = false;
    // Owned raw pointer: created in init and deleted in cleanup, which also removes the directory.
    QTemporaryDir* m_map = nullptr;

    // Runs a PostgreSQL program; as root, as the user "nobody" (PostgreSQL refuses root).
    bool draai(const QString& programma, const QStringList& argumenten, QString* uitvoer) {
        // Merged channels put stderr into the returned output, so the skip reasons can quote the
        // program's own error text.
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        // PostgreSQL will not run as root, so a root test run goes through runuser as nobody, the
        // user that owns the cluster directory after initTestCase.
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"), QStringList{"-u", "nobody", "--", programma} + argumenten);
        else
            p.start(programma, argumenten);
        const bool klaar = p.waitForFinished(120000);
        *uitvoer = QString::fromLocal8Bit(p.readAll());
        // True only if the program ended within the 120 s limit, did not crash, and exited with
        // code 0.
        return klaar && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    bool startServer(QString* uitvoer) {
        // -w makes pg_ctl wait, at most 60 s, until the server accepts connections. The socket
        // goes into the cluster directory, so no system directory is needed. The server listens
        // only on loopback, and fsync=off speeds up the test cluster.
        m_draait = draai(m_pgCtl,
                         {"-D", m_data, "-l", m_cluster.path() + "/server.log", "-w", "-t", "60", "-o",
                          QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                              .arg(m_poort)
                              .arg(m_cluster.path()),
                          "start"},
                         uitvoer);
        // m_draait takes the result, so a failed start leaves it false and the next init tries
        // again.
        return m_draait;
    }

    bool stopServer() {
        QString uitvoer;
        // Fast mode ends open client sessions instead of waiting for them, so a connection held by
        // the code under test cannot block the stop.
        const bool ok = draai(m_pgCtl, {"-D", m_data, "-m", "fast", "-w", "stop"}, &uitvoer);
        // m_draait is cleared only when the stop succeeded, so cleanupTestCase still tries to stop
        // a server that would not stop here.
        if (ok)
            m_draait = false;
        return ok;
    }

    // A side view of the server's table, through a connection of the test's own.
    QVariant opServer(const QString& sql) {
        // A named connection of its own, separate from every connection the code under test makes.
        const QString naam = QStringLiteral("tst-server");
        // Stays invalid when the statement gives no row, for example a DROP; callers that only
        // change the server ignore the value.
        QVariant uit;
        {
            // The database and query objects live in this inner block so they are destroyed before
            // removeDatabase; otherwise Qt would warn that the connection is still in use.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
            db.setConnectOptions(QStringLiteral("service=") + kService);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    uit = q.value(0);
                else if (q.lastError().isValid())
                    qWarning() << q.lastError().text();
            } else {
                // A failure only becomes a warning; a failed read shows up in the caller as an
                // invalid value, and comparisons against it then fail.
                qWarning() << db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(naam);
        return uit;
    }

// Outside CI a machine without a server may skip these tests with the reason; in CI (CI=true) that
// is a failure, so a broken server path never hides behind a skip.
#define ZONDER_SERVER(reden)                                                                                           \
    do {                                                                                                               \
        if (qEnvironmentVariable("CI") == QLatin1String("true"))                                                       \
            QFAIL(reden);                                                                                              \
        QSKIP(reden);                                                                                                  \
    } while (false)

private Q_SLOTS:
    // Sets up a private PostgreSQL cluster once for the whole suite, and skips or fails the suite
    // through ZONDER_SERVER when that cannot be done here.
    void initTestCase() {
        // Test mode moves the standard config locations into a test area, so writing taalpit.conf
        // never touches the user's real settings.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_cluster.isValid());
        const QString initdb = zoekProgramma(QStringLiteral("initdb"));
        m_pgCtl = zoekProgramma(QStringLiteral("pg_ctl"));
        if (initdb.isEmpty() || m_pgCtl.isEmpty())
            ZONDER_SERVER("PostgreSQL cannot start here: initdb or pg_ctl not found (Debian package postgresql)");
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            ZONDER_SERVER("The Qt PostgreSQL driver is missing (Debian package libqt6sql6-psql)");
        // As root, the cluster directory is handed to nobody, so initdb, running as nobody, can
        // create the data directory inside it.
        if (::geteuid() == 0) {
            const passwd* niemand = ::getpwnam("nobody");
            if (!niemand ||
                ::chown(QFile::encodeName(m_cluster.path()).constData(), niemand->pw_uid, niemand->pw_gid) != 0)
                ZONDER_SERVER("PostgreSQL cannot start here: no unprivileged user to run it");
        }
        m_data = m_cluster.path() + QStringLiteral("/data");
        m_poort = vrijePoort();
        // A zero port means no free port was found, and then nothing can listen.
        QVERIFY(m_poort > 0);

        QString uitvoer;
        // Trust authentication for the user taalpit means no password is needed; the C locale and
        // UTF8 give the same sorting and encoding on every machine, and --no-sync speeds up
        // initdb.
        if (!draai(initdb, {"-D", m_data, "-U", "taalpit", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"},
                   &uitvoer))
            ZONDER_SERVER(
                qPrintable(QStringLiteral("PostgreSQL cannot start here: initdb failed: ") + uitvoer.right(400)));
        // right(400) keeps the tail of pg_ctl's output, where its error usually stands, short
        // enough for a skip message.
        if (!startServer(&uitvoer))
            ZONDER_SERVER(
                qPrintable(QStringLiteral("PostgreSQL cannot start here: pg_ctl start failed: ") + uitvoer.right(400)));

        // What a school's pg_service.conf holds; no password anywhere.
        const QString service = m_cluster.path() + QStringLiteral("/pg_service.conf");
        QFile bestand(service);
        QVERIFY(bestand.open(QIODevice::WriteOnly));
        // Both names point at the same server, so kAndereService only tests which names are
        // accepted, not a second server.
        for (const QString& naam : {kService, kAndereService})
            bestand.write(QStringLiteral("[%1]\nhost=127.0.0.1\nport=%2\ndbname=postgres\nuser=taalpit\n")
                              .arg(naam)
                              .arg(m_poort)
                              .toUtf8());
        bestand.close();
        // libpq reads services from the file named by PGSERVICEFILE, so "service=<name>" in any
        // connection of this process resolves to this cluster.
        qputenv("PGSERVICEFILE", QFile::encodeName(service));
    }

    void cleanupTestCase() {
        // Stops the server only if it is running; a failed start has already left m_draait false.
        if (m_draait)
            stopServer();
    }

    // Runs before each case. It makes a fresh local store directory, restarts a server stopped by
    // an earlier case, and empties the server side.
    void init() {
        m_map = new QTemporaryDir;
        QVERIFY(m_map->isValid());
        if (!m_draait) {
            QString uitvoer;
            QVERIFY2(startServer(&uitvoer), qPrintable(uitvoer));
        }
        // Every case starts from an empty, well-made table (made by the first connection).
        opServer(QStringLiteral("SET client_min_messages = warning; DROP TABLE IF EXISTS antwoorden, taalpit_schema"));
        ResultatenServer server(kService);
        // Verifies that connecting creates the tables, so each case starts with the current layout
        // and one version row.
        QVERIFY2(server.verbind(), qPrintable(server.fout()));
    }

    void cleanup() {
        // Removes the settings a case wrote, so the next case does not read them.
        QFile::remove(conf());
        delete m_map;
        m_map = nullptr;
    }

    // The user's taalpit.conf, which the report reads.
    static QString conf() {
        // Under test mode this points into the test area, not the real configuration.
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
               QStringLiteral("/taalpit/taalpit.conf");
    }
    static bool schrijfConf(const QString& service) {
        // The old file is removed first so keys from an earlier case cannot remain next to the new
        // ones.
        QFile::remove(conf());
        QSettings instellingen(conf(), QSettings::IniFormat);
        instellingen.setValue(QStringLiteral("resultaten/database"), QStringLiteral("postgresql"));
        instellingen.setValue(QStringLiteral("resultaten/service"), service);
        // sync writes the file now and status reports whether writing failed, so a caller sees an
        // unwritable file at once.
        instellingen.sync();
        return instellingen.status() == QSettings::NoError;
    }

    void pendingAnswersReachTheServerExactlyOnce() {
        ResultatenOpslag lokaal(m_map->path());
        for (int i = 0; i < 5; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        QCOMPARE(lokaal.aantalTeVerzenden(), 5);

        ResultatenServer server(kService);
        // With a batch size of 2, five answers go in three transactions of 2, 2 and 1; the result
        // is the total sent.
        QCOMPARE(server.verzend(lokaal, 2), 5); // in transactions of two
        QCOMPARE(lokaal.aantalTeVerzenden(), 0);
        // Nothing is pending any more, so a second send transfers nothing and returns 0.
        QCOMPARE(server.verzend(lokaal), 0);
        QCOMPARE(server.antwoorden(), lokaal.antwoorden());

        // The tables are made once, with their version.
        ResultatenServer tweede(kService);
        // A second connection to existing tables must not add a second version row or change the
        // schema.
        QVERIFY(tweede.verbind());
        QCOMPARE(opServer(QStringLiteral("SELECT versie FROM taalpit_schema")).toInt(), ResultatenServer::schemaVersie);
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM taalpit_schema")).toInt(), 1);
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 5);
    }

    void aServerThatIsAwayLosesNothing() {
        ResultatenOpslag lokaal(m_map->path());
        ResultatenServer server(kService);
        for (int i = 0; i < 3; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        QCOMPARE(server.verzend(lokaal), 3);

        // From here on the server is down; the local store must still save at once.
        QVERIFY(stopServer());
        QElapsedTimer klok;
        klok.start();
        for (int i = 3; i < 7; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        // Saving takes under a second, so saving locally never waits on the server.
        QVERIFY(klok.elapsed() < 1000);
        klok.restart();
        // -1 marks a failed send; the elapsed-time check bounds how long a missing server may keep
        // the caller waiting.
        QCOMPARE(server.verzend(lokaal), -1);
        QVERIFY2(klok.elapsed() < 8000, qPrintable(QString::number(klok.elapsed())));
        QVERIFY(!server.fout().isEmpty());
        // The four answers saved during the outage stay pending.
        QCOMPARE(lokaal.aantalTeVerzenden(), 4);

        QString uitvoer;
        QVERIFY2(startServer(&uitvoer), qPrintable(uitvoer));
        QCOMPARE(server.verzend(lokaal), 4);
        QCOMPARE(lokaal.aantalTeVerzenden(), 0);
        QCOMPARE(ids(server.antwoorden()), ids(lokaal.antwoorden()));
        // Seven distinct ids: three from before the outage and four after it, none doubled.
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(DISTINCT id) FROM antwoorden")).toInt(), 7);
    }

    void aFlushCutOffBeforeTheLocalMarkDuplicatesNothing() {
        ResultatenOpslag lokaal(m_map->path());
        ResultatenServer server(kService);
        for (int i = 0; i < 5; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        QCOMPARE(server.verzend(lokaal), 5);
        // As if the PC went off after the server's commit, before the rows were marked sent.
        {
            // Opens the local SQLite file directly under a connection name of its own and clears
            // every sent mark, as if the marks had never been written after the server's commit.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst-lokaal"));
            db.setDatabaseName(lokaal.pad());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("UPDATE antwoorden SET verzonden = 0")));
            db.close();
        }
        // Removed after the inner block has destroyed the database handle, as Qt requires.
        QSqlDatabase::removeDatabase(QStringLiteral("tst-lokaal"));
        QCOMPARE(lokaal.aantalTeVerzenden(), 5);
        // All five go again, yet the server still holds five rows: an answer already on the server
        // is not stored twice.
        QCOMPARE(server.verzend(lokaal), 5);
        QCOMPARE(lokaal.aantalTeVerzenden(), 0);
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 5);
        QCOMPARE(server.antwoorden(), lokaal.antwoorden());
    }

    void theServerAnswersTheSameQuestionsAsTheLocalStore() {
        ResultatenOpslag lokaal(m_map->path());
        // Mix-ups, lines wrong and right again, two levels and practice answers.
        for (int i = 0; i < 60; ++i) {
            Antwoord a = antwoord(i);
            a.naam = i % 3 ? QStringLiteral("Sanne") : QStringLiteral("Daan");
            a.regel = 1 + (i * 7) % 11;
            // Every fourth answer picks another digit. Example: i=4 has gevraagd 4 and gekozen
            // (4+1+1)%10 = 6, so it counts as wrong.
            a.gekozen = i % 4 == 0 ? (a.gevraagd + 1 + i % 3) % 10 : a.gevraagd;
            a.goed = a.gekozen == a.gevraagd;
            QVERIFY(lokaal.bewaar(a));
        }
        ResultatenServer server(kService);
        QCOMPARE(server.verzend(lokaal), 60);
        // The time of answer 30, used as the cut-off for the queries limited in time.
        const QDateTime helft = antwoord(30).tijd;
        QCOMPARE(server.overzicht(), lokaal.overzicht());
        QCOMPARE(server.overzicht(helft), lokaal.overzicht(helft));
        QCOMPARE(server.antwoorden(helft), lokaal.antwoorden(helft));
        for (const QString naam : {QStringLiteral("Sanne"), QStringLiteral("Daan")}) {
            QCOMPARE(server.perSoort(naam), lokaal.perSoort(naam));
            QCOMPARE(server.perSoort(naam, helft), lokaal.perSoort(naam, helft));
            QCOMPARE(server.verwisselingen(naam), lokaal.verwisselingen(naam));
            for (int niveau : {0, 1, 2})
                QCOMPARE(server.foutRegels(naam, niveau), lokaal.foutRegels(naam, niveau));
        }
        // These two checks make sure the comparisons above were not between two empty results.
        QVERIFY(!lokaal.foutRegels(QStringLiteral("Sanne"), 0).isEmpty());
        QVERIFY(!lokaal.verwisselingen(QStringLiteral("Daan")).isEmpty());
    }

    void theTeacherSeesTheWholeClassFromTheServer() {
        // Two PCs, each with its own local store, send to the school server.
        QTemporaryDir tweedePc;
        // Two stores in two directories stand for two PCs that send to the same server.
        ResultatenOpslag eerste(m_map->path());
        ResultatenOpslag tweede(tweedePc.path());
        Antwoord a = antwoord(0);
        a.naam = QStringLiteral("Sanne");
        QVERIFY(eerste.bewaar(a));
        Antwoord b = antwoord(1);
        b.naam = QStringLiteral("Daan");
        QVERIFY(tweede.bewaar(b));
        ResultatenServer server(kService);
        QCOMPARE(server.verzend(eerste), 1);
        QCOMPARE(server.verzend(tweede), 1);

        // The report reads the server that the user's taalpit.conf names.
        const QString conf = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                             QStringLiteral("/taalpit/taalpit.conf");
        QVERIFY(QDir().mkpath(QFileInfo(conf).absolutePath()));
        QFile f(conf);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written by hand here, with the same keys that schrijfConf sets, so the report reads the
        // server named in the file.
        f.write(QStringLiteral("[resultaten]\ndatabase=postgresql\nservice=%1\n").arg(kService).toUtf8());
        f.close();
        QString tekst, foutTekst;
        QTextStream uit(&tekst), fout(&foutTekst);
        const int uitkomst =
            ResultatenTabel::opdracht({QStringLiteral("--antwoorden"), QStringLiteral("--csv")}, uit, fout);
        // Removed before the checks, so a failing check does not leave the file behind.
        QFile::remove(conf);
        QCOMPARE(uitkomst, 0);
        QVERIFY2(tekst.contains(a.id) && tekst.contains(b.id), qPrintable(tekst + foutTekst));
        // Exactly three CRLF line ends for the two answers sent.
        QCOMPARE(tekst.count(QStringLiteral("\r\n")), 3);

        // The window reads the server on a thread of its own; the rows follow.
        DialogenDubbel dialogen;
        frmLeerkracht overzicht(server, dialogen);
        // QTRY waits because the window fills its table from another thread; the rows are expected
        // in name order.
        QTRY_COMPARE(overzicht.tblOverzicht->rowCount(), 2);
        QCOMPARE(overzicht.tblOverzicht->item(0, 0)->text(), QStringLiteral("Daan"));
        QCOMPARE(overzicht.tblOverzicht->item(1, 0)->text(), QStringLiteral("Sanne"));
    }

    void theSenderSendsOffThePupilsThread() {
        ResultatenOpslag lokaal(m_map->path());
        // With a 60-second interval, only the flush at start and the verzendNu calls can send
        // during this case.
        ResultatenVerzender verzender(m_map->path(), ResultatenOpslag::Toegang::Prive, kService, 60000);
        QSignalSpy verzonden(&verzender, &ResultatenVerzender::verzonden);
        // The first flush on start has run once at least one signal has arrived.
        QTRY_VERIFY(verzonden.count() >= 1); // the first flush, on start
        for (int i = 0; i < 3; ++i) {
            QVERIFY(lokaal.bewaar(antwoord(i)));
            verzender.verzendNu();
        }
        // QTRY waits because the sending happens off this thread.
        QTRY_COMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 3);
        QTRY_COMPARE(lokaal.aantalTeVerzenden(), 0);
        // The first argument of each signal is non-negative, so no flush failed.
        for (const QList<QVariant>& s : verzonden)
            QVERIFY(s.at(0).toInt() >= 0);
    }

    void aPupilIsForgottenOnTheServerAndInEveryLocalStore() {
        QTemporaryDir klasMap;
        ResultatenOpslag lokaal(m_map->path());
        // A second store with class access in a directory of its own, which the settings below
        // name as the class directory.
        ResultatenOpslag klas(klasMap.path(), ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
        for (int i = 0; i < 8; ++i) {
            Antwoord a = antwoord(i);
            a.zin = QStringLiteral("Zin %1 van %2.").arg(i).arg(a.naam);
            a.focus = {1, 5};
            // Answers 0 to 3 go to the private store and 4 to 7 to the class store, so the
            // odd-index name has two answers in each store and four on the server.
            QVERIFY((i < 4 ? lokaal : klas).bewaar(a));
        }
        ResultatenServer server(kService);
        QCOMPARE(server.verzend(lokaal), 4);
        QCOMPARE(server.verzend(klas), 4);
        // The sentence and the focus reach the server as they were kept.
        QCOMPARE(server.antwoorden().first().zin, QStringLiteral("Zin 0 van Sanne."));
        QCOMPARE(server.antwoorden().first().focus, (QList<int>{1, 5}));

        KlasInstellingen instellingen;
        instellingen.map = klasMap.path();
        instellingen.database = KlasInstellingen::Database::Postgresql;
        instellingen.service = kService;
        // Another spelling of her name finds her everywhere.
        const auto plaatsen = Vergeten::vergeet(QStringLiteral(" zoË; \"DE\" vries"), instellingen, m_map->path());
        // Three places, as the loop below checks by name: the server, the private store and the
        // class store.
        QCOMPARE(plaatsen.size(), 3);
        for (const auto& p : plaatsen) {
            QVERIFY2(p.gelukt, qPrintable(p.naam + u' ' + p.fout));
            // Four removed where the place name contains "schoolserver", and two in each local
            // store, matching how the answers were spread.
            QCOMPARE(p.aantal, p.naam.contains(QStringLiteral("schoolserver")) ? 4 : 2);
        }
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 4);
        QVERIFY(server.antwoordenVan(QStringLiteral("Zoë; \"de\" Vries")).isEmpty());
        // A lowercase spelling finds the other pupil's four answers.
        QCOMPARE(server.antwoordenVan(QStringLiteral("sanne")).size(), 4);
        QVERIFY(lokaal.antwoordenVan(QStringLiteral("Zoë; \"de\" Vries")).isEmpty());
        QVERIFY(klas.antwoordenVan(QStringLiteral("Zoë; \"de\" Vries")).isEmpty());

        // Older than the keeping time: gone from the server too.
        QCOMPARE(server.wisOuderDan(antwoord(3).tijd), 2);
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 2);
    }

    void aServerTableOfTheFirstLayoutGetsSentencesAndFocus() {
        // Rebuilds the table without the sentence and focus columns and sets the version back to
        // 1, as a server made by an earlier schema would have it.
        opServer(QStringLiteral("DROP TABLE antwoorden"));
        opServer(
            QStringLiteral("CREATE TABLE antwoorden (id UUID PRIMARY KEY, volgnr BIGSERIAL NOT NULL,"
                           " tijd BIGINT NOT NULL, naam TEXT NOT NULL, niveau INTEGER NOT NULL, bank TEXT NOT NULL,"
                           " regel INTEGER NOT NULL, woord TEXT NOT NULL, gevraagd INTEGER NOT NULL,"
                           " gekozen INTEGER NOT NULL, goed BOOLEAN NOT NULL, oefenen BOOLEAN NOT NULL,"
                           " ontvangen TIMESTAMPTZ NOT NULL DEFAULT now())"));
        opServer(
            QStringLiteral("INSERT INTO antwoorden (id, tijd, naam, niveau, bank, regel, woord, gevraagd, gekozen,"
                           " goed, oefenen) VALUES ('6f1c2a0e-8a51-4c1e-9a63-0d2f5b7e1c01', 1709630102250, 'Sanne',"
                           " 1, 'zinnen1.txt', 12, 'fiets', 0, 0, true, false) RETURNING 1"));
        // RETURNING 1 gives the statement a row for opServer to read.
        opServer(QStringLiteral("UPDATE taalpit_schema SET versie = 1 RETURNING 1"));
        ResultatenServer server(kService);
        // Connecting to this older layout must bring the version up to schemaVersie and keep the
        // existing row.
        QVERIFY2(server.verbind(), qPrintable(server.fout()));
        QCOMPARE(opServer(QStringLiteral("SELECT versie FROM taalpit_schema")).toInt(), ResultatenServer::schemaVersie);
        const QList<Antwoord> rijen = server.antwoorden();
        QCOMPARE(rijen.size(), 1);
        QCOMPARE(rijen.at(0).woord, QStringLiteral("fiets"));
        // The row from the older layout comes back with an empty sentence and focus.
        QVERIFY(rijen.at(0).zin.isEmpty());
        QVERIFY(rijen.at(0).focus.isEmpty());
    }

    void aPupilsWindowOpensWithWhatTheServerHolds() {
        ResultatenOpslag lokaal(m_map->path());
        // Twelve answers under one name, with every third one a mix-up. Example: i=3 has gevraagd
        // 3 and gekozen 4.
        for (int i = 0; i < 12; ++i) {
            Antwoord a = antwoord(i);
            a.naam = QStringLiteral("Sanne");
            a.gekozen = i % 3 == 0 ? (a.gevraagd + 1) % 10 : a.gevraagd; // some mix-ups
            a.goed = a.gekozen == a.gevraagd;
            QVERIFY(lokaal.bewaar(a));
        }
        {
            // The server object ends in this block, so the window below reads through its own
            // reader.
            ResultatenServer server(kService);
            QCOMPARE(server.verzend(lokaal), 12);
        }
        // What the window shows of the same answers read from the local store.
        const auto lees = [](frmResultaten* r) {
            QStringList uit;
            for (int soort = 0; soort < 10; ++soort)
                uit << r->picGrafiek->tekst(soort, false);
            for (QLabel* l : r->lblVerwisseling)
                uit << (l->isHidden() ? QString() : l->text());
            return uit;
        };
        // The reference window is built from the local store with the same name, and the practice
        // button is hidden.
        frmResultaten verwacht(lokaal, QStringLiteral("Sanne"), QDateTime(), 0);
        verwacht.toonOefenKnop(false);
        // Makes sure the reference shows confusions, so the comparison below is not between two
        // empty lists.
        QVERIFY(!verwacht.verwisselingen().isEmpty());

        ResultatenLezer lezer(kService, kKort);
        DialogenDubbel dialogen;
        frmLeerkracht overzicht(lezer, dialogen);
        QTRY_COMPARE(overzicht.tblOverzicht->rowCount(), 1);
        QStringList gezien;
        QTimer kijk;
        kijk.setInterval(20);
        // The student's window opens modally; this timer keeps running in the modal event loop,
        // reads the window, then closes it, so toonLeerling can return.
        connect(&kijk, &QTimer::timeout, this, [&] {
            if (auto* r = qobject_cast<frmResultaten*>(QApplication::activeModalWidget())) {
                gezien = lees(r);
                r->done(QDialog::Rejected);
            }
        });
        kijk.start();
        overzicht.toonLeerling(QStringLiteral("Sanne"));
        QTRY_VERIFY(!gezien.isEmpty());
        QCOMPARE(gezien, lees(&verwacht));
    }

    void aServiceNameThatCarriesOtherSettingsIsRefused_data() {
        QTest::addColumn<QString>("service");
        QTest::addColumn<bool>("geldig");
        // Each refused row appends more connection settings to a valid name; only the last row is
        // valid.
        QTest::newRow("a password") << kService + QStringLiteral(" password=geheim41") << false;
        QTest::newRow("another host") << kService + QStringLiteral(" host=127.0.0.1") << false;
        QTest::newRow("a semicolon, which Qt makes a blank") << kService + QStringLiteral(";host=127.0.0.1") << false;
        QTest::newRow("quotes") << kService + QStringLiteral("' host='127.0.0.1") << false;
        QTest::newRow("a line break") << kService + QStringLiteral("\nhost=127.0.0.1") << false;
        // A single trailing blank is refused as well.
        QTest::newRow("a trailing blank") << kService + u' ' << false;
        QTest::newRow("letters, digits, _ - .") << kAndereService << true;
    }
    void aServiceNameThatCarriesOtherSettingsIsRefused() {
        QFETCH(QString, service);
        QFETCH(bool, geldig);
        QCOMPARE(ResultatenServer::isGeldigeService(service), geldig);
        ResultatenServer server(service);
        QCOMPARE(server.verbind(), geldig);
        if (geldig)
            return;
        QCOMPARE(server.storing(), ResultatenServer::Storing::OngeldigeService);
        // The value may hold a password: it is in no message.
        for (const QString& tekst : {server.fout(), server.melding(), server.waar()})
            QVERIFY2(!tekst.contains(QStringLiteral("geheim41")) && !tekst.contains(QStringLiteral("host=")),
                     qPrintable(tekst));
        QVERIFY(server.melding().contains(QStringLiteral("ongeldig")));

        // The report refuses it too, in Dutch, and prints nothing (taalpit.conf trims blanks).
        QVERIFY(schrijfConf(service));
        // Reading taalpit.conf trims blanks, so the trailing-blank row stores a different name;
        // that row stops here and skips the report part.
        if (KlasInstellingen::lees().serverService() != service)
            return;
        QString tekst, foutTekst;
        QTextStream uit(&tekst), fout(&foutTekst);
        // The report reads nothing, writes nothing to its output, and ends with NietGelezen.
        QCOMPARE(ResultatenTabel::opdracht({}, uit, fout), int(ResultatenTabel::NietGelezen));
        QVERIFY(tekst.isEmpty());
        QVERIFY2(foutTekst.contains(QStringLiteral("ongeldig")) && !foutTekst.contains(QStringLiteral("geheim41")),
                 qPrintable(foutTekst));
    }

    void everySettingReachesLibpqQuoted() {
        // The libpq quoting rule: the value is wrapped in single quotes, and a quote or backslash
        // inside it gets a backslash, so a'b\c becomes 'a\'b\\c'.
        const QString opties = ResultatenServer::verbindOpties(QStringLiteral("a'b\\c"), kKort);
        QVERIFY2(opties.startsWith(QStringLiteral("service='a\\'b\\\\c';")), qPrintable(opties));
        QVERIFY2(opties.contains(QStringLiteral("connect_timeout='2'")), qPrintable(opties));
        // statement_timeout comes from kKort's 1000 ms and reaches the server through the options
        // setting.
        QVERIFY2(opties.contains(QStringLiteral("options='-c statement_timeout=1000 ")), qPrintable(opties));
        QVERIFY2(opties.contains(QStringLiteral("keepalives='1'")), qPrintable(opties));
    }

    void aStatementThatWaitsTooLongIsEndedByTheServer() {
        ResultatenOpslag lokaal(m_map->path());
        QVERIFY(lokaal.bewaar(antwoord(0)));
        // The watcher waits long after the statement timeout here: the server must end it.
        ResultatenServer server(kService, {2, 1000, 4000});
        QCOMPARE(server.verzend(lokaal), 1);
        // Another connection holds the table; the server ends the read after its statement
        // timeout, before the watcher would.
        const QString naam = QStringLiteral("tst-slot");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
            db.setConnectOptions(QStringLiteral("service=") + kService);
            QVERIFY(db.open());
            // The lock is held in an open transaction until the rollback below, so every read of
            // the table waits on it.
            QVERIFY(db.transaction());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("LOCK TABLE antwoorden IN ACCESS EXCLUSIVE MODE")));
            QElapsedTimer klok;
            klok.start();
            QVERIFY(server.overzicht().isEmpty());
            const qint64 duur = klok.elapsed();
            // At least about the statement timeout and less than the watcher time, so the server,
            // not the watcher, ended the read.
            QVERIFY2(duur >= 900 && duur < 4000, qPrintable(QString::number(duur)));
            QCOMPARE(server.storing(), ResultatenServer::Storing::Mislukt);
            QVERIFY(!server.leesMelding().isEmpty());
            // Rolling back releases the lock; the read after it must succeed, and the read message
            // must be cleared.
            db.rollback();
            db.close();
        }
        QSqlDatabase::removeDatabase(naam);
        QCOMPARE(server.overzicht().size(), 1);
        QVERIFY(server.leesMelding().isEmpty());
    }

    void aFrozenServerNeverHoldsTheProgramAtExit() {
        ResultatenOpslag lokaal(m_map->path());
        // Created on the heap, so it can be deleted at a measured moment while the server is still
        // frozen.
        auto* verzender = new ResultatenVerzender(m_map->path(), ResultatenOpslag::Toegang::Prive, kService, 60000);
        QSignalSpy verzonden(verzender, &ResultatenVerzender::verzonden);
        QTRY_VERIFY(verzonden.count() >= 1); // connected
        QVERIFY(verzonden.first().at(0).toInt() >= 0);
        qint64 duur = 0;
        {
            Bevriezing bevroren(m_data);
            QVERIFY(bevroren.isBevroren());
            for (int i = 0; i < 3; ++i)
                QVERIFY(lokaal.bewaar(antwoord(i)));
            verzender->verzendNu();
            // Gives the flush time to start and hang on the frozen server before the sender is
            // deleted.
            QTest::qWait(300); // the flush now waits on the frozen server
            QElapsedTimer klok;
            klok.start();
            delete verzender; // as the program does when it ends
            // The freeze ends when this block closes, after the time has been measured, so the
            // sender was deleted against a server that did not answer.
            duur = klok.elapsed();
        }
        qInfo() << "sender ended in" << duur << "ms with the server frozen";
        QVERIFY2(duur < 2000, qPrintable(QString::number(duur)));
        // Nothing lost: the answers stay pending and go with the next run.
        QCOMPARE(lokaal.aantalTeVerzenden(), 3);
        ResultatenServer server(kService);
        QCOMPARE(server.verzend(lokaal), 3);
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 3);
    }

    void theOverviewStaysResponsiveWhileTheServerIsFrozen() {
        ResultatenOpslag lokaal(m_map->path());
        for (int i = 0; i < 2; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        {
            ResultatenServer server(kService);
            QCOMPARE(server.verzend(lokaal), 2);
        }
        // A reader with short times, so a frozen server is reported within seconds.
        ResultatenLezer lezer(kService, kKort);
        DialogenDubbel dialogen;
        frmLeerkracht overzicht(lezer, dialogen);
        overzicht.show();
        QTRY_COMPARE(overzicht.tblOverzicht->rowCount(), 2);

        // The window's event loop keeps turning: the longest pause between two ticks.
        QElapsedTimer tik;
        qint64 langstePauze = 0;
        QTimer klok;
        klok.setInterval(20);
        // Each tick records the gap since the previous one; a blocked event loop shows up as a
        // long gap.
        connect(&klok, &QTimer::timeout, this, [&] { langstePauze = std::max(langstePauze, tik.restart()); });
        {
            Bevriezing bevroren(m_data);
            tik.start();
            klok.start();
            QElapsedTimer vraag;
            vraag.start();
            // Changing the period starts a new read; the call must return at once, with the window
            // saying it is fetching.
            overzicht.cboPeriode->setCurrentIndex(0); // another period: read again
            QVERIFY2(vraag.elapsed() < 500, qPrintable(QString::number(vraag.elapsed())));
            QVERIFY(overzicht.lblMelding->text().contains(QStringLiteral("opgehaald")));
            QTRY_VERIFY_WITH_TIMEOUT(overzicht.lblMelding->text().contains(QStringLiteral("antwoordt niet")), 8000);
            qInfo() << "the overview said the server does not answer after" << vraag.elapsed() << "ms";
            // Her own window is not opened from nothing either.
            overzicht.toonLeerling(QStringLiteral("Sanne"));
            QVERIFY(overzicht.lblMelding->text().contains(QStringLiteral("opgehaald")));
            QTRY_VERIFY_WITH_TIMEOUT(overzicht.lblMelding->text().contains(QStringLiteral("antwoordt niet")), 8000);
            klok.stop();
        }
        qInfo() << "longest pause of the window's event loop:" << langstePauze << "ms";
        QVERIFY2(langstePauze < 500, qPrintable(QString::number(langstePauze)));
        // After the failed read the table is empty; the thawed server's rows come back only with
        // the next read.
        QCOMPARE(overzicht.tblOverzicht->rowCount(), 0);
        // Thawed, the same window reads again.
        overzicht.cboPeriode->setCurrentIndex(2);
        QTRY_COMPARE(overzicht.tblOverzicht->rowCount(), 2);
    }

    void theTeachersActionsNeverWaitOnAFrozenServer() {
        ResultatenOpslag lokaal(m_map->path());
        for (int i = 0; i < 6; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        {
            ResultatenServer server(kService);
            QCOMPARE(server.verzend(lokaal), 6);
        }
        // The odd-index name; answers 1, 3 and 5 of the six carry it, so forgetting removes three
        // and leaves three.
        const QString zoe = antwoord(1).naam;
        KlasInstellingen klas;
        klas.database = KlasInstellingen::Database::Postgresql;
        klas.service = kService;
        ResultatenLezer lezer(kService, kKort);
        DialogenDubbel dialogen;
        frmLeerkracht overzicht(lezer, dialogen);
        // With a PostgreSQL setting naming kService, forgetting also removes the answers from the
        // server.
        overzicht.zetInstellingen(klas); // forgetting reaches the server
        overzicht.show();
        QTRY_COMPARE(overzicht.tblOverzicht->rowCount(), 2);
        const QString pdf = m_map->path() + QStringLiteral("/sanne.pdf");

        // The window's event loop keeps turning: the longest pause between two ticks.
        QElapsedTimer tik;
        qint64 langstePauze = 0;
        QTimer klok;
        klok.setInterval(50);
        connect(&klok, &QTimer::timeout, this, [&] { langstePauze = std::max(langstePauze, tik.restart()); });
        QElapsedTimer vraag;
        {
            Bevriezing bevroren(m_data);
            QVERIFY(bevroren.isBevroren());
            tik.start();
            klok.start();
            vraag.start();
            // Forget Zoë; then Sanne's panel and report. Zoë's panel, asked first, is an answer
            // for an earlier choice by the time it comes.
            overzicht.selecteer(zoe);
            // Answers the confirmation question with yes, so vergeetLeerling goes on to remove.
            dialogen.jaNeeAntwoorden = {Dialogen::Antwoord::Ja};
            overzicht.vergeetLeerling();
            // The forget button stays off while forgetting runs.
            QVERIFY(!overzicht.cmdVergeet->isEnabled());
            overzicht.selecteer(QStringLiteral("Sanne"));
            QVERIFY(overzicht.pnlLeerling->lblLeerling->text().contains(QStringLiteral("Bezig met lezen")));
            // rapportPdf returns at once while the report waits on the server; the file must not
            // exist until the thaw.
            QVERIFY(overzicht.rapportPdf(pdf));
            QVERIFY(overzicht.lblMelding->text().contains(QStringLiteral("Bezig met lezen")));
            QVERIFY(!overzicht.cmdRapport->isEnabled());
            QVERIFY2(vraag.elapsed() < 500, qPrintable(QString::number(vraag.elapsed())));
            QTest::qWait(1000);
            // Nothing has come from the frozen server.
            QVERIFY(overzicht.pnlLeerling->naam().isEmpty());
            QVERIFY(!QFile::exists(pdf));
        }
        // Thawed, every answer arrives.
        QTRY_COMPARE_WITH_TIMEOUT(overzicht.pnlLeerling->naam(), QStringLiteral("Sanne"), 8000);
        QVERIFY(overzicht.pnlLeerling->lblLeerling->text().contains(QStringLiteral("Sanne")));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(pdf), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(overzicht.cmdRapport->isEnabled(), 8000);
        QTRY_VERIFY_WITH_TIMEOUT(overzicht.cmdVergeet->isEnabled(), 8000);
        qInfo() << "panel, report and forgetting done" << vraag.elapsed() << "ms after they were asked";
        // The last dialog reports three answers removed on the server under this service.
        QVERIFY2(dialogen.getoond.last().tekst.contains(
                     QStringLiteral("schoolserver (service %1): 3 antwoorden gewist").arg(kService)),
                 qPrintable(dialogen.getoond.last().tekst));
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 3);
        // One pupil is left in the table after the odd-index pupil was forgotten.
        QTRY_COMPARE(overzicht.tblOverzicht->rowCount(), 1);
        klok.stop();
        qInfo() << "longest pause of the window's event loop:" << langstePauze << "ms";
        QVERIFY2(langstePauze < 500, qPrintable(QString::number(langstePauze)));
    }

    void forgettingOnAFrozenServerSaysSoAndNeverHoldsTheWindowsEnd() {
        ResultatenOpslag lokaal(m_map->path());
        for (int i = 0; i < 4; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        {
            ResultatenServer server(kService);
            QCOMPARE(server.verzend(lokaal), 4);
        }
        KlasInstellingen klas;
        klas.database = KlasInstellingen::Database::Postgresql;
        klas.service = kService;
        // The window gets a ResultatenServer with short times as its source, not a
        // ResultatenLezer.
        ResultatenServer bron(kService, kKort);
        DialogenDubbel dialogen;
        // On the heap, so the window can be deleted at a measured moment while the server is
        // frozen.
        auto* overzicht = new frmLeerkracht(bron, dialogen); // with a reader of its own
        overzicht->zetInstellingen(klas);
        QTRY_COMPARE(overzicht->tblOverzicht->rowCount(), 2);
        overzicht->selecteer(QStringLiteral("Sanne"));
        QTRY_COMPARE(overzicht->pnlLeerling->naam(), QStringLiteral("Sanne"));

        QElapsedTimer tik;
        qint64 langstePauze = 0;
        QTimer klok;
        klok.setInterval(50);
        connect(&klok, &QTimer::timeout, this, [&] { langstePauze = std::max(langstePauze, tik.restart()); });
        qint64 einde = 0;
        {
            Bevriezing bevroren(m_data);
            tik.start();
            klok.start();
            const qsizetype getoond = dialogen.getoond.size();
            overzicht->vergeetLeerling();
            QCOMPARE(overzicht->lblMelding->text(), QStringLiteral("Bezig met wissen…"));
            // The server does not answer within its time: the window says so, and keeps the answers.
            QTRY_COMPARE_WITH_TIMEOUT(dialogen.getoond.size(), getoond + 2, 10000);
            const QString verslag = dialogen.getoond.last().tekst;
            QVERIFY2(verslag.contains(QStringLiteral("NIET gelukt, want de server antwoordt niet")),
                     qPrintable(verslag));
            QVERIFY2(overzicht->lblMelding->text().startsWith(QStringLiteral("Niet alle antwoorden van Sanne")),
                     qPrintable(overzicht->lblMelding->text()));
            // After the failure the pupil can be forgotten again, unless the selection was
            // cleared.
            QVERIFY(overzicht->cmdVergeet->isEnabled() || overzicht->geselecteerd().isEmpty());
            klok.stop();

            // Closed while it forgets again: the window's end waits about a second at most.
            overzicht->selecteer(QStringLiteral("Sanne"));
            overzicht->vergeetLeerling();
            // Gives the second forget time to start waiting on the frozen server before the window
            // is deleted.
            QTest::qWait(200);
            QElapsedTimer weg;
            weg.start();
            delete overzicht;
            einde = weg.elapsed();
        }
        qInfo() << "longest pause of the window's event loop:" << langstePauze << "ms; closed in" << einde << "ms";
        QVERIFY2(langstePauze < 500, qPrintable(QString::number(langstePauze)));
        // Deleting the window while it forgets must end within two seconds.
        QVERIFY2(einde < 2000, qPrintable(QString::number(einde)));
        // Both failed forgets kept the even-index name's answers 0 and 2 on the server.
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden WHERE naam = 'Sanne'")).toInt(), 2);
    }

    void aTableDroppedByHandIsMadeAgain_data() {
        QTest::addColumn<QString>("weg");
        // Each row removes a different part of the schema by hand between two sends on one
        // connection.
        QTest::newRow("the answers") << QStringLiteral("DROP TABLE antwoorden");
        QTest::newRow("the version") << QStringLiteral("DROP TABLE taalpit_schema");
        QTest::newRow("both") << QStringLiteral("DROP TABLE antwoorden, taalpit_schema");
        QTest::newRow("an index") << QStringLiteral("DROP INDEX antwoorden_naam");
    }
    void aTableDroppedByHandIsMadeAgain() {
        QFETCH(QString, weg);
        ResultatenOpslag lokaal(m_map->path());
        ResultatenServer server(kService);
        for (int i = 0; i < 2; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        QCOMPARE(server.verzend(lokaal), 2);
        opServer(weg);
        for (int i = 2; i < 5; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        // The same connection finds the table gone and makes it again.
        QCOMPARE(server.verzend(lokaal), 3);
        QCOMPARE(lokaal.aantalTeVerzenden(), 0);
        ResultatenServer nieuw(kService);
        QVERIFY(nieuw.verbind());
        // Both tables and both indexes must exist again, whichever part was removed.
        for (const char* deel : {"antwoorden", "antwoorden_naam", "antwoorden_tijd", "taalpit_schema"})
            QVERIFY2(opServer(QStringLiteral("SELECT to_regclass('%1') IS NOT NULL").arg(QLatin1String(deel))).toBool(),
                     deel);
        QCOMPARE(opServer(QStringLiteral("SELECT versie FROM taalpit_schema")).toInt(), ResultatenServer::schemaVersie);
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM taalpit_schema")).toInt(), 1);
        // At least three: when the answers table was dropped only the three new answers remain,
        // otherwise the two earlier answers are there as well.
        QVERIFY(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt() >= 3);
    }

    void theReportFailsInDutchWhenItCannotRead_data() {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("stoppen");
        QTest::addColumn<QStringList>("argumenten");
        QTest::addColumn<int>("uitkomst");
        QTest::addColumn<QString>("melding");
        // With the server stopped the report must say, in Dutch, that the server cannot be
        // reached; init restarts the server for the next case.
        QTest::newRow("the server is down")
            << QString() << true << QStringList{} << int(ResultatenTabel::NietGelezen) << QStringLiteral("bereikbaar");
        // A table with the right name but other columns must be refused with a message about the
        // tables on the school server.
        QTest::newRow("a table of another layout")
            << QStringLiteral("DROP TABLE antwoorden; CREATE TABLE antwoorden (x INTEGER)") << false << QStringList{}
            << int(ResultatenTabel::NietGelezen) << QStringLiteral("De tabellen op de schoolserver");
        // A table dropped by hand is made again when the report connects; it is empty, so the
        // report finds no results.
        QTest::newRow("a table dropped by hand is made again, empty")
            << QStringLiteral("DROP TABLE antwoorden") << false << QStringList{"--antwoorden"}
            << int(ResultatenTabel::GeenResultaten) << QStringLiteral("Geen resultaten gevonden");
        // A date after every answer also gives GeenResultaten, and the message names that date.
        QTest::newRow("no answers since a future date")
            << QString() << false << QStringList{"--sinds", "2999-01-01"} << int(ResultatenTabel::GeenResultaten)
            << QStringLiteral("Geen resultaten gevonden sinds 2999-01-01");
    }
    void theReportFailsInDutchWhenItCannotRead() {
        QFETCH(QString, sql);
        QFETCH(bool, stoppen);
        QFETCH(QStringList, argumenten);
        QFETCH(int, uitkomst);
        QFETCH(QString, melding);
        ResultatenOpslag lokaal(m_map->path());
        QVERIFY(lokaal.bewaar(antwoord(0)));
        {
            ResultatenServer server(kService);
            // One answer reaches the server before the case changes or stops it.
            QCOMPARE(server.verzend(lokaal), 1);
        }
        if (!sql.isEmpty())
            opServer(sql);
        if (stoppen)
            QVERIFY(stopServer());
        QVERIFY(schrijfConf(kService));
        QString tekst, foutTekst;
        QTextStream uit(&tekst), fout(&foutTekst);
        QCOMPARE(ResultatenTabel::opdracht(argumenten, uit, fout), uitkomst);
        // Output is empty whatever the outcome; only the error stream carries the message.
        QVERIFY2(tekst.isEmpty(), qPrintable(tekst));
        QVERIFY2(foutTekst.contains(melding), qPrintable(foutTekst));
        // Dutch only: libpq's and the database's own words go to the log.
        for (const char* engels : {"could", "cannot", "connect", "server closed", "column", "does not exist", "error"})
            QVERIFY2(!foutTekst.contains(QLatin1String(engels), Qt::CaseInsensitive), qPrintable(foutTekst));
    }
};

// Runs every private slot as a test case in order, with init before and cleanup after each one.
QTEST_MAIN(TestResultatenServer)
#include "tst_resultatenserver.moc"
