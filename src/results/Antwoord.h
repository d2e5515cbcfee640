#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One checked answer, as the results store keeps it. The exercise side fills it after every
// check; an empty id or an invalid time is filled in by the store (a new UUID, the current time).
struct Antwoord {
    QString id;     // UUID
    QDateTime tijd; // UTC
    QString naam;   // the pupil's name
    int niveau = 0;
    QString bank; // file name of the sentence bank, e.g. zinnen1.txt
    int regel = 0;
    QString woord;
    int gevraagd = 0; // word type asked, 0..9
    int gekozen = -1; // word type chosen, 0..9; -1 when none was chosen
    bool goed = false;
    bool oefenen = false; // answered in a practice round
    QList<int> focus;     // the word types a teacher set for practice, ascending; empty: no focus

    bool operator==(const Antwoord&) const = default;
};
