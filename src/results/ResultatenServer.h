#pragma once

#include "results/ResultatenBron.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QThread;
class ResultatenOpslag;

// Watches the calls of one server connection from outside the thread that makes them. libpq waits
// on its socket without a limit, and a frozen server (stopped, or a hung machine behind a live
// network) keeps that socket open and silent; the server's own statement timeout cannot fire then.
// When a call runs past its deadline, or once stop() is called, the watcher shuts the call's socket
// down, so libpq returns at once with an error. It watches a copy of the socket, so it never
// touches a descriptor that libpq has closed and the process has given to something else.
class ServerWachter {
public:
    ServerWachter() = default;
    ~ServerWachter();
    ServerWachter(const ServerWachter&) = delete;
    ServerWachter& operator=(const ServerWachter&) = delete;

    // From any thread: cuts off the call under way and refuses every later one.
    void stop();
    bool gestopt() const;

    // Around one call: watches `socket` until einde(). False when stopped (make no call then).
    bool begin(int socket, std::chrono::milliseconds termijn);
    // Whether the call was cut off (deadline or stop).
    bool einde();

    // Ends a thread that talks to the server within about a second: waits for it to finish what it
    // does, then cuts off a call that still waits on the server. A thread that even then does not
    // end (it is still connecting, which libpq bounds by its own timeout) is left behind, logged and
    // kept reachable; false then, and the caller must not delete the thread or its objects.
    static bool beeindig(QThread* draad, ServerWachter& wachter, std::chrono::milliseconds geduld);

private:
    void waak();

    mutable std::mutex m_slot;
    std::condition_variable m_wekker;
    std::thread m_draad;
    int m_socket = -1;
    std::chrono::steady_clock::time_point m_termijn;
    bool m_afgebroken = false;
    bool m_gestopt = false;
    bool m_klaar = false;
};

// How long a server call may take.
struct ServerTermijnen {
    int verbindenSeconden = 3; // libpq's connect_timeout (it takes at least 2)
    int opdrachtMs = 8000;     // the server's statement_timeout
    int margeMs = 2000;        // after that, the watcher cuts a call off
};

// The school's PostgreSQL server, reached through a libpq connection service (pg_service.conf):
// host, database and user are the school's, the password stays in libpq's own .pgpass. Answers
// reach it only from the local store: verzend() sends the rows not yet sent with
// INSERT ... ON CONFLICT (id) DO NOTHING and then marks them sent, so a server that is away
// loses nothing and a flush cut off half-way duplicates nothing.
//
// The teacher's overview and the report read the whole class from it with the queries of
// ResultatenBron. Every call is bounded: connecting by libpq's connect_timeout, a statement by the
// server's statement_timeout and, for a server that does not answer at all, by the watcher a
// little later. Never call it from the user-interface thread: the sender and the reader
// (ResultatenVerzender, ResultatenLezer) run it on threads of their own. Use a server object from
// the thread that made its connection; only stop() on its watcher may come from elsewhere.
class ResultatenServer : public ResultatenBron {
public:
    // The version of the server's table layout (table taalpit_schema).
    static constexpr int schemaVersie = 1;

    using Termijnen = ServerTermijnen;

    // Why the server could not be used; melding() says it in Dutch.
    enum class Storing {
        Geen,
        GeenService,        // no service configured
        OngeldigeService,   // not a plain name: refused before connecting
        GeenStuurprogramma, // Qt's PostgreSQL driver is missing
        Onbereikbaar,       // the connection was refused or failed at once
        GeenAntwoord,       // connecting or a statement ran past its time
        Gestopt,            // the program is ending
        NieuwereVersie,     // the server's tables are of a newer program
        GeenTabellen,       // the tables cannot be made
        Mislukt,            // a statement failed
    };

    explicit ResultatenServer(const QString& service, Termijnen termijnen = {},
                              std::shared_ptr<ServerWachter> wachter = {});
    ~ResultatenServer() override;
    ResultatenServer(const ResultatenServer&) = delete;
    ResultatenServer& operator=(const ResultatenServer&) = delete;

    // A service name is a plain name: letters, digits, '_', '-' and '.'. Anything else could
    // carry other connection settings (a host, a password) and is refused.
    static bool isGeldigeService(const QString& service);

    // The libpq connection settings, as Qt's driver takes them: every value quoted.
    static QString verbindOpties(const QString& service, const Termijnen& termijnen);

    // Connects when not connected and makes what is missing of the tables. False, with the
    // reason in fout() and melding(), when the server cannot be reached or used.
    bool verbind() const;
    // Why the last call failed: technical, in English, for the log (never a password).
    QString fout() const { return m_fout; }
    Storing storing() const { return m_storing; }
    // The same for the teacher, in Dutch.
    QString melding() const;

    QString service() const { return m_service; }
    const Termijnen& termijnen() const { return m_termijnen; }
    const std::shared_ptr<ServerWachter>& wachter() const { return m_wachter; }

    // Sends the local store's unsent answers, oldest first, in transactions of `perKeer`.
    // Returns how many were sent, or -1 when nothing could be sent (the rows stay pending).
    int verzend(ResultatenOpslag& lokaal, int perKeer = 200);

    // Connects when needed; answers from the whole class.
    bool isOpen() const override;
    QString waar() const override;
    QString leesMelding() const override { return m_leesMelding; }
    PerSoort perSoort(const QString& naam, const QDateTime& sinds = QDateTime()) const override;
    QList<Verwisseling> verwisselingen(const QString& naam, int hoeveel = 3) const override;
    QList<Regel> foutRegels(const QString& naam, int niveau) const override;
    QList<Leerling> overzicht(const QDateTime& sinds = QDateTime()) const override;
    QList<Antwoord> antwoorden(const QDateTime& sinds = QDateTime()) const override;

private:
    class Bewaking;
    bool maakSchema() const;
    void verbreek(Storing storing, const QString& reden) const;
    // After the watcher cut a call off: the server was silent, or the program is ending.
    void verbreekAfgebroken(const QString& waarbij) const;
    // Connected and still answering; reconnects once when the connection was lost.
    bool bereikbaar() const;
    bool stuurPartij(const QList<Antwoord>& rijen, bool& afgebroken);
    template <typename T, typename Vraag> T lees(Vraag vraag) const;
    std::chrono::milliseconds termijn() const;

    QString m_service;
    Termijnen m_termijnen;
    std::shared_ptr<ServerWachter> m_wachter;
    QString m_verbinding;
    // Connecting on first use is no change that a reader sees.
    mutable QSqlDatabase m_db;
    mutable bool m_verbonden = false;
    mutable QString m_fout;
    mutable Storing m_storing = Storing::Geen;
    mutable QString m_leesMelding;
};
