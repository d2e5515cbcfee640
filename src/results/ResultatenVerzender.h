#pragma once

#include "results/ResultatenOpslag.h"
#include "results/ResultatenServer.h"

#include <QObject>
#include <QString>
#include <memory>

class QThread;

// Sends the answers of a local store to the school server on a thread of its own, so the pupil
// never waits for the network: after every answer (verzendNu) and every 30 seconds. It opens its
// own connection to the store's file. Nothing is lost while the server is away: the rows stay
// pending in the local store until a flush gets them through.
class ResultatenVerzender : public QObject {
    Q_OBJECT
public:
    ResultatenVerzender(const QString& map, ResultatenOpslag::Toegang toegang, const QString& service,
                        int intervalMs = 30000, QObject* ouder = nullptr,
                        ResultatenServer::Termijnen termijnen = ResultatenServer::Termijnen{});
    // Ends within about a second: a flush that still waits on the server then is cut off, and
    // its rows stay pending for the next run.
    ~ResultatenVerzender() override;

    // How long the destructor waits at most.
    static constexpr int geduldMs = 1000;

public Q_SLOTS:
    // Asks for a flush; returns at once. Asks made while one is waiting count as one.
    void verzendNu();

Q_SIGNALS:
    // After every flush, from the sending thread: how many rows went (-1: the server could not
    // be used, with the reason, in English for the log).
    void verzonden(int aantal, const QString& reden);

private:
    class Werker;
    struct Gedeeld;
    QThread* m_draad = nullptr;
    Werker* m_werker = nullptr;
    std::shared_ptr<ServerWachter> m_wachter;
    std::shared_ptr<Gedeeld> m_gedeeld;
};
