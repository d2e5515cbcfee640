/*
 * Reads pupil results either directly from a local ResultatenBron or on a background thread
 * through a Werker that opens a ResultatenServer connection on first use. Each request takes a
 * number from the counter in Gedeeld and records it as the latest of its kind. The worker skips
 * requests that have been overtaken before doing the slow read. Results return as signals emitted
 * through Gedeeld::baas under its mutex, so a reader that is gone receives nothing. LeerlingOpname
 * freezes one pupil's counts and mix-ups so a window can read them later without a connection, and
 * removals run on threads of their own tracked in m_wissers.
 */
#include "results/ResultatenLezer.h"

#include <QThread>
#include <atomic>
#include <mutex>

// ---- one pupil, read at once ----

LeerlingOpname LeerlingOpname::lees(const ResultatenBron& bron, const QString& naam, const QDateTime& sinds,
                                    QString* melding) {
    LeerlingOpname o;
    o.m_naam = naam;
    o.m_waar = bron.waar();
    o.m_sinds = sinds;
    // Checks leesMelding() after each read and stops at the first one that reports a failure,
    // passing the message to the caller; the later fields then stay empty.
    const auto mislukt = [&] {
        if (bron.leesMelding().isEmpty())
            return false;
        if (melding)
            *melding = bron.leesMelding();
        return true;
    };
    // Read without a time, so m_alles always holds the all-time counts; the counts since a time
    // are read only when sinds is valid.
    o.m_alles = bron.perSoort(naam);
    if (mislukt())
        return o;
    if (sinds.isValid()) {
        o.m_sindsDan = bron.perSoort(naam, sinds);
        if (mislukt())
            return o;
    }
    o.m_verwisselingen = bron.verwisselingen(naam, 3);
    mislukt();
    return o;
}

// Answers only for the name and time it was read with, compared exactly: a snapshot since Monday
// gives zero tallies when asked since Tuesday, and so does another spelling of the name.
LeerlingOpname::PerSoort LeerlingOpname::perSoort(const QString& naam, const QDateTime& sinds) const {
    if (naam != m_naam)
        return {};
    if (!sinds.isValid())
        return m_alles;
    return sinds == m_sinds ? m_sindsDan : PerSoort{};
}

QList<LeerlingOpname::Verwisseling> LeerlingOpname::verwisselingen(const QString& naam, int hoeveel) const {
    // A negative count gives an empty list; a count above three still gives at most the three
    // mix-ups stored.
    return naam == m_naam ? m_verwisselingen.mid(0, std::max(0, hoeveel)) : QList<Verwisseling>{};
}

// ---- the reader ----

// What the reading thread shares with the object that made it. A thread left behind at exit
// finds `baas` empty and answers nobody.
struct ResultatenLezer::Gedeeld {
    // Guards baas: both the emitters and the destructor take it, so a signal is never emitted
    // through a reader that is being destroyed.
    std::mutex slot;
    ResultatenLezer* baas = nullptr;
    // One counter shared by every kind of request, so numbers are unique across kinds and start at
    // 1; a latest value of 0 matches no request.
    std::atomic<int> nummer{0};
    std::atomic<int> laatsteOverzicht{0};
    std::atomic<int> laatsteLeerling{0};
    std::array<std::atomic<int>, ResultatenLezer::kanalen> laatsteAntwoorden{};
};

// Lives on the reading thread, with the server connection it makes there on first use.
class ResultatenLezer::Werker : public QObject {
public:
    Werker(QString service, ResultatenServer::Termijnen termijnen, std::shared_ptr<ServerWachter> wachter,
           std::shared_ptr<Gedeeld> gedeeld)
        : m_service(std::move(service)), m_termijnen(termijnen), m_wachter(std::move(wachter)),
          m_gedeeld(std::move(gedeeld)) {}

    void overzicht(int vraag, const QDateTime& sinds) {
        // Compares against the latest number before the slow read, so a burst of requests runs
        // only the last one.
        if (vraag != m_gedeeld->laatsteOverzicht || m_wachter->gestopt())
            return; // a newer question came in meanwhile
        const QList<ResultatenBron::Leerling> leerlingen = server().overzicht(sinds);
        const QString melding = server().leesMelding();
        std::lock_guard slot(m_gedeeld->slot);
        if (m_gedeeld->baas)
            Q_EMIT m_gedeeld->baas->overzichtGelezen(vraag, leerlingen, melding);
    }

    void leerling(int vraag, const QString& naam, const QDateTime& sinds) {
        if (vraag != m_gedeeld->laatsteLeerling || m_wachter->gestopt())
            return;
        QString melding;
        // On a failure the window gets a null snapshot with the message, rather than a snapshot
        // with empty fields.
        auto opname = std::make_shared<LeerlingOpname>(LeerlingOpname::lees(server(), naam, sinds, &melding));
        std::lock_guard slot(m_gedeeld->slot);
        if (m_gedeeld->baas)
            Q_EMIT m_gedeeld->baas->leerlingGelezen(vraag, melding.isEmpty() ? opname : nullptr, melding);
    }

    void antwoorden(int kanaal, int vraag, const QString& naam, const QDateTime& sinds) {
        if (vraag != m_gedeeld->laatsteAntwoorden[kanaal] || m_wachter->gestopt())
            return;
        // An empty name asks for every pupil's answers; any other name asks for that pupil's
        // answers under all her spellings.
        const QList<Antwoord> rijen = naam.isEmpty() ? server().antwoorden(sinds) : server().antwoordenVan(naam, sinds);
        const QString melding = server().leesMelding();
        std::lock_guard slot(m_gedeeld->slot);
        if (m_gedeeld->baas)
            Q_EMIT m_gedeeld->baas->antwoordenGelezen(kanaal, vraag, rijen, melding);
    }

    // The connection belongs to this thread: close it here, then end the thread.
    void einde() {
        // The connection is released first, on its own thread, and only then does the event loop
        // stop.
        m_server.reset();
        QThread::currentThread()->quit();
    }

private:
    // Created lazily on the reading thread, so the connection is made and used on that thread
    // only.
    ResultatenServer& server() {
        if (!m_server)
            m_server = std::make_unique<ResultatenServer>(m_service, m_termijnen, m_wachter);
        return *m_server;
    }

    QString m_service;
    ResultatenServer::Termijnen m_termijnen;
    std::shared_ptr<ServerWachter> m_wachter;
    std::shared_ptr<Gedeeld> m_gedeeld;
    std::unique_ptr<ResultatenServer> m_server;
};

namespace {
// Types carried by queued signals across threads must be registered; both constructors call this.
void registreerTypen() {
    qRegisterMetaType<QList<ResultatenBron::Leerling>>();
    qRegisterMetaType<std::shared_ptr<const ResultatenBron>>();
    qRegisterMetaType<QList<Antwoord>>();
    qRegisterMetaType<QList<Vergeten::Plaats>>();
}
} // namespace

// Local mode: with no thread or worker, every request is answered synchronously from bron.
ResultatenLezer::ResultatenLezer(const ResultatenBron& bron, QObject* ouder)
    : QObject(ouder), m_bron(&bron), m_waar(bron.waar()), m_gedeeld(std::make_shared<Gedeeld>()) {
    registreerTypen();
    m_gedeeld->baas = this;
}

ResultatenLezer::ResultatenLezer(const QString& service, ResultatenServer::Termijnen termijnen, QObject* ouder)
    : QObject(ouder), m_draad(new QThread), m_wachter(std::make_shared<ServerWachter>()), m_service(service),
      m_termijnen(termijnen), m_gedeeld(std::make_shared<Gedeeld>()) {
    registreerTypen();
    // Names the place without connecting.
    m_waar = ResultatenServer(service).waar();
    m_gedeeld->baas = this;
    m_werker = new Werker(service, termijnen, m_wachter, m_gedeeld);
    m_draad->setObjectName(QStringLiteral("taalpit-lezer"));
    // Moved to the thread before start(), so the first queued request already runs on the reading
    // thread.
    m_werker->moveToThread(m_draad);
    m_draad->start();
}

ResultatenLezer::~ResultatenLezer() {
    {
        std::lock_guard slot(m_gedeeld->slot);
        // Cleared before any waiting, so a read or removal that finishes late finds no reader and
        // emits nothing.
        m_gedeeld->baas = nullptr;
    }
    // A removal under way is cut off at its next server call; the answers it did not reach stay.
    for (const Wisser& w : std::as_const(m_wissers)) {
        // Disconnected first so the finished handler, which edits m_wissers, cannot run on a
        // half-destroyed reader; a thread that does not end within a second is not deleted.
        QObject::disconnect(w.draad, nullptr, this, nullptr);
        if (ServerWachter::beeindig(w.draad, *w.wachter, std::chrono::milliseconds(1000)))
            delete w.draad;
    }
    if (!m_draad)
        return;
    // A read under way waits at most the server's time; at the end it is cut off.
    QMetaObject::invokeMethod(
        m_werker, [w = m_werker] { w->einde(); }, Qt::QueuedConnection);
    m_wachter->stop();
    const bool geeindigd = ServerWachter::beeindig(m_draad, *m_wachter, std::chrono::milliseconds(1000));
    if (!geeindigd)
        return; // left behind while still connecting, with its objects
    delete m_werker;
    delete m_draad;
}

int ResultatenLezer::laatsteOverzichtVraag() const {
    return m_gedeeld->laatsteOverzicht;
}

int ResultatenLezer::laatsteLeerlingVraag() const {
    return m_gedeeld->laatsteLeerling;
}

// In local mode the signal is emitted before the number is returned. Receivers should therefore
// compare against laatsteOverzichtVraag(), which is already set, rather than against the returned
// value.
int ResultatenLezer::vraagOverzicht(const QDateTime& sinds) {
    const int vraag = ++m_gedeeld->nummer;
    m_gedeeld->laatsteOverzicht = vraag;
    if (m_werker) {
        QMetaObject::invokeMethod(
            m_werker, [w = m_werker, vraag, sinds] { w->overzicht(vraag, sinds); }, Qt::QueuedConnection);
        return vraag;
    }
    const QList<ResultatenBron::Leerling> leerlingen = m_bron->overzicht(sinds);
    QString melding = m_bron->leesMelding();
    // A closed source that gives no reason still gets a message, so the window does not show an
    // empty class without explanation.
    if (!m_bron->isOpen() && melding.isEmpty())
        melding = QStringLiteral("De resultaten kunnen niet worden gelezen uit %1.").arg(m_bron->waar());
    Q_EMIT overzichtGelezen(vraag, leerlingen, melding);
    return vraag;
}

int ResultatenLezer::vraagLeerling(const QString& naam, const QDateTime& sinds) {
    const int vraag = ++m_gedeeld->nummer;
    m_gedeeld->laatsteLeerling = vraag;
    if (m_werker) {
        QMetaObject::invokeMethod(
            m_werker, [w = m_werker, vraag, naam, sinds] { w->leerling(vraag, naam, sinds); }, Qt::QueuedConnection);
        return vraag;
    }
    // The source itself, not a copy: the window reads from it as it always did.
    Q_EMIT leerlingGelezen(vraag, std::shared_ptr<const ResultatenBron>(m_bron, [](const ResultatenBron*) {}),
                           QString());
    return vraag;
}

int ResultatenLezer::laatsteAntwoordenVraag(int kanaal) const {
    // An out-of-range channel gives 0, which no request number ever equals.
    return kanaal >= 0 && kanaal < kanalen ? m_gedeeld->laatsteAntwoorden[kanaal].load() : 0;
}

int ResultatenLezer::vraagAntwoorden(int kanaal, const QString& naam, const QDateTime& sinds) {
    // kanaal must lie in 0..kanalen-1; it indexes laatsteAntwoorden directly.
    Q_ASSERT(kanaal >= 0 && kanaal < kanalen);
    const int vraag = ++m_gedeeld->nummer;
    m_gedeeld->laatsteAntwoorden[kanaal] = vraag;
    if (m_werker) {
        QMetaObject::invokeMethod(
            m_werker, [w = m_werker, kanaal, vraag, naam, sinds] { w->antwoorden(kanaal, vraag, naam, sinds); },
            Qt::QueuedConnection);
        return vraag;
    }
    const QList<Antwoord> rijen = naam.isEmpty() ? m_bron->antwoorden(sinds) : m_bron->antwoordenVan(naam, sinds);
    Q_EMIT antwoordenGelezen(kanaal, vraag, rijen, m_bron->leesMelding());
    return vraag;
}

// Unlike reads, removals are never skipped as outdated: each runs to the end on its own thread
// with its own wachter, so the destructor can stop each one separately.
int ResultatenLezer::vraagVergeten(const QString& naam, Vergeter vergeter) {
    const int vraag = ++m_gedeeld->nummer;
    auto wachter = std::make_shared<ServerWachter>();
    // The result goes through the shared part: the reader may be gone when the thread ends.
    QThread* draad = QThread::create([vraag, naam, vergeter = std::move(vergeter), wachter, gedeeld = m_gedeeld] {
        const QList<Vergeten::Plaats> plaatsen = vergeter(naam, wachter);
        std::lock_guard slot(gedeeld->slot);
        if (gedeeld->baas)
            Q_EMIT gedeeld->baas->vergeten(vraag, naam, plaatsen);
    });
    draad->setObjectName(QStringLiteral("taalpit-wisser"));
    m_wissers.append({draad, wachter});
    connect(draad, &QThread::finished, this, [this, draad] {
        for (qsizetype i = 0; i < m_wissers.size(); ++i)
            if (m_wissers[i].draad == draad) {
                m_wissers.removeAt(i);
                break;
            }
        // finished fires while the thread is still winding down; wait() lets it return fully
        // before the QThread is deleted.
        draad->wait();
        delete draad;
    });
    draad->start();
    return vraag;
}
