#pragma once

#include "results/KlasInstellingen.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>

class ServerWachter;

// Removing a pupil's answers from every place this computer reaches (its own store, the class
// folder's store, the school server), and removing answers older than the teacher's
// [resultaten] bewaar_dagen.
namespace Vergeten {

struct Plaats {
    QString naam;   // "deze computer", "de klasmap /srv/klas5b", "de schoolserver (service taalpit)"
    int aantal = 0; // answers deleted
    bool gelukt = false;
    QString fout;              // why not, for the log
    bool geenAntwoord = false; // the place (the school server) did not answer in time
};

// Deletes the pupil's answers (every spelling of her name) wherever they are kept. A store that
// does not exist is left alone (nothing is created). `eigenMap` is this user's data folder. A
// watcher handed in may cut the server's call off from another thread (when the window closes).
QList<Plaats> vergeet(const QString& naam, const KlasInstellingen& klas, const QString& eigenMap = QString(),
                      std::shared_ptr<ServerWachter> wachter = {});

// The teacher's summary, in Dutch: per place how many answers went, or that it failed.
QString verslag(const QString& naam, const QList<Plaats>& plaatsen);
bool allesGelukt(const QList<Plaats>& plaatsen);

// The moment before which answers go under `dagen` days of keeping; invalid when dagen <= 0.
QDateTime grens(int dagen, const QDateTime& nu);

} // namespace Vergeten
