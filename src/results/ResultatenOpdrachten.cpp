/*
 * Carries out two command-line actions: writing a PDF report from a results source, and removing
 * every answer of one pupil. Each action writes its message to the output or error stream, flushes
 * it at once, and returns one of the status codes (Gelukt, GeenResultaten, NietGelezen,
 * VerkeerdGebruik, NietBevestigd).
 */
#include "results/Rapport.h"
#include "results/ResultatenTabel.h"
#include "results/Vergeten.h"

#include <QDir>
#include <QTextStream>

// The report and the removal of a pupil, as taalpit-resultaten offers them.
namespace ResultatenTabel {

int pdfOpdracht(const ResultatenBron& bron, const QString& pad, const QString& leerling, const QDateTime& sinds,
                QTextStream& uit, QTextStream& fout) {
    const QDateTime nu = QDateTime::currentDateTime();
    QString reden;
    bool gelukt = false;
    // A non-empty name gives a report of that pupil built from all of her answers, with `sinds`
    // passed on to the report. An empty name gives a class report of every pupil with answers
    // since `sinds`.
    if (!leerling.isEmpty()) {
        const QList<Antwoord> antwoorden = bron.antwoordenVan(leerling);
        if (antwoorden.isEmpty()) {
            fout << "Er zijn geen antwoorden van " << leerling << ".\n";
            fout.flush();
            return GeenResultaten;
        }
        gelukt = Rapport::pdfLeerling(pad, Rapport::leerlingrapport(leerling, antwoorden, sinds, nu), &reden);
    } else {
        const QList<ResultatenBron::Leerling> leerlingen = bron.overzicht(sinds);
        if (leerlingen.isEmpty()) {
            fout << "Er zijn in deze periode geen antwoorden.\n";
            fout.flush();
            return GeenResultaten;
        }
        gelukt = Rapport::pdfKlas(pad, Rapport::klasrapport(leerlingen, bron.antwoorden(sinds), sinds, nu), &reden);
    }
    // Nothing to report is GeenResultaten; a report that could not be saved is NietGelezen, with
    // the reason Rapport gave.
    if (!gelukt) {
        fout << "Het rapport kan niet worden bewaard in " << QDir::toNativeSeparators(pad) << " (" << reden << ").\n";
        fout.flush();
        return NietGelezen;
    }
    uit << "Rapport bewaard in " << QDir::toNativeSeparators(pad) << "\n";
    uit.flush();
    return Gelukt;
}

int vergeetOpdracht(const QString& naam, bool zeker, const KlasInstellingen& klas, QTextStream& in, QTextStream& uit,
                    QTextStream& fout) {
    if (naam.trimmed().isEmpty()) {
        fout << "Geef de naam van de leerling: --vergeet NAAM\n";
        fout.flush();
        return VerkeerdGebruik;
    }
    // Without `zeker`, only "ja" in any letter case, after trimming, goes on. Any other reply, an
    // empty line included, removes nothing.
    if (!zeker) {
        uit << "Alle antwoorden van " << naam
            << " worden gewist: op deze computer, in de klasmap en op de schoolserver, voor zover die er zijn.\n"
               "Dat kan niet ongedaan worden gemaakt. Typ ja om door te gaan: ";
        uit.flush();
        const QString antwoord = in.readLine().trimmed();
        if (antwoord.compare(QLatin1String("ja"), Qt::CaseInsensitive) != 0) {
            uit << "Er is niets gewist.\n";
            uit.flush();
            return NietBevestigd;
        }
    }
    // The summary always goes to `uit`. Each place that failed is also listed on `fout`, and a
    // single failure makes the result NietGelezen.
    const QList<Vergeten::Plaats> plaatsen = Vergeten::vergeet(naam, klas);
    uit << Vergeten::verslag(naam, plaatsen) << "\n";
    uit.flush();
    for (const Vergeten::Plaats& p : plaatsen)
        if (!p.gelukt)
            fout << p.naam << ": " << p.fout << "\n";
    fout.flush();
    return Vergeten::allesGelukt(plaatsen) ? Gelukt : NietGelezen;
}

} // namespace ResultatenTabel
