/*
 * Runs the answer queries shared by the SQLite and PostgreSQL sources against a given QSqlDatabase
 * and turns the rows into counts, mix-ups, wrong lines, pupil overviews and answer lists. Each
 * query for one pupil first calls spellingen() to collect the stored spellings whose naamSleutel()
 * matches. It then binds them into an IN list built by plaatsen(), so differently typed names of
 * one pupil are read and deleted together. Every statement goes through voerUit(), which logs a
 * failure and reports it through the optional gelukt flag, and the caller then returns an empty
 * result. Time filters bind vanaf(), and tijd plus the caller's volgorde column fix the row order.
 */
#include "results/ResultatenBron.h"

#include "results/ResultatenOpslag.h"

#include <QCollator>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <limits>

// The statements run on both databases: "goed" is an integer 0/1 in SQLite and a boolean in
// PostgreSQL, and both read "CASE WHEN goed" and "NOT goed" the same way.

namespace {

// Spliced in with arg() as the last selected column, it gives the number of right answers in each
// group next to COUNT(*).
constexpr const char* kGoedGeteld = "SUM(CASE WHEN goed THEN 1 ELSE 0 END)";

// Adds one grouped row to the tally of its asked word type; a type outside 0..9 (for example 10 or
// -1) is dropped silently rather than written past the ten-slot array.
void telOp(ResultatenBron::PerSoort& soorten, int soort, int antwoorden, int goed) {
    if (soort >= 0 && soort < static_cast<int>(soorten.size())) {
        soorten[soort].antwoorden += antwoorden;
        soorten[soort].goed += goed;
    }
}

// Runs a prepared query. A statement that could not be prepared (PostgreSQL prepares on the
// server, where a lock or a missing table can stop it) is not run: its error is the one to log.
bool voerUit(QSqlQuery& q, bool voorbereid, const char* wat, bool* gelukt) {
    // The short-circuit keeps exec() from running after a failed prepare, so lastError() still
    // holds the prepare's error; gelukt is written on success and on failure alike.
    const bool ok = voorbereid && q.exec();
    if (!ok)
        qCWarning(lcResultaten).noquote() << "cannot" << wat << "-" << q.lastError().text();
    if (gelukt)
        *gelukt = ok;
    return ok;
}

} // namespace

// Thirteen columns, matched one to one by the thirteen "?" in kolomPlaatsen and by the indices
// 0..12 that leesAntwoord() reads; adding a column means changing all three.
const char* const ResultatenBron::kolommen =
    "id, tijd, naam, niveau, bank, regel, woord, gevraagd, gekozen, goed, oefenen, zin, focus";
const char* const ResultatenBron::kolomPlaatsen = "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?";

// NFC first so a composed and a decomposed "ë" compare equal, then simplified() trims and
// collapses blank runs, then case folding: " Zoë  " and "ZOË" both give "zoë".
QString ResultatenBron::naamSleutel(const QString& naam) {
    return naam.normalized(QString::NormalizationForm_C).simplified().toCaseFolded();
}

// plaatsen(3) gives "?, ?, ?" and plaatsen(0) an empty text; callers return early on an empty name
// list, so they never build "IN ()".
QString ResultatenBron::plaatsen(qsizetype aantal) {
    QStringList uit;
    for (qsizetype i = 0; i < aantal; ++i)
        uit << QStringLiteral("?");
    return uit.join(QStringLiteral(", "));
}

// {1, 5} becomes "1,5"; an empty list joins to an empty text that tekstVeld() keeps non-null for
// the NOT NULL column.
QString ResultatenBron::focusTekst(const QList<int>& focus) {
    QStringList uit;
    for (int s : focus)
        uit << QString::number(s);
    return tekstVeld(uit.join(u','));
}

// Tolerant reader of focusTekst(): "5, 1,1,x,12" gives [1, 5], since pieces that are not numbers,
// outside 0..9 or repeated are skipped and the rest sorted.
QList<int> ResultatenBron::leesFocus(const QString& tekst) {
    QList<int> uit;
    for (const QString& stuk : tekst.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int s = stuk.trimmed().toInt(&ok);
        if (ok && s >= 0 && s <= 9 && !uit.contains(s))
            uit << s;
    }
    std::sort(uit.begin(), uit.end());
    return uit;
}

// The result lists the spellings exactly as stored, since the IN lists and the DELETE must match
// the column byte for byte. An empty list with *gelukt true means no such pupil, while *gelukt
// false means the names could not be read.
QStringList ResultatenBron::spellingen(const QSqlDatabase& db, const QString& naam, bool* gelukt) {
    // Few names per class: the distinct names come from the name index, the comparison is ours
    // (neither database folds the case of every letter in every locale).
    QStringList uit;
    const QString sleutel = naamSleutel(naam);
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool voorbereid = q.prepare(QStringLiteral("SELECT DISTINCT naam FROM antwoorden"));
    if (voerUit(q, voorbereid, "list names", gelukt))
        while (q.next()) {
            const QString n = q.value(0).toString();
            if (naamSleutel(n) == sleutel)
                uit << n;
        }
    return uit;
}

// With an invalid time the bound lies below every stored tijd, so "tijd >= ?" keeps every row.
qint64 ResultatenBron::vanaf(const QDateTime& sinds) {
    // Half the range: a number both databases read as a 64-bit integer, long before 1970.
    return sinds.isValid() ? sinds.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min() / 2;
}

// Reads the columns by position in kolommen order; tijd is stored as milliseconds since the epoch
// and comes back as UTC.
Antwoord ResultatenBron::leesAntwoord(const QSqlQuery& q) {
    Antwoord a;
    a.id = q.value(0).toString();
    a.tijd = QDateTime::fromMSecsSinceEpoch(q.value(1).toLongLong(), Qt::UTC);
    a.naam = q.value(2).toString();
    a.niveau = q.value(3).toInt();
    a.bank = q.value(4).toString();
    a.regel = q.value(5).toInt();
    a.woord = q.value(6).toString();
    a.gevraagd = q.value(7).toInt();
    a.gekozen = q.value(8).toInt();
    a.goed = q.value(9).toBool();
    a.oefenen = q.value(10).toBool();
    a.zin = q.value(11).toString();
    a.focus = leesFocus(q.value(12).toString());
    return a;
}

// Counts only drill answers ("NOT oefenen") per asked type; with no matching spelling it returns
// ten zero tallies and leaves gelukt as spellingen() set it.
ResultatenBron::PerSoort ResultatenBron::vraagPerSoort(const QSqlDatabase& db, const QString& naam,
                                                       const QDateTime& sinds, bool* gelukt) {
    PerSoort uit{};
    const QStringList namen = spellingen(db, naam, gelukt);
    if (namen.isEmpty())
        return uit;
    QSqlQuery q(db);
    const bool voorbereid =
        q.prepare(QStringLiteral("SELECT gevraagd, COUNT(*), %1 FROM antwoorden WHERE naam IN (%2) AND tijd >= ?"
                                 " AND NOT oefenen GROUP BY gevraagd")
                      .arg(QLatin1String(kGoedGeteld), plaatsen(namen.size())));
    // Values bind in the order their "?" appear in the text: first one per spelling in the IN
    // list, then the time bound.
    for (const QString& n : namen)
        q.addBindValue(n);
    q.addBindValue(vanaf(sinds));
    if (voerUit(q, voorbereid, "count answers", gelukt))
        while (q.next())
            telOp(uit, q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt());
    return uit;
}

// Only rows with gekozen >= 0 and a choice different from the asked type count. Equal counts are
// ordered by the latest tijd, and within one millisecond by the highest volgorde, so the mix-up
// made last wins.
QList<ResultatenBron::Verwisseling> ResultatenBron::vraagVerwisselingen(const QSqlDatabase& db, const char* volgorde,
                                                                        const QString& naam, int hoeveel,
                                                                        bool* gelukt) {
    QList<Verwisseling> uit;
    const QStringList namen = spellingen(db, naam, gelukt);
    if (namen.isEmpty())
        return uit;
    QSqlQuery q(db);
    const bool voorbereid =
        q.prepare(QStringLiteral("SELECT gevraagd, gekozen, COUNT(*) AS aantal FROM antwoorden"
                                 " WHERE naam IN (%2) AND gekozen >= 0 AND gekozen <> gevraagd"
                                 " GROUP BY gevraagd, gekozen ORDER BY aantal DESC, MAX(tijd) DESC, MAX(%1) DESC"
                                 " LIMIT ?")
                      .arg(QLatin1String(volgorde), plaatsen(namen.size())));
    for (const QString& n : namen)
        q.addBindValue(n);
    q.addBindValue(hoeveel);
    if (voerUit(q, voorbereid, "count mix-ups", gelukt))
        while (q.next())
            uit.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    return uit;
}

// ROW_NUMBER over (tijd, volgorde) gives each answer a unique sequence number even when times are
// equal. For example, a line wrong at level 2 as answer 3, right as answer 5 and wrong again as
// answer 7 is listed, because 7 > 5. A right answer as number 8 would remove it.
QList<ResultatenBron::Regel> ResultatenBron::vraagFoutRegels(const QSqlDatabase& db, const char* volgorde,
                                                             const QString& naam, int niveau, bool* gelukt) {
    QList<Regel> uit;
    const QStringList namen = spellingen(db, naam, gelukt);
    if (namen.isEmpty())
        return uit;
    // Number the pupil's answers in the order given; a line is still wrong when its last wrong
    // answer at this level comes after its last right answer (at any level).
    QSqlQuery q(db);
    const bool voorbereid = q.prepare(
        QStringLiteral("WITH v AS (SELECT bank, regel, niveau, goed, ROW_NUMBER() OVER (ORDER BY tijd, %1) AS nr"
                       "           FROM antwoorden WHERE naam IN (%2)),"
                       " fout AS (SELECT bank, regel, MAX(nr) AS nr FROM v WHERE NOT goed AND (? <= 0 OR niveau = ?)"
                       "          GROUP BY bank, regel),"
                       " juist AS (SELECT bank, regel, MAX(nr) AS nr FROM v WHERE goed GROUP BY bank, regel)"
                       " SELECT fout.bank, fout.regel FROM fout"
                       " LEFT JOIN juist ON juist.bank = fout.bank AND juist.regel = fout.regel"
                       " WHERE juist.nr IS NULL OR juist.nr < fout.nr ORDER BY fout.nr DESC")
            .arg(QLatin1String(volgorde), plaatsen(namen.size())));
    for (const QString& n : namen)
        q.addBindValue(n);
    // Bound twice because the filter "? <= 0 OR niveau = ?" uses the level in two places: 0 or
    // less selects every level.
    q.addBindValue(niveau);
    q.addBindValue(niveau);
    if (voerUit(q, voorbereid, "list wrong lines", gelukt))
        while (q.next())
            uit.append({q.value(0).toString(), q.value(1).toInt()});
    return uit;
}

// Works in two passes: the first picks each pupil's display spelling over all her answers,
// ignoring sinds, and the second counts the answers since sinds. If the first query fails, the
// result is empty and gelukt is false.
QList<ResultatenBron::Leerling> ResultatenBron::vraagOverzicht(const QSqlDatabase& db, const QDateTime& sinds,
                                                               bool* gelukt) {
    QList<Leerling> uit;
    // A pupil is shown by the spelling she used first, over all her answers.
    QHash<QString, QPair<qint64, QString>> eerste;
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        const bool voorbereid = q.prepare(QStringLiteral("SELECT naam, MIN(tijd) FROM antwoorden GROUP BY naam"));
        if (!voerUit(q, voorbereid, "list names", gelukt))
            return uit;
        while (q.next()) {
            const QString naam = q.value(0).toString();
            const qint64 tijd = q.value(1).toLongLong();
            // A fresh hash entry holds a null QString, which marks it as not yet set; on equal
            // first times the smaller trimmed spelling wins, so the choice does not depend on row
            // order.
            auto& e = eerste[naamSleutel(naam)];
            // As typed, without the blanks around it (they would show before a comma in a caption).
            if (e.second.isNull() || tijd < e.first || (tijd == e.first && naam.trimmed() < e.second))
                e = {tijd, naam.trimmed()};
        }
    }
    QSqlQuery q(db);
    const bool voorbereid =
        q.prepare(QStringLiteral("SELECT naam, gevraagd, oefenen, CASE WHEN focus <> '' THEN 1 ELSE 0 END AS gericht,"
                                 " COUNT(*), %1 FROM antwoorden WHERE tijd >= ?"
                                 " GROUP BY naam, gevraagd, oefenen, gericht")
                      .arg(QLatin1String(kGoedGeteld)));
    q.addBindValue(vanaf(sinds));
    if (!voerUit(q, voorbereid, "count answers", gelukt))
        return uit;
    // Maps each name key to its index in uit, so rows of different spellings of one pupil add into
    // one Leerling.
    QHash<QString, qsizetype> plaats;
    while (q.next()) {
        const QString sleutel = naamSleutel(q.value(0).toString());
        auto it = plaats.find(sleutel);
        if (it == plaats.end()) {
            it = plaats.insert(sleutel, uit.size());
            const QString naam = eerste.value(sleutel).second;
            // When the first pass has no entry for the key, the row's own trimmed spelling is
            // shown.
            uit.append({naam.isNull() ? q.value(0).toString().trimmed() : naam, {}, {}, {}});
        }
        Leerling& l = uit[*it];
        const int soort = q.value(1).toInt(), antwoorden = q.value(4).toInt(), goed = q.value(5).toInt();
        // Practice answers go only to herhaling. Drill answers go to soorten and, when a focus was
        // set, to metFocus as well, so metFocus is always part of soorten.
        if (q.value(2).toBool()) {
            telOp(l.herhaling, soort, antwoorden, goed);
            continue;
        }
        telOp(l.soorten, soort, antwoorden, goed);
        if (q.value(3).toBool())
            telOp(l.metFocus, soort, antwoorden, goed);
    }
    // Dutch collation, case-insensitive and numeric, so "Sem 2" sorts before "Sem 10". Names the
    // collator calls equal fall back to QString's comparison, which keeps the order the same on
    // every run.
    QCollator volgorde{QLocale(QLocale::Dutch, QLocale::Netherlands)};
    volgorde.setCaseSensitivity(Qt::CaseInsensitive);
    volgorde.setNumericMode(true);
    std::sort(uit.begin(), uit.end(), [&](const Leerling& a, const Leerling& b) {
        const int c = volgorde.compare(a.naam, b.naam);
        return c != 0 ? c < 0 : a.naam < b.naam;
    });
    return uit;
}

// Every answer since sinds, ordered by tijd and then by volgorde, so answers given in the same
// millisecond keep the order in which they were recorded.
QList<Antwoord> ResultatenBron::vraagAntwoorden(const QSqlDatabase& db, const char* volgorde, const QDateTime& sinds,
                                                bool* gelukt) {
    QList<Antwoord> uit;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool voorbereid = q.prepare(QStringLiteral("SELECT %1 FROM antwoorden WHERE tijd >= ? ORDER BY tijd, %2")
                                          .arg(QLatin1String(kolommen), QLatin1String(volgorde)));
    q.addBindValue(vanaf(sinds));
    if (!voerUit(q, voorbereid, "read answers", gelukt))
        return uit;
    while (q.next())
        uit.append(leesAntwoord(q));
    // Rows come one by one: a connection lost half-way ends the list early.
    if (q.lastError().isValid()) {
        qCWarning(lcResultaten).noquote() << "cannot read answers -" << q.lastError().text();
        if (gelukt)
            *gelukt = false;
        // A partial list is dropped, so callers never take a truncated read for the complete one.
        return {};
    }
    return uit;
}

// Same as vraagAntwoorden() but limited to every stored spelling of one pupil; with no spelling it
// returns an empty list.
QList<Antwoord> ResultatenBron::vraagAntwoordenVan(const QSqlDatabase& db, const char* volgorde, const QString& naam,
                                                   const QDateTime& sinds, bool* gelukt) {
    QList<Antwoord> uit;
    const QStringList namen = spellingen(db, naam, gelukt);
    if (namen.isEmpty())
        return uit;
    QSqlQuery q(db);
    q.setForwardOnly(true);
    const bool voorbereid =
        q.prepare(QStringLiteral("SELECT %1 FROM antwoorden WHERE naam IN (%3) AND tijd >= ? ORDER BY tijd, %2")
                      .arg(QLatin1String(kolommen), QLatin1String(volgorde), plaatsen(namen.size())));
    for (const QString& n : namen)
        q.addBindValue(n);
    q.addBindValue(vanaf(sinds));
    if (!voerUit(q, voorbereid, "read answers", gelukt))
        return uit;
    while (q.next())
        uit.append(leesAntwoord(q));
    // Rows come one by one: a connection lost half-way ends the list early.
    if (q.lastError().isValid()) {
        qCWarning(lcResultaten).noquote() << "cannot read answers -" << q.lastError().text();
        if (gelukt)
            *gelukt = false;
        return {};
    }
    return uit;
}

// Returns -1 when the names could not be read or the DELETE failed, 0 when no spelling matches,
// and otherwise the number of rows removed across all her spellings.
int ResultatenBron::wisLeerling(const QSqlDatabase& db, const QString& naam) {
    bool gelezen = false;
    const QStringList namen = spellingen(db, naam, &gelezen);
    if (!gelezen)
        return -1;
    if (namen.isEmpty())
        return 0;
    QSqlQuery q(db);
    const bool voorbereid =
        q.prepare(QStringLiteral("DELETE FROM antwoorden WHERE naam IN (%1)").arg(plaatsen(namen.size())));
    for (const QString& n : namen)
        q.addBindValue(n);
    return voerUit(q, voorbereid, "delete a pupil's answers", nullptr) ? q.numRowsAffected() : -1;
}

// Removes only answers strictly before grens; an answer at exactly that millisecond stays.
int ResultatenBron::wisVoor(const QSqlDatabase& db, const QDateTime& grens) {
    QSqlQuery q(db);
    const bool voorbereid = q.prepare(QStringLiteral("DELETE FROM antwoorden WHERE tijd < ?"));
    q.addBindValue(grens.toMSecsSinceEpoch());
    return voerUit(q, voorbereid, "delete old answers", nullptr) ? q.numRowsAffected() : -1;
}
