#include "results/ResultatenServer.h"

#include "results/ResultatenOpslag.h"

#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace {

std::atomic<int> g_verbindingen{0};

// Any number, the same for every program that makes the tables: only one makes them at a time.
constexpr qint64 kSchemaSlot = 0x7461616c70697431; // "taalpit1"

// The server's layout, version 1. Times are milliseconds since 1970 UTC, as in the local store;
// "ontvangen" is when the server got the row.
const char* const kMaakTabellen[] = {"CREATE TABLE antwoorden ("
                                     " id UUID PRIMARY KEY,"
                                     " volgnr BIGSERIAL NOT NULL,"
                                     " tijd BIGINT NOT NULL,"
                                     " naam TEXT NOT NULL,"
                                     " niveau INTEGER NOT NULL,"
                                     " bank TEXT NOT NULL,"
                                     " regel INTEGER NOT NULL,"
                                     " woord TEXT NOT NULL,"
                                     " gevraagd INTEGER NOT NULL,"
                                     " gekozen INTEGER NOT NULL,"
                                     " goed BOOLEAN NOT NULL,"
                                     " oefenen BOOLEAN NOT NULL,"
                                     " ontvangen TIMESTAMPTZ NOT NULL DEFAULT now())",
                                     "CREATE INDEX antwoorden_naam ON antwoorden (naam, tijd)",
                                     "CREATE INDEX antwoorden_tijd ON antwoorden (tijd)"};

} // namespace

ResultatenServer::ResultatenServer(const QString& service, int wachtSeconden)
    : m_service(service), m_wachtSeconden(std::max(2, wachtSeconden)),
      m_verbinding(QStringLiteral("taalpit-server-%1").arg(++g_verbindingen)) {}

ResultatenServer::~ResultatenServer() {
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_verbinding))
        QSqlDatabase::removeDatabase(m_verbinding);
}

void ResultatenServer::verbreek(const QString& reden) const {
    m_fout = reden;
    m_verbonden = false;
    if (m_db.isValid())
        m_db.close();
}

bool ResultatenServer::verbind() const {
    if (m_verbonden)
        return true;
    if (m_service.isEmpty()) {
        m_fout = QStringLiteral("no connection service configured");
        return false;
    }
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_verbinding);
        if (!m_db.isValid()) {
            m_fout = QStringLiteral("the Qt PostgreSQL driver (libqt6sql6-psql) is missing");
            return false;
        }
    }
    // Only the service name: libpq reads host, database and user from pg_service.conf and the
    // password from .pgpass.
    m_db.setConnectOptions(
        QStringLiteral("service=%1;connect_timeout=%2;application_name=taalpit").arg(m_service).arg(m_wachtSeconden));
    if (!m_db.open()) {
        verbreek(QStringLiteral("cannot reach service %1: %2").arg(m_service, m_db.lastError().text()));
        return false;
    }
    QSqlQuery q(m_db);
    // A statement never hangs for long; the server's notices ("already exists") stay out of the log.
    if (!q.exec(QStringLiteral("SET statement_timeout = %1").arg(m_wachtSeconden * 2000)) ||
        !q.exec(QStringLiteral("SET client_min_messages = warning"))) {
        verbreek(q.lastError().text());
        return false;
    }
    if (!maakSchema())
        return false;
    m_verbonden = true;
    m_fout.clear();
    return true;
}

bool ResultatenServer::maakSchema() const {
    const auto mislukt = [this](const QSqlQuery& q) {
        const QString reden = q.lastError().text();
        m_db.rollback();
        verbreek(QStringLiteral("cannot set up the tables: ") + reden);
        return false;
    };
    if (!m_db.transaction()) {
        verbreek(m_db.lastError().text());
        return false;
    }
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaSlot)) ||
        !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS taalpit_schema (versie INTEGER NOT NULL)")) ||
        !q.exec(QStringLiteral("SELECT COALESCE(MAX(versie), 0) FROM taalpit_schema")) || !q.next())
        return mislukt(q);
    const int van = q.value(0).toInt();
    if (van > schemaVersie) {
        m_db.rollback();
        verbreek(QStringLiteral("the server has schema version %1, newer than this program's %2")
                     .arg(van)
                     .arg(schemaVersie));
        return false;
    }
    if (van < 1)
        for (const char* sql : kMaakTabellen)
            if (!q.exec(QLatin1String(sql)))
                return mislukt(q);
    if (van < 2 && !migreerNaar2(q))
        return mislukt(q);
    // Later layouts add their step here: if (van < 3) ...
    if (van < schemaVersie && (!q.exec(QStringLiteral("DELETE FROM taalpit_schema")) ||
                               !q.exec(QStringLiteral("INSERT INTO taalpit_schema VALUES (%1)").arg(schemaVersie))))
        return mislukt(q);
    if (!m_db.commit()) {
        verbreek(m_db.lastError().text());
        return false;
    }
    return true;
}

int ResultatenServer::verzend(ResultatenOpslag& lokaal, int perKeer) {
    if (!verbind())
        return -1;
    int totaal = 0;
    for (;;) {
        const QList<Antwoord> rijen = lokaal.teVerzenden(perKeer);
        if (rijen.isEmpty())
            break;
        if (!m_db.transaction()) {
            verbreek(m_db.lastError().text());
            return totaal > 0 ? totaal : -1;
        }
        QSqlQuery q(m_db);
        q.prepare(QStringLiteral("INSERT INTO antwoorden (%1) VALUES (%2) ON CONFLICT (id) DO NOTHING")
                      .arg(QLatin1String(kolommen), QLatin1String(kolomPlaatsen)));
        QStringList ids;
        for (const Antwoord& a : rijen) {
            q.bindValue(0, a.id);
            q.bindValue(1, a.tijd.toMSecsSinceEpoch());
            q.bindValue(2, a.naam);
            q.bindValue(3, a.niveau);
            q.bindValue(4, a.bank);
            q.bindValue(5, a.regel);
            q.bindValue(6, a.woord);
            q.bindValue(7, a.gevraagd);
            q.bindValue(8, a.gekozen);
            q.bindValue(9, a.goed);
            q.bindValue(10, a.oefenen);
            q.bindValue(11, tekstVeld(a.zin));
            q.bindValue(12, focusTekst(a.focus));
            if (!q.exec()) {
                const QString reden = q.lastError().text();
                m_db.rollback();
                verbreek(QStringLiteral("cannot send answers: ") + reden);
                return totaal > 0 ? totaal : -1;
            }
            ids << a.id;
        }
        if (!m_db.commit()) {
            verbreek(QStringLiteral("cannot send answers: ") + m_db.lastError().text());
            return totaal > 0 ? totaal : -1;
        }
        // If this fails, or the PC goes off right here, the rows go again next time and the
        // server skips them.
        if (!lokaal.markeerVerzonden(ids))
            return totaal > 0 ? totaal : -1;
        totaal += int(rijen.size());
        if (rijen.size() < perKeer)
            break;
    }
    return totaal;
}

bool ResultatenServer::bereikbaar() const {
    if (m_verbonden) {
        QSqlQuery q(m_db);
        if (q.exec(QStringLiteral("SELECT 1")))
            return true;
        verbreek(QStringLiteral("connection lost: ") + q.lastError().text());
    }
    return verbind();
}

bool ResultatenServer::isOpen() const {
    return bereikbaar();
}

QString ResultatenServer::waar() const {
    return QStringLiteral("de schoolserver (service %1)").arg(m_service);
}

ResultatenServer::PerSoort ResultatenServer::perSoort(const QString& naam, const QDateTime& sinds) const {
    return bereikbaar() ? vraagPerSoort(m_db, naam, sinds) : PerSoort{};
}

QList<ResultatenServer::Verwisseling> ResultatenServer::verwisselingen(const QString& naam, int hoeveel) const {
    return bereikbaar() ? vraagVerwisselingen(m_db, "volgnr", naam, hoeveel) : QList<Verwisseling>{};
}

QList<ResultatenServer::Regel> ResultatenServer::foutRegels(const QString& naam, int niveau) const {
    return bereikbaar() ? vraagFoutRegels(m_db, "volgnr", naam, niveau) : QList<Regel>{};
}

QList<ResultatenServer::Leerling> ResultatenServer::overzicht(const QDateTime& sinds) const {
    return bereikbaar() ? vraagOverzicht(m_db, sinds) : QList<Leerling>{};
}

QList<Antwoord> ResultatenServer::antwoorden(const QDateTime& sinds) const {
    return bereikbaar() ? vraagAntwoorden(m_db, "volgnr", sinds) : QList<Antwoord>{};
}

// Version 2: the sentence as it was shown and the focus of the drill, as in the local store.
bool ResultatenServer::migreerNaar2(QSqlQuery& q) const {
    return q.exec(QStringLiteral("ALTER TABLE antwoorden ADD COLUMN IF NOT EXISTS zin TEXT NOT NULL DEFAULT ''")) &&
           q.exec(QStringLiteral("ALTER TABLE antwoorden ADD COLUMN IF NOT EXISTS focus TEXT NOT NULL DEFAULT ''"));
}

QList<Antwoord> ResultatenServer::antwoordenVan(const QString& naam, const QDateTime& sinds) const {
    return bereikbaar() ? vraagAntwoordenVan(m_db, "volgnr", naam, sinds) : QList<Antwoord>{};
}

int ResultatenServer::vergeet(const QString& naam) {
    return wis([&] { return wisLeerling(m_db, naam); });
}

int ResultatenServer::wisOuderDan(const QDateTime& grens) {
    return wis([&] { return wisVoor(m_db, grens); });
}

int ResultatenServer::wis(const std::function<int()>& wisRijen) {
    if (!bereikbaar() || !m_db.transaction())
        return -1;
    const int aantal = wisRijen();
    if (aantal < 0 || !m_db.commit()) {
        m_db.rollback();
        return -1;
    }
    return aantal;
}
