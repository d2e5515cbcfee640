#include "results/ResultatenServer.h"

#include "results/ResultatenOpslag.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QVariant>
#include <atomic>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

// ---- the watcher ----

ServerWachter::~ServerWachter() {
    {
        std::lock_guard slot(m_slot);
        m_klaar = true;
    }
    m_wekker.notify_all();
    if (m_draad.joinable())
        m_draad.join();
    if (m_socket >= 0)
        ::close(m_socket);
}

void ServerWachter::stop() {
    std::lock_guard slot(m_slot);
    m_gestopt = true;
    if (m_socket >= 0 && !m_afgebroken) {
        ::shutdown(m_socket, SHUT_RDWR);
        m_afgebroken = true;
    }
}

bool ServerWachter::gestopt() const {
    std::lock_guard slot(m_slot);
    return m_gestopt;
}

bool ServerWachter::begin(int socket, std::chrono::milliseconds termijn) {
    {
        std::lock_guard slot(m_slot);
        if (m_gestopt)
            return false;
        if (m_socket >= 0)
            ::close(m_socket);
        m_socket = socket >= 0 ? ::fcntl(socket, F_DUPFD_CLOEXEC, 0) : -1;
        m_termijn = std::chrono::steady_clock::now() + termijn;
        m_afgebroken = false;
        if (m_socket >= 0 && !m_draad.joinable())
            m_draad = std::thread([this] { waak(); });
    }
    m_wekker.notify_all();
    return true;
}

bool ServerWachter::einde() {
    std::lock_guard slot(m_slot);
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    const bool afgebroken = m_afgebroken;
    m_afgebroken = false;
    return afgebroken;
}

void ServerWachter::waak() {
    std::unique_lock slot(m_slot);
    while (!m_klaar) {
        const bool gewapend = m_socket >= 0 && !m_afgebroken;
        if (gewapend && std::chrono::steady_clock::now() >= m_termijn) {
            ::shutdown(m_socket, SHUT_RDWR);
            m_afgebroken = true;
        } else if (gewapend) {
            m_wekker.wait_until(slot, m_termijn);
        } else {
            m_wekker.wait(slot);
        }
    }
}

namespace {
// Threads that would not end in time: kept here, reachable, until the process ends. The list is
// never destroyed, so it still holds them when the process's last checks run (a leak checker).
std::mutex g_achtergelatenSlot;
QList<QThread*>& g_achtergelaten = *new QList<QThread*>;
} // namespace

bool ServerWachter::beeindig(QThread* draad, ServerWachter& wachter, std::chrono::milliseconds geduld) {
    if (draad->wait(QDeadlineTimer(geduld.count() / 2)))
        return true;
    wachter.stop();
    if (draad->wait(QDeadlineTimer(geduld.count() - geduld.count() / 2)))
        return true;
    qCWarning(lcResultaten).noquote() << "thread" << draad->objectName()
                                      << "still waits on the school server (connecting); it is left behind";
    std::lock_guard slot(g_achtergelatenSlot);
    g_achtergelaten.append(draad);
    return false;
}

// ---- the server ----

namespace {

std::atomic<int> g_verbindingen{0};

// Any number, the same for every program that makes the tables: only one makes them at a time.
constexpr qint64 kSchemaSlot = 0x7461616c70697431; // "taalpit1"

// The server's layout, version 2. Times are milliseconds since 1970 UTC, as in the local store;
// "ontvangen" is when the server got the row. Each part is made when it is missing, so a table
// dropped by hand comes back empty on the next connection.
struct Deel {
    const char* naam;
    const char* maak;
};
const Deel kDelen[] = {{"antwoorden", "CREATE TABLE antwoorden ("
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
                                      " zin TEXT NOT NULL DEFAULT '',"
                                      " focus TEXT NOT NULL DEFAULT '',"
                                      " ontvangen TIMESTAMPTZ NOT NULL DEFAULT now())"},
                       {"antwoorden_naam", "CREATE INDEX antwoorden_naam ON antwoorden (naam, tijd)"},
                       {"antwoorden_tijd", "CREATE INDEX antwoorden_tijd ON antwoorden (tijd)"}};

// A value in a libpq connection string: between single quotes, with \ and ' escaped.
QString conninfoWaarde(QString waarde) {
    waarde.replace(u'\\', QStringLiteral("\\\\"));
    waarde.replace(u'\'', QStringLiteral("\\'"));
    return u'\'' + waarde + u'\'';
}

// PQsocket of the libpq that Qt's PostgreSQL driver has loaded: the program links no libpq of its
// own, so a school without a server needs none.
int pqSocket(const void* verbinding) {
    using PqSocket = int (*)(const void*);
    static const PqSocket functie = []() -> PqSocket {
        void* bibliotheek = ::dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        void* symbool = bibliotheek ? ::dlsym(bibliotheek, "PQsocket") : nullptr;
        if (!symbool)
            qCWarning(lcResultaten) << "libpq's PQsocket not found: calls to a silent school server cannot be cut off";
        return reinterpret_cast<PqSocket>(symbool);
    }();
    return functie && verbinding ? functie(verbinding) : -1;
}

int socketVan(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        return -1;
    // Qt's driver hands out its PGconn*; the type's name is that of the struct behind it.
    const QVariant handvat = db.driver()->handle();
    if (!handvat.isValid() ||
        (qstrcmp(handvat.typeName(), "PGconn*") != 0 && qstrcmp(handvat.typeName(), "pg_conn*") != 0))
        return -1;
    return pqSocket(*static_cast<void* const*>(handvat.constData()));
}

} // namespace

// Watches the statements of one stretch of work; remembers whether the watcher cut them off.
class ResultatenServer::Bewaking {
public:
    explicit Bewaking(const ResultatenServer& server) : m_server(server) {
        m_mag = m_server.m_wachter->begin(socketVan(m_server.m_db), m_server.termijn());
    }
    ~Bewaking() { sluit(); }
    bool mag() const { return m_mag; }
    // Ends the watch; whether the work was cut off.
    bool sluit() {
        if (m_mag && !m_gesloten) {
            m_afgebroken = m_server.m_wachter->einde();
            m_gesloten = true;
        }
        return m_afgebroken;
    }

private:
    const ResultatenServer& m_server;
    bool m_mag = false;
    bool m_gesloten = false;
    bool m_afgebroken = false;
};

ResultatenServer::ResultatenServer(const QString& service, Termijnen termijnen, std::shared_ptr<ServerWachter> wachter)
    : m_service(service), m_termijnen(termijnen),
      m_wachter(wachter ? std::move(wachter) : std::make_shared<ServerWachter>()),
      m_verbinding(QStringLiteral("taalpit-server-%1").arg(++g_verbindingen)) {
    m_termijnen.verbindenSeconden = std::max(2, m_termijnen.verbindenSeconden);
    m_termijnen.opdrachtMs = std::max(100, m_termijnen.opdrachtMs);
    m_termijnen.margeMs = std::max(100, m_termijnen.margeMs);
}

ResultatenServer::~ResultatenServer() {
    if (m_db.isValid())
        m_db.close();
    m_db = QSqlDatabase();
    if (QSqlDatabase::contains(m_verbinding))
        QSqlDatabase::removeDatabase(m_verbinding);
}

std::chrono::milliseconds ResultatenServer::termijn() const {
    return std::chrono::milliseconds(m_termijnen.opdrachtMs + m_termijnen.margeMs);
}

bool ResultatenServer::isGeldigeService(const QString& service) {
    if (service.isEmpty() || service.size() > 63)
        return false;
    for (const QChar c : service) {
        const char16_t u = c.unicode();
        const bool letter = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
        if (!letter && u != u'_' && u != u'-' && u != u'.')
            return false;
    }
    return true;
}

QString ResultatenServer::verbindOpties(const QString& service, const Termijnen& termijnen) {
    // Only the service name of ours: libpq reads host, database and user from pg_service.conf
    // and the password from .pgpass. Qt's driver turns ';' into blanks and adds the whole to its
    // connection string; every value is quoted, so none can start another setting.
    const QStringList opties{
        QStringLiteral("service=") + conninfoWaarde(service),
        QStringLiteral("connect_timeout=") + conninfoWaarde(QString::number(termijnen.verbindenSeconden)),
        // The server ends a statement that runs too long; its notices ("already exists") stay
        // out of the log.
        QStringLiteral("options=") +
            conninfoWaarde(
                QStringLiteral("-c statement_timeout=%1 -c client_min_messages=warning").arg(termijnen.opdrachtMs)),
        QStringLiteral("application_name=") + conninfoWaarde(QStringLiteral("taalpit")),
        // A server or network that vanishes without a word is noticed within seconds.
        QStringLiteral("keepalives=") + conninfoWaarde(QStringLiteral("1")),
        QStringLiteral("keepalives_idle=") + conninfoWaarde(QStringLiteral("10")),
        QStringLiteral("keepalives_interval=") + conninfoWaarde(QStringLiteral("5")),
        QStringLiteral("keepalives_count=") + conninfoWaarde(QStringLiteral("3")),
        QStringLiteral("tcp_user_timeout=") + conninfoWaarde(QString::number(termijnen.opdrachtMs + termijnen.margeMs)),
    };
    return opties.join(u';');
}

void ResultatenServer::verbreek(Storing storing, const QString& reden) const {
    m_storing = storing;
    m_fout = reden;
    m_verbonden = false;
    if (m_db.isValid())
        m_db.close();
}

void ResultatenServer::verbreekAfgebroken(const QString& waarbij) const {
    if (m_wachter->gestopt())
        verbreek(Storing::Gestopt, QStringLiteral("cut off while %1: the program is ending").arg(waarbij));
    else
        verbreek(Storing::GeenAntwoord,
                 QStringLiteral("no answer within %1 ms while %2").arg(termijn().count()).arg(waarbij));
}

QString ResultatenServer::melding() const {
    const QString plek = waar();
    // At the start of a sentence.
    const QString Plek = plek.left(1).toUpper() + plek.mid(1);
    switch (m_storing) {
    case Storing::Geen:
        return QString();
    case Storing::GeenService:
        return QStringLiteral("In taalpit.conf staat geen schoolserver (service=).");
    case Storing::OngeldigeService:
        return QStringLiteral("De naam van de schoolserver in taalpit.conf (service=) is ongeldig: "
                              "gebruik alleen letters, cijfers, _, - en .");
    case Storing::GeenStuurprogramma:
        return QStringLiteral("Taalpit kan %1 niet gebruiken: het onderdeel voor PostgreSQL (pakket "
                              "libqt6sql6-psql) ontbreekt.")
            .arg(plek);
    case Storing::Onbereikbaar:
        return QStringLiteral("%1 is niet bereikbaar of weigert de verbinding.").arg(Plek);
    case Storing::GeenAntwoord:
        return QStringLiteral("%1 antwoordt niet. Probeer het later nog eens.").arg(Plek);
    case Storing::Gestopt:
        return QStringLiteral("Taalpit stopt; %1 wordt niet meer gebruikt.").arg(plek);
    case Storing::NieuwereVersie:
        return QStringLiteral("De tabellen op %1 zijn van een nieuwere versie van Taalpit. Werk Taalpit bij.")
            .arg(plek);
    case Storing::GeenTabellen:
        return QStringLiteral("De tabellen op %1 kunnen niet worden gemaakt of gelezen.").arg(plek);
    case Storing::Mislukt:
        return QStringLiteral("De resultaten op %1 kunnen niet worden gelezen of bewaard.").arg(plek);
    }
    return QString();
}

bool ResultatenServer::verbind() const {
    if (m_verbonden)
        return true;
    if (m_service.isEmpty()) {
        m_storing = Storing::GeenService;
        m_fout = QStringLiteral("no connection service configured");
        return false;
    }
    if (!isGeldigeService(m_service)) {
        // The value itself stays out of the log: it may hold a password.
        m_storing = Storing::OngeldigeService;
        m_fout = QStringLiteral("the connection service in taalpit.conf is not a plain name; refused");
        return false;
    }
    if (m_wachter->gestopt()) {
        m_storing = Storing::Gestopt;
        m_fout = QStringLiteral("the program is ending");
        return false;
    }
    if (!m_db.isValid()) {
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), m_verbinding);
        if (!m_db.isValid()) {
            m_storing = Storing::GeenStuurprogramma;
            m_fout = QStringLiteral("the Qt PostgreSQL driver (libqt6sql6-psql) is missing");
            return false;
        }
    }
    m_db.setConnectOptions(verbindOpties(m_service, m_termijnen));
    QElapsedTimer klok;
    klok.start();
    if (!m_db.open()) {
        // libpq gives up after connect_timeout on a server that does not answer; sooner on one
        // that refuses.
        const bool teLang = klok.elapsed() >= m_termijnen.verbindenSeconden * 1000 - 250;
        verbreek(teLang ? Storing::GeenAntwoord : Storing::Onbereikbaar,
                 QStringLiteral("cannot reach service %1: %2").arg(m_service, m_db.lastError().text().trimmed()));
        return false;
    }
    if (!maakSchema())
        return false;
    m_verbonden = true;
    m_storing = Storing::Geen;
    m_fout.clear();
    return true;
}

bool ResultatenServer::maakSchema() const {
    Bewaking bewaking(*this);
    if (!bewaking.mag()) {
        verbreek(Storing::Gestopt, QStringLiteral("the program is ending"));
        return false;
    }
    QSqlQuery q(m_db);
    const auto mislukt = [&](const QString& reden) {
        m_db.rollback();
        q = QSqlQuery(); // its prepared statement goes while the connection is there
        const bool afgebroken = bewaking.sluit();
        if (afgebroken)
            verbreekAfgebroken(QStringLiteral("setting up the tables"));
        else
            verbreek(Storing::GeenTabellen, QStringLiteral("cannot set up the tables: ") + reden);
        return false;
    };
    if (!m_db.transaction())
        return mislukt(m_db.lastError().text());
    if (!q.exec(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaSlot)) ||
        !q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS taalpit_schema (versie INTEGER NOT NULL)")) ||
        !q.exec(QStringLiteral("SELECT COALESCE(MAX(versie), 0) FROM taalpit_schema")) || !q.next())
        return mislukt(q.lastError().text());
    const int van = q.value(0).toInt();
    if (van > schemaVersie) {
        m_db.rollback();
        q = QSqlQuery();
        verbreek(Storing::NieuwereVersie,
                 QStringLiteral("the server has schema version %1, newer than this program's %2")
                     .arg(van)
                     .arg(schemaVersie));
        return false;
    }
    for (const Deel& deel : kDelen) {
        q.prepare(QStringLiteral("SELECT to_regclass(?) IS NOT NULL"));
        q.addBindValue(QLatin1String(deel.naam));
        if (!q.exec() || !q.next())
            return mislukt(q.lastError().text());
        if (q.value(0).toBool())
            continue;
        if (van >= 1)
            qCWarning(lcResultaten) << "school server: part" << deel.naam << "was missing and is made again";
        if (!q.exec(QLatin1String(deel.maak)))
            return mislukt(q.lastError().text());
    }
    // Version 2: the sentence as shown and the drill's focus, on a table of version 1.
    if (van < 2 && !migreerNaar2(q))
        return mislukt(q.lastError().text());
    // Later layouts add their step here: if (van < 3) ...
    if (van < schemaVersie && (!q.exec(QStringLiteral("DELETE FROM taalpit_schema")) ||
                               !q.exec(QStringLiteral("INSERT INTO taalpit_schema VALUES (%1)").arg(schemaVersie))))
        return mislukt(q.lastError().text());
    if (!m_db.commit())
        return mislukt(m_db.lastError().text());
    return true;
}

bool ResultatenServer::stuurPartij(const QList<Antwoord>& rijen, bool& afgebroken) {
    Bewaking bewaking(*this);
    afgebroken = !bewaking.mag();
    if (afgebroken) {
        verbreek(Storing::Gestopt, QStringLiteral("the program is ending"));
        return false;
    }
    QSqlQuery q(m_db);
    const auto mislukt = [&](const QString& reden) {
        m_db.rollback();
        q = QSqlQuery(); // its prepared statement goes while the connection is there
        afgebroken = bewaking.sluit();
        if (afgebroken)
            verbreekAfgebroken(QStringLiteral("sending answers"));
        else
            verbreek(Storing::Mislukt, QStringLiteral("cannot send answers: ") + reden);
        return false;
    };
    if (!m_db.transaction())
        return mislukt(m_db.lastError().text());
    if (!q.prepare(QStringLiteral("INSERT INTO antwoorden (%1) VALUES (%2) ON CONFLICT (id) DO NOTHING")
                       .arg(QLatin1String(kolommen), QLatin1String(kolomPlaatsen))))
        return mislukt(q.lastError().text());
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
        if (!q.exec())
            return mislukt(q.lastError().text());
    }
    if (!m_db.commit())
        return mislukt(m_db.lastError().text());
    return true;
}

int ResultatenServer::verzend(ResultatenOpslag& lokaal, int perKeer) {
    if (!verbind())
        return -1;
    int totaal = 0;
    bool opnieuw = true; // one new connection (which makes missing tables again) per flush
    for (;;) {
        const QList<Antwoord> rijen = lokaal.teVerzenden(perKeer);
        if (rijen.isEmpty())
            break;
        bool afgebroken = false;
        if (!stuurPartij(rijen, afgebroken)) {
            // A server that does not answer is left alone until the next flush; a table dropped
            // by hand, or a connection lost, gets one new connection.
            if (afgebroken || !opnieuw || !verbind())
                return totaal > 0 ? totaal : -1;
            opnieuw = false;
            continue;
        }
        // If this fails, or the PC goes off right here, the rows go again next time and the
        // server skips them.
        QStringList ids;
        for (const Antwoord& a : rijen)
            ids << a.id;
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
        Bewaking bewaking(*this);
        if (!bewaking.mag()) {
            verbreek(Storing::Gestopt, QStringLiteral("the program is ending"));
            return false;
        }
        QString reden;
        {
            QSqlQuery q(m_db);
            if (q.exec(QStringLiteral("SELECT 1")))
                return true;
            reden = q.lastError().text().trimmed();
        }
        if (bewaking.sluit()) {
            // Not lost but silent: a new connection would wait as long again.
            verbreekAfgebroken(QStringLiteral("checking the connection"));
            return false;
        }
        verbreek(Storing::Onbereikbaar, QStringLiteral("connection lost: ") + reden);
    }
    return verbind();
}

template <typename T, typename Vraag> T ResultatenServer::lees(Vraag vraag) const {
    m_leesMelding.clear();
    if (!bereikbaar()) {
        m_leesMelding = melding();
        return T{};
    }
    Bewaking bewaking(*this);
    if (!bewaking.mag()) {
        verbreek(Storing::Gestopt, QStringLiteral("the program is ending"));
        m_leesMelding = melding();
        return T{};
    }
    bool gelukt = true;
    T uit = vraag(&gelukt);
    const bool afgebroken = bewaking.sluit();
    if (!gelukt || afgebroken) {
        // Read again from a new connection next time: it also makes a table dropped by hand.
        if (afgebroken)
            verbreekAfgebroken(QStringLiteral("reading"));
        else
            verbreek(Storing::Mislukt, QStringLiteral("a read failed (see above)"));
        m_leesMelding = melding();
        return T{};
    }
    return uit;
}

bool ResultatenServer::isOpen() const {
    const bool open = bereikbaar();
    m_leesMelding = open ? QString() : melding();
    return open;
}

QString ResultatenServer::waar() const {
    // A name that is not plain stays out of every message: it may hold a password.
    return isGeldigeService(m_service) ? QStringLiteral("de schoolserver (service %1)").arg(m_service)
                                       : QStringLiteral("de schoolserver");
}

ResultatenServer::PerSoort ResultatenServer::perSoort(const QString& naam, const QDateTime& sinds) const {
    return lees<PerSoort>([&](bool* gelukt) { return vraagPerSoort(m_db, naam, sinds, gelukt); });
}

QList<ResultatenServer::Verwisseling> ResultatenServer::verwisselingen(const QString& naam, int hoeveel) const {
    return lees<QList<Verwisseling>>(
        [&](bool* gelukt) { return vraagVerwisselingen(m_db, "volgnr", naam, hoeveel, gelukt); });
}

QList<ResultatenServer::Regel> ResultatenServer::foutRegels(const QString& naam, int niveau) const {
    return lees<QList<Regel>>([&](bool* gelukt) { return vraagFoutRegels(m_db, "volgnr", naam, niveau, gelukt); });
}

QList<ResultatenServer::Leerling> ResultatenServer::overzicht(const QDateTime& sinds) const {
    return lees<QList<Leerling>>([&](bool* gelukt) { return vraagOverzicht(m_db, sinds, gelukt); });
}

QList<Antwoord> ResultatenServer::antwoorden(const QDateTime& sinds) const {
    return lees<QList<Antwoord>>([&](bool* gelukt) { return vraagAntwoorden(m_db, "volgnr", sinds, gelukt); });
}

// Version 2: the sentence as it was shown and the focus of the drill, as in the local store.
bool ResultatenServer::migreerNaar2(QSqlQuery& q) const {
    return q.exec(QStringLiteral("ALTER TABLE antwoorden ADD COLUMN IF NOT EXISTS zin TEXT NOT NULL DEFAULT ''")) &&
           q.exec(QStringLiteral("ALTER TABLE antwoorden ADD COLUMN IF NOT EXISTS focus TEXT NOT NULL DEFAULT ''"));
}

QList<Antwoord> ResultatenServer::antwoordenVan(const QString& naam, const QDateTime& sinds) const {
    return lees<QList<Antwoord>>([&](bool* gelukt) { return vraagAntwoordenVan(m_db, "volgnr", naam, sinds, gelukt); });
}

int ResultatenServer::vergeet(const QString& naam) {
    return wis([&] { return wisLeerling(m_db, naam); });
}

int ResultatenServer::wisOuderDan(const QDateTime& grens) {
    return wis([&] { return wisVoor(m_db, grens); });
}

int ResultatenServer::wis(const std::function<int()>& wisRijen) {
    if (!bereikbaar())
        return -1;
    Bewaking bewaking(*this);
    if (!bewaking.mag()) {
        verbreek(Storing::Gestopt, QStringLiteral("the program is ending"));
        return -1;
    }
    int aantal = -1;
    if (m_db.transaction()) {
        aantal = wisRijen();
        if (aantal < 0 || !m_db.commit()) {
            m_db.rollback();
            aantal = -1;
        }
    }
    if (bewaking.sluit()) {
        verbreekAfgebroken(QStringLiteral("deleting answers"));
        return -1;
    }
    return aantal;
}
