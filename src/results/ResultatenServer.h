#pragma once

#include "results/Antwoord.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class ResultatenOpslag;

// The school's PostgreSQL server, reached through a libpq connection service (pg_service.conf):
// host, database and user are the school's, the password stays in libpq's own .pgpass. Answers
// reach it only from the local store: verzend() sends the rows not yet sent with
// INSERT ... ON CONFLICT (id) DO NOTHING and then marks them sent, so a server that is away
// loses nothing and a flush cut off half-way duplicates nothing.
//
// Connecting waits at most a few seconds; run it off the pupil's path (ResultatenVerzender).
// Use a server object from the thread that made it.
class ResultatenServer {
public:
    // The version of the server's table layout (table taalpit_schema).
    static constexpr int schemaVersie = 1;

    explicit ResultatenServer(const QString& service, int wachtSeconden = 3);
    ~ResultatenServer();
    ResultatenServer(const ResultatenServer&) = delete;
    ResultatenServer& operator=(const ResultatenServer&) = delete;

    // Connects when not connected and makes or migrates the tables. False, with the reason in
    // fout(), when the server cannot be reached or used.
    bool verbind();
    bool isVerbonden() const { return m_verbonden; }
    QString fout() const { return m_fout; }

    // Sends the local store's unsent answers, oldest first, in transactions of `perKeer`.
    // Returns how many were sent, or -1 when nothing could be sent (the rows stay pending).
    int verzend(ResultatenOpslag& lokaal, int perKeer = 200);

    // Every answer on the server since a time (all when invalid), oldest first.
    QList<Antwoord> antwoorden(const QDateTime& sinds = QDateTime());

private:
    bool maakSchema();
    void verbreek(const QString& reden);

    QString m_service;
    int m_wachtSeconden;
    QString m_verbinding;
    QSqlDatabase m_db;
    bool m_verbonden = false;
    QString m_fout;
};
