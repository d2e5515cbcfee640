#pragma once

#include <QString>
#include <QStringList>

// A damaged results store is moved aside ("resultaten.sqlite.kapot-<time>") and a new one is
// started, so the answers it held vanish from every window. Whoever opens the results, a pupil
// or the teacher, is told once about each file kept aside, by name. What has been told is noted
// per user in "opzij-gemeld.txt" in the user's data folder, one "who<TAB>file" a line.
namespace OpzijMelding {

// The files kept aside in the store's folder, oldest first.
QStringList bestanden(const QString& map);

// Those of bestanden(map) that `wie` has not been told about; from now on they count as told.
// `wie`: "leerkracht", or "leerling:" and the pupil's name. `boekhouding`: the file that notes
// what was told (empty: the user's data folder).
QStringList nieuw(const QString& map, const QString& wie, const QString& boekhouding = QString());

// The message, in words for a pupil and for a teacher.
QString tekstVoorLeerling(const QStringList& bestanden);
QString tekstVoorLeerkracht(const QStringList& bestanden);

} // namespace OpzijMelding
