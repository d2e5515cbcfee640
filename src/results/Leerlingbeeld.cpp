/*
 * Turns one pupil's answer list, oldest first, into the figures her views and reports show: recent
 * wrong answers, weekly counts, per-type counts split at a date, and her most frequent mix-ups.
 * Nothing is kept between calls. The counting functions fill per-type arrays through telOp, and
 * samen and procent reduce such an array to a total and a percentage text.
 */
#include "results/Leerlingbeeld.h"

#include <QHash>
#include <QLocale>
#include <algorithm>

namespace Leerlingbeeld {

namespace {

// Adds one answer to the slot of its asked type; an answer whose type falls outside the array is
// skipped rather than counted.
void telOp(ResultatenBron::PerSoort& soorten, const Antwoord& a) {
    if (a.gevraagd < 0 || a.gevraagd >= static_cast<int>(soorten.size()))
        return;
    ++soorten[a.gevraagd].antwoorden;
    soorten[a.gevraagd].goed += a.goed ? 1 : 0;
}

} // namespace

QList<FouteZin> fouteZinnen(const QList<Antwoord>& antwoorden, int hoeveel) {
    QList<FouteZin> uit;
    // Walks back from the newest answer and stops once `hoeveel` wrong ones are collected, so the
    // result runs newest first.
    for (auto it = antwoorden.crbegin(); it != antwoorden.crend() && uit.size() < hoeveel; ++it) {
        if (it->goed)
            continue;
        uit.append({it->tijd, it->zin, it->woord, it->bank, it->regel, it->gevraagd, it->gekozen, it->oefenen});
    }
    return uit;
}

QString zinTekst(const FouteZin& f) {
    if (!f.zin.isEmpty())
        return f.zin;
    return QStringLiteral("(regel %1 van %2)").arg(f.regel).arg(f.bank);
}

QList<Week> perWeek(const QList<Antwoord>& antwoorden, const QDateTime& nu, int weken) {
    const QDate vandaag = nu.toLocalTime().date();
    // dayOfWeek runs from 1 (Monday) to 7, so this steps back to Monday: a Wednesday goes back 2
    // days.
    const QDate dezeWeek = vandaag.addDays(1 - vandaag.dayOfWeek());
    const QDate eerste = dezeWeek.addDays(-7 * (weken - 1));
    QList<Week> uit;
    for (int w = 0; w < weken; ++w)
        uit.append({eerste.addDays(7 * w), {}});
    for (const Antwoord& a : antwoorden) {
        if (a.oefenen)
            continue;
        // Counts days from the first Monday. With 8 weeks, an answer 10 days in lands in week
        // index 1; anything before it, or 56 or more days in (after this week's Sunday), is
        // dropped.
        const qint64 dagen = eerste.daysTo(a.tijd.toLocalTime().date());
        if (dagen < 0 || dagen >= 7LL * weken)
            continue;
        auto& t = uit[static_cast<qsizetype>(dagen / 7)].telling;
        ++t.antwoorden;
        t.goed += a.goed ? 1 : 0;
    }
    return uit;
}

QString weekNaam(const QDate& maandag) {
    return QStringLiteral("week %1").arg(maandag.weekNumber());
}

int Telling::antwoorden() const {
    return samen(soorten).antwoorden;
}

int Telling::herhalingen() const {
    return samen(herhaling).antwoorden;
}

Telling tel(const QList<Antwoord>& antwoorden, const QDateTime& van, const QDateTime& tot) {
    Telling uit;
    for (const Antwoord& a : antwoorden) {
        // `van` is inclusive and `tot` exclusive, so tel(..., van, {}) and tel(..., {}, van) split
        // the answers at van without overlap.
        if ((van.isValid() && a.tijd < van) || (tot.isValid() && a.tijd >= tot))
            continue;
        telOp(a.oefenen ? uit.herhaling : uit.soorten, a);
    }
    return uit;
}

QList<ResultatenBron::Verwisseling> verwisselingen(const QList<Antwoord>& antwoorden, const QDateTime& van,
                                                   int hoeveel) {
    struct Stand {
        ResultatenBron::Verwisseling v;
        qsizetype laatst = 0;
    };
    QHash<int, Stand> paren;
    for (qsizetype i = 0; i < antwoorden.size(); ++i) {
        const Antwoord& a = antwoorden.at(i);
        if ((van.isValid() && a.tijd < van) || a.gekozen < 0 || a.gekozen == a.gevraagd || a.gevraagd < 0)
            continue;
        // Only wrong choices of a real type count. The key joins both types: asked 3 and chose 7
        // gives 37.
        Stand& s = paren[a.gevraagd * 10 + a.gekozen];
        s.v = {a.gevraagd, a.gekozen, s.v.aantal + 1};
        // The index of the latest answer for the pair, which breaks ties in the sort below.
        s.laatst = i;
    }
    QList<Stand> lijst(paren.cbegin(), paren.cend());
    std::sort(lijst.begin(), lijst.end(), [](const Stand& a, const Stand& b) {
        return a.v.aantal != b.v.aantal ? a.v.aantal > b.v.aantal : a.laatst > b.laatst;
    });
    QList<ResultatenBron::Verwisseling> uit;
    for (qsizetype i = 0; i < lijst.size() && i < hoeveel; ++i)
        uit.append(lijst.at(i).v);
    return uit;
}

ResultatenBron::Telling samen(const ResultatenBron::PerSoort& soorten) {
    ResultatenBron::Telling t;
    for (const auto& s : soorten) {
        t.antwoorden += s.antwoorden;
        t.goed += s.goed;
    }
    return t;
}

QString procent(const ResultatenBron::Telling& t) {
    if (t.antwoorden <= 0)
        return QString();
    // 3 right of 4 gives "75%"; 2 of 3 rounds 66.7 to "67%".
    return QStringLiteral("%1%").arg(qRound(100.0 * t.goed / t.antwoorden));
}

} // namespace Leerlingbeeld
