#pragma once

#include "results/Leerlingbeeld.h"
#include "results/ResultatenBron.h"

#include <QDateTime>
#include <QList>
#include <QString>

class QPagedPaintDevice;

// The reports a teacher prints or keeps as PDF: "Rapport" for one pupil on one A4 page (portrait)
// and "Klasrapport" for the class (A4 landscape, more pages for a large class). Black on white,
// every share right written as a number beside its bar or in its cell, so a copy in grey reads
// as well as the colour original.
namespace Rapport {

struct Leerlingrapport {
    QString naam;
    QDateTime van;   // start of the period; invalid: all her answers
    QDateTime tot;   // when the report was made
    QDate eersteDag; // her first answer in the period, when there is one
    Leerlingbeeld::Telling periode;
    Leerlingbeeld::Telling eerder;                      // all her answers before the period
    QList<ResultatenBron::Verwisseling> verwisselingen; // the three most frequent in the period
};

// From her answers (ResultatenBron::antwoordenVan, oldest first).
Leerlingrapport leerlingrapport(const QString& naam, const QList<Antwoord>& antwoorden, const QDateTime& van,
                                const QDateTime& nu);

// Two word types the class mixes up, in either direction.
struct Paar {
    int a = -1, b = -1;       // a < b
    int aAlsB = 0, bAlsA = 0; // "asked a, chose b" and the other way round
    int aantal() const { return aAlsB + bAlsA; }
};

struct Klasrapport {
    QDateTime van; // invalid: all answers
    QDateTime tot;
    QDate eersteDag;
    QList<ResultatenBron::Leerling> leerlingen; // sorted by name
    ResultatenBron::PerSoort totaal{};
    Paar meestVerwisseld; // a < 0 when the class mixed nothing up
};

// From the class's table (ResultatenBron::overzicht) and the answers of the period, for the mix-up.
Klasrapport klasrapport(const QList<ResultatenBron::Leerling>& leerlingen, const QList<Antwoord>& antwoorden,
                        const QDateTime& van, const QDateTime& nu);

// The pair the class mixes up most, both directions together; ties go to the pair with the lower
// type numbers.
Paar meestVerwisseld(const QList<Antwoord>& antwoorden);

// "Periode: 4 maart 2024 tot en met 6 maart 2024" or "Periode: alle antwoorden (5 maart 2024 tot
// en met 6 maart 2024)".
QString periodeTekst(const QDateTime& van, const QDateTime& tot, const QDate& eersteDag);
// "Gemaakt op 6 maart 2024"
QString datumTekst(const QDateTime& tijd);
// "bijwoord gekozen waar het een bijvoeglijk naamwoord was: 5 keer"
QString verwisselTekst(const ResultatenBron::Verwisseling& v);
// "bijvoeglijk naamwoord en bijwoord: 17 keer door elkaar gehaald (12 keer bijwoord gekozen voor
// een bijvoeglijk naamwoord, 5 keer andersom)"
QString paarTekst(const Paar& p);

// The background of a cell with a share right of `deel` (0..1): from a light red through light
// yellow to a light green, pale enough for black text.
QColor celKleur(double deel);

// Draws a report onto a PDF writer or a printer (page size and orientation are set here).
void tekenLeerling(QPagedPaintDevice& apparaat, const Leerlingrapport& rapport);
void tekenKlas(QPagedPaintDevice& apparaat, const Klasrapport& rapport);

// Writes a report to a PDF file, replacing it whole or not at all. False with the reason.
bool pdfLeerling(const QString& pad, const Leerlingrapport& rapport, QString* fout = nullptr);
bool pdfKlas(const QString& pad, const Klasrapport& rapport, QString* fout = nullptr);

} // namespace Rapport
