#pragma once

#include "results/ResultatenBron.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

// What the teacher sees of one pupil besides her table row, and what her report prints: worked
// out from her answers (ResultatenBron::antwoordenVan), oldest first, without a database.
namespace Leerlingbeeld {

// One wrong answer as the teacher reads it back.
struct FouteZin {
    QDateTime tijd;
    QString zin;   // empty for answers stored before sentences were kept
    QString woord; // the asked word
    QString bank;
    int regel = 0;
    int gevraagd = 0;
    int gekozen = -1;
    bool herhaling = false; // answered in a practice round
};

// Her wrong answers, the most recent first, at most `hoeveel`.
QList<FouteZin> fouteZinnen(const QList<Antwoord>& antwoorden, int hoeveel = 200);

// The sentence, or, for an answer stored before sentences were kept, the bank line it came from.
QString zinTekst(const FouteZin& f);

struct Week {
    QDate maandag; // the week's first day, local time
    ResultatenBron::Telling telling;
};

// The share right of her drill answers (practice rounds apart) per week, Monday to Sunday in
// local time: the `weken` weeks up to and including the week of `nu`, oldest first. Weeks without
// answers are there with a count of 0.
QList<Week> perWeek(const QList<Antwoord>& antwoorden, const QDateTime& nu, int weken = 8);

// "week 10" (the ISO week number) and "4 mrt" for a week's heading.
QString weekNaam(const QDate& maandag);

// Her drill answers per asked type since `van` (all when invalid) and before `tot` (none after
// when invalid); practice rounds are counted apart in `herhaling`.
struct Telling {
    ResultatenBron::PerSoort soorten{};
    ResultatenBron::PerSoort herhaling{};
    int antwoorden() const;
    int herhalingen() const;
};
Telling tel(const QList<Antwoord>& antwoorden, const QDateTime& van, const QDateTime& tot);

// Her mix-ups (a wrong type chosen, practice rounds included) since `van`, most frequent first;
// ties go to the one made last.
QList<ResultatenBron::Verwisseling> verwisselingen(const QList<Antwoord>& antwoorden, const QDateTime& van,
                                                   int hoeveel = 3);

// All types together.
ResultatenBron::Telling samen(const ResultatenBron::PerSoort& soorten);

// "75%" (whole percent, rounded), or an empty text without answers.
QString procent(const ResultatenBron::Telling& t);

} // namespace Leerlingbeeld
