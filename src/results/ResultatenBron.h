#pragma once

#include "results/Antwoord.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

class QSqlDatabase;
class QSqlQuery;

// What the results windows and the report ask of the answers, whether they lie in the local
// SQLite store or on the school's PostgreSQL server.
//
// One pupil is one name compared trimmed, with runs of blanks as one and without case ("zoë " and
// "Zoë" are one pupil); she is shown by the spelling she typed first. The shares right of the drill
// leave out the answers of practice rounds ("Oefen mijn fouten"), which are counted apart.
class ResultatenBron {
public:
    virtual ~ResultatenBron() = default;

    struct Telling {
        int antwoorden = 0;
        int goed = 0;
        bool operator==(const Telling&) const = default;
    };
    using PerSoort = std::array<Telling, 10>;

    struct Verwisseling {
        int gevraagd = 0;
        int gekozen = 0;
        int aantal = 0;
        bool operator==(const Verwisseling&) const = default;
    };

    struct Regel {
        QString bank;
        int regel = 0;
        bool operator==(const Regel&) const = default;
    };

    struct Leerling {
        QString naam;         // as she typed it first
        PerSoort soorten{};   // drill answers, with and without a focus
        PerSoort metFocus{};  // the drill answers given while a teacher's focus was set
        PerSoort herhaling{}; // answers in practice rounds, apart from the drill
        bool operator==(const Leerling&) const = default;
    };

    // The key under which a pupil's answers are grouped.
    static QString naamSleutel(const QString& naam);

    // Whether the answers can be read; waar() names the place for a message.
    virtual bool isOpen() const = 0;
    virtual QString waar() const = 0;
    // Why the last read (or isOpen) failed, in Dutch for the teacher; empty when it worked or when
    // the source cannot tell (a failed read then looks like no answers).
    virtual QString leesMelding() const { return QString(); }

    // Answers and right answers per asked word type of one pupil, since a time when it is valid.
    virtual PerSoort perSoort(const QString& naam, const QDateTime& sinds = QDateTime()) const = 0;

    // The pupil's most frequent mix-ups (a wrong type chosen), most frequent first; ties go to
    // the one made last.
    virtual QList<Verwisseling> verwisselingen(const QString& naam, int hoeveel = 3) const = 0;

    // The lines the pupil answered wrong at a level (any level when niveau <= 0) and has not
    // answered right since, each once, the most recent mistake first: the practice round's lines.
    virtual QList<Regel> foutRegels(const QString& naam, int niveau) const = 0;

    // Every pupil with answers since a time (all when invalid), sorted by name, with her counts.
    virtual QList<Leerling> overzicht(const QDateTime& sinds = QDateTime()) const = 0;

    // Every answer since a time (all when invalid), oldest first.
    virtual QList<Antwoord> antwoorden(const QDateTime& sinds = QDateTime()) const = 0;

    // Every answer of one pupil (every spelling of her name) since a time, oldest first.
    virtual QList<Antwoord> antwoordenVan(const QString& naam, const QDateTime& sinds = QDateTime()) const = 0;

protected:
    // The queries, written once for SQLite and PostgreSQL. `volgorde` is the column that keeps
    // the order in which answers were recorded (rowid, or the server's serial number). A query
    // that fails is logged and gives an empty answer; `gelukt`, when given, tells which it was.
    static PerSoort vraagPerSoort(const QSqlDatabase& db, const QString& naam, const QDateTime& sinds,
                                  bool* gelukt = nullptr);
    static QList<Verwisseling> vraagVerwisselingen(const QSqlDatabase& db, const char* volgorde, const QString& naam,
                                                   int hoeveel, bool* gelukt = nullptr);
    static QList<Regel> vraagFoutRegels(const QSqlDatabase& db, const char* volgorde, const QString& naam, int niveau,
                                        bool* gelukt = nullptr);
    static QList<Leerling> vraagOverzicht(const QSqlDatabase& db, const QDateTime& sinds, bool* gelukt = nullptr);
    static QList<Antwoord> vraagAntwoorden(const QSqlDatabase& db, const char* volgorde, const QDateTime& sinds,
                                           bool* gelukt = nullptr);
    static QList<Antwoord> vraagAntwoordenVan(const QSqlDatabase& db, const char* volgorde, const QString& naam,
                                              const QDateTime& sinds, bool* gelukt = nullptr);
    // Deletes every answer of one pupil, or every answer recorded before a time; the number
    // deleted, -1 when the database refused.
    static int wisLeerling(const QSqlDatabase& db, const QString& naam);
    static int wisVoor(const QSqlDatabase& db, const QDateTime& grens);

    // The spellings stored for a pupil's name, and the placeholders "?, ?" for them in a query.
    static QStringList spellingen(const QSqlDatabase& db, const QString& naam, bool* gelukt = nullptr);
    static QString plaatsen(qsizetype aantal);
    // The word types of a focus as stored ("1,5"; never a null text, the column is NOT NULL), and back.
    static QString focusTekst(const QList<int>& focus);
    // A text for a NOT NULL column: a null text becomes the empty text.
    static QString tekstVeld(const QString& tekst) { return tekst.isNull() ? QStringLiteral("") : tekst; }
    static QList<int> leesFocus(const QString& tekst);

    // The columns of an answer, in the order leesAntwoord() reads them; kolomPlaatsen holds a
    // "?" for each.
    static const char* const kolommen;
    static const char* const kolomPlaatsen;
    static Antwoord leesAntwoord(const QSqlQuery& q);
    // Every answer of an executed query; an empty list and *gelukt false when reading broke off.
    static QList<Antwoord> leesRijen(QSqlQuery& q, bool* gelukt);
    // The lower bound of a time filter: the time, or before any answer.
    static qint64 vanaf(const QDateTime& sinds);
};
