#pragma once

#include "results/ResultatenBron.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QSqlQuery;
class ResultatenOpslag;

// The school's PostgreSQL server, reached through a libpq connection service (pg_service.conf):
// host, database and user are the school's, the password stays in libpq's own .pgpass. Answers
// reach it only from the local store: verzend() sends the rows not yet sent with
// INSERT ... ON CONFLICT (id) DO NOTHING and then marks them sent, so a server that is away
// loses nothing and a flush cut off half-way duplicates nothing.
//
// The teacher's overview and the report read the whole class from it with the queries of
// ResultatenBron. Connecting waits at most a few seconds; send off the pupil's path
// (ResultatenVerzender). Use a server object from the thread that made it.
class ResultatenServer : public ResultatenBron {
public:
    // The version of the server's table layout (table taalpit_schema).
    static constexpr int schemaVersie = 2;

    explicit ResultatenServer(const QString& service, int wachtSeconden = 3);
    ~ResultatenServer() override;
    ResultatenServer(const ResultatenServer&) = delete;
    ResultatenServer& operator=(const ResultatenServer&) = delete;

    // Connects when not connected and makes or migrates the tables. False, with the reason in
    // fout(), when the server cannot be reached or used.
    bool verbind() const;
    QString fout() const { return m_fout; }

    // Sends the local store's unsent answers, oldest first, in transactions of `perKeer`.
    // Returns how many were sent, or -1 when nothing could be sent (the rows stay pending).
    int verzend(ResultatenOpslag& lokaal, int perKeer = 200);

    // Connects when needed; answers from the whole class.
    bool isOpen() const override;
    QString waar() const override;
    PerSoort perSoort(const QString& naam, const QDateTime& sinds = QDateTime()) const override;
    QList<Verwisseling> verwisselingen(const QString& naam, int hoeveel = 3) const override;
    QList<Regel> foutRegels(const QString& naam, int niveau) const override;
    QList<Leerling> overzicht(const QDateTime& sinds = QDateTime()) const override;
    QList<Antwoord> antwoorden(const QDateTime& sinds = QDateTime()) const override;
    QList<Antwoord> antwoordenVan(const QString& naam, const QDateTime& sinds = QDateTime()) const override;

    // Deletes every answer of one pupil, or every answer recorded before a time, from the server.
    // The number deleted; -1 when the server cannot be used.
    int vergeet(const QString& naam);
    int wisOuderDan(const QDateTime& grens);

private:
    bool maakSchema() const;
    void verbreek(const QString& reden) const;
    // Connected and still answering; reconnects once when the connection was lost.
    bool bereikbaar() const;
    bool migreerNaar2(QSqlQuery& q) const;
    int wis(const std::function<int()>& wisRijen);

    QString m_service;
    int m_wachtSeconden;
    QString m_verbinding;
    // Connecting on first use is no change that a reader sees.
    mutable QSqlDatabase m_db;
    mutable bool m_verbonden = false;
    mutable QString m_fout;
};
