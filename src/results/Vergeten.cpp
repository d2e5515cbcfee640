/*
 * Deletes one pupil's answers everywhere they may be kept: the store on this computer, the class
 * folder and the school server. vergeet makes one Plaats for each place it tries, in that order,
 * and it uses wisIn for both local stores. allesGelukt and verslag turn that list into a single
 * Dutch report. grens gives the moment before which answers count as old.
 */
#include "results/Vergeten.h"

#include "results/ResultatenOpslag.h"
#include "results/ResultatenServer.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace Vergeten {

namespace {

// A store that will not open gives -1, which is treated the same as a failed delete. The count is
// then 0, and a reason is always filled in, falling back to the file's path.
Plaats wisIn(const QString& map, const QString& naam, const QString& waar, ResultatenOpslag::Toegang toegang) {
    Plaats p{waar, 0, false, QString()};
    ResultatenOpslag opslag(map, ResultatenOpslag::Modus::Schrijven, toegang);
    p.aantal = opslag.isOpen() ? opslag.vergeet(naam) : -1;
    p.gelukt = p.aantal >= 0;
    if (!p.gelukt) {
        p.aantal = 0;
        p.fout = opslag.fout().isEmpty() ? QStringLiteral("cannot delete in ") + opslag.pad() : opslag.fout();
    }
    return p;
}

} // namespace

QList<Plaats> vergeet(const QString& naam, const KlasInstellingen& klas, const QString& eigenMap,
                      std::shared_ptr<ServerWachter> wachter) {
    QList<Plaats> uit;
    const QString eigen = QDir::cleanPath(eigenMap.isEmpty() ? ResultatenOpslag::standaardMap() : eigenMap);
    const auto bestaat = [](const QString& map) {
        return QFileInfo::exists(map + u'/' + QLatin1String(ResultatenOpslag::bestandsnaam));
    };
    // Places without the store file are not listed. With none at all, verslag reports that nothing
    // was wiped.
    if (bestaat(eigen))
        uit << wisIn(eigen, naam, QStringLiteral("deze computer"), ResultatenOpslag::Toegang::Prive);
    if (!klas.map.isEmpty()) {
        const QString map = QDir::cleanPath(QFileInfo(klas.map).absoluteFilePath());
        // Both paths are cleaned before they are compared, so a class folder that is this
        // computer's own folder is wiped and counted only once.
        if (map != eigen && bestaat(map))
            uit << wisIn(map, naam, QStringLiteral("de klasmap ") + QDir::toNativeSeparators(map),
                         ResultatenOpslag::Toegang::Klas);
    }
    if (!klas.serverService().isEmpty()) {
        // The watcher is handed in, so another thread can cut off a server that does not answer.
        ResultatenServer server(klas.serverService(), ResultatenServer::Termijnen{}, std::move(wachter));
        Plaats p{QStringLiteral("de schoolserver (service %1)").arg(klas.serverService()), 0, false, QString()};
        const int aantal = server.vergeet(naam);
        p.gelukt = aantal >= 0;
        // On failure the count is kept at 0 rather than negative.
        p.aantal = std::max(aantal, 0);
        if (!p.gelukt) {
            p.fout = server.fout();
            p.geenAntwoord = server.storing() == ResultatenServer::Storing::GeenAntwoord;
        }
        uit << p;
    }
    return uit;
}

bool allesGelukt(const QList<Plaats>& plaatsen) {
    return std::all_of(plaatsen.cbegin(), plaatsen.cend(), [](const Plaats& p) { return p.gelukt; });
}

QString verslag(const QString& naam, const QList<Plaats>& plaatsen) {
    if (plaatsen.isEmpty())
        return QStringLiteral("Er zijn op deze computer geen resultaten gevonden; er is niets gewist.");
    QStringList regels;
    for (const Plaats& p : plaatsen) {
        // A silent server gets its own advice before the general failure text. Successes only
        // distinguish one answer from several.
        if (!p.gelukt && p.geenAntwoord)
            regels << QStringLiteral("%1: NIET gelukt, want de server antwoordt niet; probeer het later opnieuw.")
                          .arg(p.naam);
        else if (!p.gelukt)
            regels << QStringLiteral("%1: NIET gelukt; probeer het later opnieuw.").arg(p.naam);
        else if (p.aantal == 1)
            regels << QStringLiteral("%1: 1 antwoord gewist.").arg(p.naam);
        else
            regels << QStringLiteral("%1: %2 antwoorden gewist.").arg(p.naam).arg(p.aantal);
    }
    const QString kop = allesGelukt(plaatsen)
                            ? QStringLiteral("De antwoorden van %1 zijn gewist.").arg(naam)
                            : QStringLiteral("Niet alle antwoorden van %1 konden worden gewist.").arg(naam);
    return kop + u'\n' + regels.join(u'\n');
}

// For example, 30 days before nu. Zero or fewer days gives an invalid time.
QDateTime grens(int dagen, const QDateTime& nu) {
    return dagen > 0 ? nu.addDays(-dagen) : QDateTime();
}

} // namespace Vergeten
