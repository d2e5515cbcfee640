#pragma once

#include "results/ResultatenBron.h"
#include "results/ResultatenServer.h"
#include "results/Vergeten.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QThread;

// What "Mijn resultaten" shows of one pupil, read at once from another source: her counts of all
// time and since one moment, and her most frequent mix-ups. It answers the window's questions
// from memory, so the window can be shown without touching the server.
class LeerlingOpname : public ResultatenBron {
public:
    LeerlingOpname() = default;
    // Reads what the window asks of `naam`, with the counts since `sinds` besides all of them.
    static LeerlingOpname lees(const ResultatenBron& bron, const QString& naam, const QDateTime& sinds,
                               QString* melding = nullptr);

    bool isOpen() const override { return true; }
    QString waar() const override { return m_waar; }
    // The counts since the moment it was read for, or of all time (without a moment); none else.
    PerSoort perSoort(const QString& naam, const QDateTime& sinds = QDateTime()) const override;
    QList<Verwisseling> verwisselingen(const QString& naam, int hoeveel = 3) const override;
    // The teacher's view has no practice round: none.
    QList<Regel> foutRegels(const QString&, int) const override { return {}; }
    QList<Leerling> overzicht(const QDateTime& = QDateTime()) const override { return {}; }
    QList<Antwoord> antwoorden(const QDateTime& = QDateTime()) const override { return {}; }
    QList<Antwoord> antwoordenVan(const QString&, const QDateTime& = QDateTime()) const override { return {}; }

private:
    QString m_naam;
    QString m_waar;
    QDateTime m_sinds;
    PerSoort m_sindsDan{};
    PerSoort m_alles{};
    QList<Verwisseling> m_verwisselingen;
};

// Reads for the teacher's overview. With a school server it reads on a thread of its own, so a
// slow or frozen server never freezes a window: a question returns at once with its number, and
// the answer comes later by a signal with that number. With a source of this thread (the local
// store) the answer comes at once, before the question returns. Removing a pupil always runs on a
// thread of its own, whatever the source: it may reach the school server.
class ResultatenLezer : public QObject {
    Q_OBJECT
public:
    explicit ResultatenLezer(const ResultatenBron& bron, QObject* ouder = nullptr);
    explicit ResultatenLezer(const QString& service,
                             ResultatenServer::Termijnen termijnen = ResultatenServer::Termijnen{},
                             QObject* ouder = nullptr);
    // Ends within about a second, cutting off a read that still waits on the server.
    ~ResultatenLezer() override;

    QString waar() const { return m_waar; }
    // Whether answers come later (a server) rather than at once.
    bool leestOpAchtergrond() const { return m_draad != nullptr; }

    // The overview of every pupil since a time (all when invalid). A newer question makes an older
    // one that has not started yet unnecessary: it gets no answer.
    int vraagOverzicht(const QDateTime& sinds);
    int laatsteOverzichtVraag() const;

    // What the pupil window shows of one pupil, with the counts since `sinds`.
    int vraagLeerling(const QString& naam, const QDateTime& sinds);
    int laatsteLeerlingVraag() const;

    // Every answer since `sinds` (all when invalid), of one pupil when `naam` is not empty (every
    // spelling of her name), oldest first. Questions go on one of a few channels, one per use (the
    // pupil's panel, a report, ...): on a channel a newer question makes an older one that has not
    // started yet unnecessary, and it gets no answer.
    static constexpr int kanalen = 6;
    int vraagAntwoorden(int kanaal, const QString& naam, const QDateTime& sinds);
    int laatsteAntwoordenVraag(int kanaal) const;

    // Removes a pupil's answers everywhere `vergeter` reaches, on a thread of its own; the answer
    // comes by vergeten(). The watcher it gets cuts a server call off when this reader ends.
    using Vergeter =
        std::function<QList<Vergeten::Plaats>(const QString& naam, const std::shared_ptr<ServerWachter>& wachter)>;
    int vraagVergeten(const QString& naam, Vergeter vergeter);

Q_SIGNALS:
    // The answer to a question; `melding` says in Dutch why it could not be read (empty: it could).
    void overzichtGelezen(int vraag, const QList<ResultatenBron::Leerling>& leerlingen, const QString& melding);
    void leerlingGelezen(int vraag, const std::shared_ptr<const ResultatenBron>& leerling, const QString& melding);
    void antwoordenGelezen(int kanaal, int vraag, const QList<Antwoord>& antwoorden, const QString& melding);
    // Where the pupil's answers were removed, or why not.
    void vergeten(int vraag, const QString& naam, const QList<Vergeten::Plaats>& plaatsen);

private:
    class Werker;
    struct Gedeeld;
    const ResultatenBron* m_bron = nullptr;
    QString m_waar;
    QThread* m_draad = nullptr;
    Werker* m_werker = nullptr;
    std::shared_ptr<ServerWachter> m_wachter;
    QString m_service;
    ResultatenServer::Termijnen m_termijnen;
    std::shared_ptr<Gedeeld> m_gedeeld;
    // The threads removing a pupil, each with the watcher of its server calls.
    struct Wisser {
        QThread* draad;
        std::shared_ptr<ServerWachter> wachter;
    };
    QList<Wisser> m_wissers;
};
