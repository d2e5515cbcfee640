// The school server for real: the suite starts its own PostgreSQL with initdb and pg_ctl in a
// temporary folder on a free port, as an unprivileged user, and connects through a service file.
// It skips only when PostgreSQL cannot be started here.

#include "platform/Dialogen.h"
#include "results/ResultatenOpslag.h"
#include "results/ResultatenServer.h"
#include "results/ResultatenTabel.h"
#include "results/ResultatenVerzender.h"
#include "results/Vergeten.h"
#include "results/frmLeerkracht.h"
#include "support/DialogenDubbel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextStream>
#include <QUuid>
#include <QtTest>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

const QString kService = QStringLiteral("taalpit_test");

// A TCP port nobody listens on at this moment.
int vrijePoort() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in adres{};
    adres.sin_family = AF_INET;
    adres.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t lengte = sizeof adres;
    int poort = 0;
    if (::bind(s, reinterpret_cast<sockaddr*>(&adres), sizeof adres) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&adres), &lengte) == 0)
        poort = ntohs(adres.sin_port);
    ::close(s);
    return poort;
}

QString zoekProgramma(const QString& naam) {
    QString pad = QStandardPaths::findExecutable(naam);
    if (pad.isEmpty()) {
        const QStringList versies =
            QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        for (auto it = versies.crbegin(); it != versies.crend() && pad.isEmpty(); ++it)
            pad = QStandardPaths::findExecutable(naam, {QStringLiteral("/usr/lib/postgresql/%1/bin").arg(*it)});
    }
    return pad;
}

Antwoord antwoord(int i) {
    Antwoord a;
    a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    a.tijd = QDateTime(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC).addMSecs(1000LL * i + 7);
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

QStringList ids(const QList<Antwoord>& rijen) {
    QStringList uit;
    for (const Antwoord& a : rijen)
        uit << a.id;
    uit.sort();
    return uit;
}

} // namespace

class TestResultatenServer : public QObject {
    Q_OBJECT

    QTemporaryDir m_cluster;
    QString m_pgCtl;
    QString m_data;
    int m_poort = 0;
    bool m_draait = false;
    QTemporaryDir* m_map = nullptr;

    // Runs a PostgreSQL program; as root, as the user "nobody" (PostgreSQL refuses root).
    bool draai(const QString& programma, const QStringList& argumenten, QString* uitvoer) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (::geteuid() == 0)
            p.start(QStringLiteral("runuser"), QStringList{"-u", "nobody", "--", programma} + argumenten);
        else
            p.start(programma, argumenten);
        const bool klaar = p.waitForFinished(120000);
        *uitvoer = QString::fromLocal8Bit(p.readAll());
        return klaar && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    bool startServer(QString* uitvoer) {
        m_draait = draai(m_pgCtl,
                         {"-D", m_data, "-l", m_cluster.path() + "/server.log", "-w", "-t", "60", "-o",
                          QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off")
                              .arg(m_poort)
                              .arg(m_cluster.path()),
                          "start"},
                         uitvoer);
        return m_draait;
    }

    bool stopServer() {
        QString uitvoer;
        const bool ok = draai(m_pgCtl, {"-D", m_data, "-m", "fast", "-w", "stop"}, &uitvoer);
        if (ok)
            m_draait = false;
        return ok;
    }

    // A side view of the server's table, through a connection of the test's own.
    QVariant opServer(const QString& sql) {
        const QString naam = QStringLiteral("tst-server");
        QVariant uit;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), naam);
            db.setConnectOptions(QStringLiteral("service=") + kService);
            if (db.open()) {
                QSqlQuery q(db);
                if (q.exec(sql) && q.next())
                    uit = q.value(0);
                else if (q.lastError().isValid())
                    qWarning() << q.lastError().text();
            } else {
                qWarning() << db.lastError().text();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(naam);
        return uit;
    }

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_cluster.isValid());
        const QString initdb = zoekProgramma(QStringLiteral("initdb"));
        m_pgCtl = zoekProgramma(QStringLiteral("pg_ctl"));
        if (initdb.isEmpty() || m_pgCtl.isEmpty())
            QSKIP("PostgreSQL cannot start here: initdb or pg_ctl not found (Debian package postgresql)");
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            QSKIP("The Qt PostgreSQL driver is missing (Debian package libqt6sql6-psql)");
        if (::geteuid() == 0) {
            const passwd* niemand = ::getpwnam("nobody");
            if (!niemand ||
                ::chown(QFile::encodeName(m_cluster.path()).constData(), niemand->pw_uid, niemand->pw_gid) != 0)
                QSKIP("PostgreSQL cannot start here: no unprivileged user to run it");
        }
        m_data = m_cluster.path() + QStringLiteral("/data");
        m_poort = vrijePoort();
        QVERIFY(m_poort > 0);

        QString uitvoer;
        if (!draai(initdb, {"-D", m_data, "-U", "taalpit", "-A", "trust", "-E", "UTF8", "--locale=C", "--no-sync"},
                   &uitvoer))
            QSKIP(qPrintable(QStringLiteral("PostgreSQL cannot start here: initdb failed: ") + uitvoer.right(400)));
        if (!startServer(&uitvoer))
            QSKIP(
                qPrintable(QStringLiteral("PostgreSQL cannot start here: pg_ctl start failed: ") + uitvoer.right(400)));

        // What a school's pg_service.conf holds; no password anywhere.
        const QString service = m_cluster.path() + QStringLiteral("/pg_service.conf");
        QFile bestand(service);
        QVERIFY(bestand.open(QIODevice::WriteOnly));
        bestand.write(QStringLiteral("[%1]\nhost=127.0.0.1\nport=%2\ndbname=postgres\nuser=taalpit\n")
                          .arg(kService)
                          .arg(m_poort)
                          .toUtf8());
        bestand.close();
        qputenv("PGSERVICEFILE", QFile::encodeName(service));
    }

    void cleanupTestCase() {
        if (m_draait)
            stopServer();
    }

    void init() {
        m_map = new QTemporaryDir;
        QVERIFY(m_map->isValid());
        if (!m_draait) {
            QString uitvoer;
            QVERIFY2(startServer(&uitvoer), qPrintable(uitvoer));
        }
        // Every case starts from an empty table (made by the first connection).
        ResultatenServer server(kService);
        QVERIFY2(server.verbind(), qPrintable(server.fout()));
        opServer(QStringLiteral("TRUNCATE antwoorden"));
    }

    void cleanup() {
        delete m_map;
        m_map = nullptr;
    }

    void pendingAnswersReachTheServerExactlyOnce() {
        ResultatenOpslag lokaal(m_map->path());
        for (int i = 0; i < 5; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        QCOMPARE(lokaal.aantalTeVerzenden(), 5);

        ResultatenServer server(kService);
        QCOMPARE(server.verzend(lokaal, 2), 5); // in transactions of two
        QCOMPARE(lokaal.aantalTeVerzenden(), 0);
        QCOMPARE(server.verzend(lokaal), 0);
        QCOMPARE(server.antwoorden(), lokaal.antwoorden());

        // The tables are made once, with their version.
        ResultatenServer tweede(kService);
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

        QVERIFY(stopServer());
        QElapsedTimer klok;
        klok.start();
        for (int i = 3; i < 7; ++i)
            QVERIFY(lokaal.bewaar(antwoord(i)));
        QVERIFY(klok.elapsed() < 1000);
        klok.restart();
        QCOMPARE(server.verzend(lokaal), -1);
        QVERIFY2(klok.elapsed() < 8000, qPrintable(QString::number(klok.elapsed())));
        QVERIFY(!server.fout().isEmpty());
        QCOMPARE(lokaal.aantalTeVerzenden(), 4);

        QString uitvoer;
        QVERIFY2(startServer(&uitvoer), qPrintable(uitvoer));
        QCOMPARE(server.verzend(lokaal), 4);
        QCOMPARE(lokaal.aantalTeVerzenden(), 0);
        QCOMPARE(ids(server.antwoorden()), ids(lokaal.antwoorden()));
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
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("tst-lokaal"));
            db.setDatabaseName(lokaal.pad());
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("UPDATE antwoorden SET verzonden = 0")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("tst-lokaal"));
        QCOMPARE(lokaal.aantalTeVerzenden(), 5);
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
            a.gekozen = i % 4 == 0 ? (a.gevraagd + 1 + i % 3) % 10 : a.gevraagd;
            a.goed = a.gekozen == a.gevraagd;
            QVERIFY(lokaal.bewaar(a));
        }
        ResultatenServer server(kService);
        QCOMPARE(server.verzend(lokaal), 60);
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
        QVERIFY(!lokaal.foutRegels(QStringLiteral("Sanne"), 0).isEmpty());
        QVERIFY(!lokaal.verwisselingen(QStringLiteral("Daan")).isEmpty());
    }

    void theTeacherSeesTheWholeClassFromTheServer() {
        // Two PCs, each with its own local store, send to the school server.
        QTemporaryDir tweedePc;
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
        f.write(QStringLiteral("[resultaten]\ndatabase=postgresql\nservice=%1\n").arg(kService).toUtf8());
        f.close();
        QString tekst, foutTekst;
        QTextStream uit(&tekst), fout(&foutTekst);
        const int uitkomst =
            ResultatenTabel::opdracht({QStringLiteral("--antwoorden"), QStringLiteral("--csv")}, uit, fout);
        QFile::remove(conf);
        QCOMPARE(uitkomst, 0);
        QVERIFY2(tekst.contains(a.id) && tekst.contains(b.id), qPrintable(tekst + foutTekst));
        QCOMPARE(tekst.count(QStringLiteral("\r\n")), 3);

        DialogenDubbel dialogen;
        frmLeerkracht overzicht(server, dialogen);
        QCOMPARE(overzicht.tblOverzicht->rowCount(), 2);
        QCOMPARE(overzicht.tblOverzicht->item(0, 0)->text(), QStringLiteral("Daan"));
        QCOMPARE(overzicht.tblOverzicht->item(1, 0)->text(), QStringLiteral("Sanne"));
    }

    void theSenderSendsOffThePupilsThread() {
        ResultatenOpslag lokaal(m_map->path());
        ResultatenVerzender verzender(m_map->path(), ResultatenOpslag::Toegang::Prive, kService, 60000);
        QSignalSpy verzonden(&verzender, &ResultatenVerzender::verzonden);
        QTRY_VERIFY(verzonden.count() >= 1); // the first flush, on start
        for (int i = 0; i < 3; ++i) {
            QVERIFY(lokaal.bewaar(antwoord(i)));
            verzender.verzendNu();
        }
        QTRY_COMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 3);
        QTRY_COMPARE(lokaal.aantalTeVerzenden(), 0);
        for (const QList<QVariant>& s : verzonden)
            QVERIFY(s.at(0).toInt() >= 0);
    }

    void aPupilIsForgottenOnTheServerAndInEveryLocalStore() {
        QTemporaryDir klasMap;
        ResultatenOpslag lokaal(m_map->path());
        ResultatenOpslag klas(klasMap.path(), ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
        for (int i = 0; i < 8; ++i) {
            Antwoord a = antwoord(i);
            a.zin = QStringLiteral("Zin %1 van %2.").arg(i).arg(a.naam);
            a.focus = {1, 5};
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
        QCOMPARE(plaatsen.size(), 3);
        for (const auto& p : plaatsen) {
            QVERIFY2(p.gelukt, qPrintable(p.naam + u' ' + p.fout));
            QCOMPARE(p.aantal, p.naam.contains(QStringLiteral("schoolserver")) ? 4 : 2);
        }
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 4);
        QVERIFY(server.antwoordenVan(QStringLiteral("Zoë; \"de\" Vries")).isEmpty());
        QCOMPARE(server.antwoordenVan(QStringLiteral("sanne")).size(), 4);
        QVERIFY(lokaal.antwoordenVan(QStringLiteral("Zoë; \"de\" Vries")).isEmpty());
        QVERIFY(klas.antwoordenVan(QStringLiteral("Zoë; \"de\" Vries")).isEmpty());

        // Older than the keeping time: gone from the server too.
        QCOMPARE(server.wisOuderDan(antwoord(3).tijd), 2);
        QCOMPARE(opServer(QStringLiteral("SELECT COUNT(*) FROM antwoorden")).toInt(), 2);
    }

    void aServerTableOfTheFirstLayoutGetsSentencesAndFocus() {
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
        opServer(QStringLiteral("UPDATE taalpit_schema SET versie = 1 RETURNING 1"));
        ResultatenServer server(kService);
        QVERIFY2(server.verbind(), qPrintable(server.fout()));
        QCOMPARE(opServer(QStringLiteral("SELECT versie FROM taalpit_schema")).toInt(), ResultatenServer::schemaVersie);
        const QList<Antwoord> rijen = server.antwoorden();
        QCOMPARE(rijen.size(), 1);
        QCOMPARE(rijen.at(0).woord, QStringLiteral("fiets"));
        QVERIFY(rijen.at(0).zin.isEmpty());
        QVERIFY(rijen.at(0).focus.isEmpty());
    }
};

QTEST_MAIN(TestResultatenServer)
#include "tst_resultatenserver.moc"
