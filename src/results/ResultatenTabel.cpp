/*
 * Turns what a ResultatenBron returns into tables for a terminal or a spreadsheet, and runs the
 * taalpit-resultaten command. opdracht reads the options, picks the source (the school server, the
 * folder given with --map, or the class folder), and reads either the per-pupil overview or every
 * answer since a moment. It then writes that through the matching text or CSV formatter, and every
 * path ends in one Uitkomst value. Text for the terminal passes through zichtbaar and CSV fields
 * through csvVeld, and both use isStuurteken. CSV is built as finished bytes and written straight
 * to the stream's device, so the byte order mark goes out unchanged.
 */
#include "results/ResultatenTabel.h"

#include "platform/Woordsoort.h"
#include "results/KlasInstellingen.h"
#include "results/ResultatenOpslag.h"
#include "results/ResultatenServer.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>
#include <QLocale>
#include <QStringConverter>
#include <QTextStream>
#include <memory>

namespace {

// rightJustified does not cut a wider cell; such a cell only shifts the rest of its row to the
// right.
constexpr int kKolom = 11; // widest cell: "100% (9999)"

const QLatin1String kRegeleinde("\r\n");

// Every field is escaped here, so callers only need to concatenate the finished rows, each ending
// in CR LF.
QString csvRegel(const QStringList& velden) {
    QStringList uit;
    uit.reserve(velden.size());
    for (const QString& v : velden)
        uit.append(ResultatenTabel::csvVeld(v));
    return uit.join(u';') + kRegeleinde;
}

// The mark is put before the whole text once, so callers build the complete text first and convert
// it only at the end.
QByteArray metBom(const QString& tekst) {
    return QByteArrayLiteral("\xEF\xBB\xBF") + tekst.toUtf8();
}

// The time is converted to the machine's zone before formatting, so the tijd column and the
// "sinds" message follow the teacher's clock, to the second.
QString lokaleTijd(const QDateTime& tijd) {
    return tijd.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString jaNee(bool waar) {
    return waar ? QStringLiteral("ja") : QStringLiteral("nee");
}

// The caller returns right after this, so the text is flushed here before the exit status is
// reported.
void gebruik(QTextStream& s) {
    s << "Gebruik: taalpit-resultaten [--sinds DATUM] [--csv] [--antwoorden] [--map MAP] [--uitleg]\n"
         "  Zonder opties: per leerling en woordsoort het percentage goede antwoorden en het aantal antwoorden.\n"
         "  --sinds DATUM  alleen antwoorden vanaf DATUM (2024-03-05, 5-3-2024, vandaag, week)\n"
         "  --csv          CSV voor een rekenblad (UTF-8, gescheiden door ;)\n"
         "  --antwoorden   elk antwoord op een eigen regel, in plaats van de tabel\n"
         "  --map MAP      de map met resultaten.sqlite (anders de klasmap uit taalpit.conf\n"
         "                 of de gegevensmap van Taalpit)\n"
         "  --uitleg       bij een fout ook de technische reden (voor de systeembeheerder)\n"
         "Uitkomst: 0 gelukt, 1 geen resultaten gevonden, 2 verkeerd gebruik,\n"
         "          3 de resultaten konden niet worden gelezen of weggeschreven.\n";
    s.flush();
}

} // namespace

namespace ResultatenTabel {

// For example, goed 10 of 12 gives 83.33, which qRound makes "83% (12)". A count of zero or less
// returns "-" before any division.
QString cel(const ResultatenBron::Telling& t) {
    if (t.antwoorden <= 0)
        return QStringLiteral("-");
    return QStringLiteral("%1% (%2)").arg(qRound(100.0 * t.goed / t.antwoorden)).arg(t.antwoorden);
}

// The locale is fixed, not taken from the system, so the decimal comma never clashes with the ';'
// separator. For example, 10 of 12 gives "83,3".
QString aandeel(const ResultatenBron::Telling& t) {
    if (t.antwoorden <= 0)
        return QString();
    return QLocale(QLocale::Dutch, QLocale::Netherlands).toString(100.0 * t.goed / t.antwoorden, 'f', 1);
}

namespace {
// Control characters, and the marks that turn the direction of text around (a row could be
// shown in another order than it is).
bool isStuurteken(QChar c) {
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line ||
           c.category() == QChar::Separator_Paragraph || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
           u == 0x200E || u == 0x200F || u == 0x061C;
}
} // namespace

// Each character is replaced one for one, so the length stays the same, and the widths that
// tekstOverzicht measures match what is printed.
QString zichtbaar(const QString& tekst) {
    QString v = tekst;
    for (QChar& c : v)
        if (isStuurteken(c))
            c = QChar::ReplacementCharacter;
    return v;
}

QString csvVeld(const QString& tekst) {
    QString v = tekst;
    // Tab, line feed and carriage return are data in a quoted field; other control characters
    // would reach a terminal that shows the file.
    for (QChar& c : v)
        if (isStuurteken(c) && c != u'\t' && c != u'\n' && c != u'\r')
            c = QChar::ReplacementCharacter;
    // A spreadsheet skips leading tabs and carriage returns before it looks for a formula.
    if (!v.isEmpty() && QStringView(u"=+-@\t\r").contains(v.front()))
        v.prepend(u'\'');
    // Quoting is decided after the apostrophe is added, so "=a;b" comes out as "'=a;b" inside
    // quotes.
    const bool aanhalen = v.contains(u';') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r') ||
                          (!v.isEmpty() && (v.front().isSpace() || v.back().isSpace()));
    if (!aanhalen)
        return v;
    // For example, a"b becomes "a""b".
    v.replace(u'"', QStringLiteral("\"\""));
    return u'"' + v + u'"';
}

// The header has one name column plus two columns per Woordsoort. Rows line up with it only when
// soorten holds one Telling per word type, in index order.
QByteArray csvOverzicht(const QList<ResultatenBron::Leerling>& leerlingen) {
    QStringList kop{QStringLiteral("leerling")};
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        kop << Woordsoort::naam(s) + QStringLiteral(" % goed") << Woordsoort::naam(s) + QStringLiteral(" aantal");
    QString tekst = csvRegel(kop);
    for (const auto& l : leerlingen) {
        QStringList rij{l.naam};
        // With no answers, aandeel gives an empty cell, while the count column next to it still
        // shows 0.
        for (const auto& t : l.soorten)
            rij << aandeel(t) << QString::number(t.antwoorden);
        tekst += csvRegel(rij);
    }
    return metBom(tekst);
}

QString tekstOverzicht(const QList<ResultatenBron::Leerling>& leerlingen) {
    // The name column is at least as wide as "leerling" (8) and at most 30. A longer name is not
    // cut, so it pushes its own row out of line.
    qsizetype breed = 8;
    for (const auto& l : leerlingen)
        breed = std::max(breed, zichtbaar(l.naam).size());
    breed = std::min<qsizetype>(breed, 30);

    QString tekst = QStringLiteral("leerling").leftJustified(breed);
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        tekst += u' ' + Woordsoort::kort(s).rightJustified(kKolom);
    tekst += u'\n';
    for (const auto& l : leerlingen) {
        tekst += zichtbaar(l.naam).leftJustified(breed);
        for (const auto& t : l.soorten)
            tekst += u' ' + cel(t).rightJustified(kKolom);
        tekst += u'\n';
    }
    // The header shows the short names, so the legend under the table spells each one out.
    QStringList legenda;
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        legenda << Woordsoort::kort(s) + QStringLiteral(" = ") + Woordsoort::naam(s);
    tekst += QStringLiteral(
                 "\nPer woordsoort: het percentage goede antwoorden en (tussen haakjes) het aantal antwoorden.\n") +
             legenda.join(QStringLiteral(", ")) + u'\n';
    return tekst;
}

QByteArray csvAntwoorden(const QList<Antwoord>& antwoorden) {
    QString tekst =
        csvRegel({QStringLiteral("id"), QStringLiteral("tijd"), QStringLiteral("leerling"), QStringLiteral("niveau"),
                  QStringLiteral("bank"), QStringLiteral("regel"), QStringLiteral("woord"), QStringLiteral("gevraagd"),
                  QStringLiteral("gekozen"), QStringLiteral("goed"), QStringLiteral("oefenen")});
    for (const Antwoord& a : antwoorden)
        tekst += csvRegel({a.id, lokaleTijd(a.tijd), a.naam, QString::number(a.niveau), a.bank,
                           QString::number(a.regel), a.woord, Woordsoort::naam(a.gevraagd), Woordsoort::naam(a.gekozen),
                           jaNee(a.goed), jaNee(a.oefenen)});
    return metBom(tekst);
}

QString tekstAntwoorden(const QList<Antwoord>& antwoorden) {
    QString tekst;
    for (const Antwoord& a : antwoorden) {
        // All nine values are filled in one pass, so a name that contains "%2" is not substituted
        // a second time.
        tekst += QStringLiteral("%1  %2  niveau %3  %4:%5  %6  gevraagd: %7  gekozen: %8  %9")
                     .arg(lokaleTijd(a.tijd), zichtbaar(a.naam), QString::number(a.niveau), zichtbaar(a.bank),
                          QString::number(a.regel), zichtbaar(a.woord), Woordsoort::naam(a.gevraagd),
                          a.gekozen < 0 ? QStringLiteral("niets") : Woordsoort::naam(a.gekozen),
                          a.goed ? QStringLiteral("goed") : QStringLiteral("fout"));
        if (a.oefenen)
            tekst += QStringLiteral("  (oefenen)");
        tekst += u'\n';
    }
    return tekst;
}

// dayOfWeek runs from 1 (Monday) to 7 (Sunday). For example, a Wednesday gives 3 and addDays(-2),
// which is the Monday before at 00:00 local time.
QDateTime begin(Periode periode, const QDateTime& nu) {
    const QDate vandaag = nu.toLocalTime().date();
    switch (periode) {
    case Periode::Vandaag:
        return vandaag.startOfDay();
    case Periode::DezeWeek:
        return vandaag.addDays(1 - vandaag.dayOfWeek()).startOfDay();
    case Periode::Alles:
        break;
    }
    return QDateTime();
}

// Date-only forms are tried first and mean the start of the day. If none fits, the forms with a
// time are tried, and the result counts as local time. For example, "2024-03-05T10:30" fails all
// three date forms and matches the first form with a time.
QDateTime leesDatum(const QString& tekst, const QDateTime& nu) {
    const QString t = tekst.trimmed();
    if (t.compare(QLatin1String("vandaag"), Qt::CaseInsensitive) == 0)
        return begin(Periode::Vandaag, nu);
    if (t.compare(QLatin1String("week"), Qt::CaseInsensitive) == 0)
        return begin(Periode::DezeWeek, nu);
    for (const char* vorm : {"yyyy-MM-dd", "d-M-yyyy", "d/M/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(vorm));
        if (d.isValid())
            return d.startOfDay();
    }
    for (const char* vorm : {"yyyy-MM-ddTHH:mm", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd HH:mm:ss"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(vorm));
        if (d.isValid())
            return d;
    }
    return QDateTime();
}

int opdracht(const QStringList& argumenten, QTextStream& uit, QTextStream& fout) {
    QDateTime sinds;
    bool csv = false;
    bool perAntwoord = false;
    bool uitleg = false;
    QString map;

    for (qsizetype i = 0; i < argumenten.size(); ++i) {
        const QString& arg = argumenten.at(i);
        // "--optie waarde" and "--optie=waarde" both work.
        const auto waarde = [&](const QLatin1String& optie, QString& naar) {
            if (arg == optie && i + 1 < argumenten.size()) {
                naar = argumenten.at(++i);
                return true;
            }
            if (arg.startsWith(optie + u'=')) {
                naar = arg.mid(optie.size() + 1);
                return true;
            }
            return false;
        };
        // This is reset on every argument; only --sinds fills it.
        QString datum;
        if (arg == QLatin1String("--csv")) {
            csv = true;
        } else if (arg == QLatin1String("--uitleg")) {
            uitleg = true;
        } else if (arg == QLatin1String("--antwoorden")) {
            perAntwoord = true;
        } else if (waarde(QLatin1String("--map"), map)) {
        } else if (waarde(QLatin1String("--sinds"), datum)) {
            // Each --sinds replaces an earlier one, and "vandaag" and "week" count from the moment
            // the command runs.
            sinds = leesDatum(datum, QDateTime::currentDateTime());
            if (!sinds.isValid()) {
                fout << "Onbekende datum: " << zichtbaar(datum) << " (schrijf bijvoorbeeld 2024-03-05 of 5-3-2024)\n";
                fout.flush();
                return VerkeerdGebruik;
            }
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            gebruik(uit);
            return Gelukt;
        } else {
            fout << "Onbekende optie: " << zichtbaar(arg) << "\n";
            gebruik(fout);
            return VerkeerdGebruik;
        }
    }

    // The school server when the teacher set one, else the class folder, else the user's own.
    const KlasInstellingen klas = KlasInstellingen::lees();
    std::unique_ptr<ResultatenBron> bron;
    // --map always reads the local store, even when taalpit.conf names a server.
    if (map.isEmpty() && !klas.serverService().isEmpty())
        bron = std::make_unique<ResultatenServer>(klas.serverService());
    else
        bron = std::make_unique<ResultatenOpslag>(map.isEmpty() ? klas.resultatenMap() : map,
                                                  ResultatenOpslag::Modus::Lezen);
    // This is null for a local store. It decides which message and which technical reason are
    // reported.
    const auto* server = dynamic_cast<const ResultatenServer*>(bron.get());
    // Said in Dutch on `fout`; the technical reason goes to the log.
    const auto nietGelezen = [&](const QString& melding, const QString& reden) {
        if (!reden.isEmpty())
            qCWarning(lcResultaten).noquote() << "cannot read the results:" << reden;
        fout << melding << "\n";
        if (!uitleg)
            fout << "Met --uitleg staat de technische reden erbij.\n";
        fout.flush();
        return NietGelezen;
    };
    // A store file that exists but will not open gives NietGelezen (3); a missing file gives
    // GeenResultaten (1).
    if (!bron->isOpen()) {
        if (server)
            return nietGelezen(server->melding(), server->fout());
        const auto& opslag = static_cast<const ResultatenOpslag&>(*bron);
        const QString pad = QDir::toNativeSeparators(opslag.pad());
        if (QFileInfo::exists(opslag.pad()))
            return nietGelezen(QStringLiteral("De resultaten in %1 kunnen niet worden gelezen.").arg(pad),
                               opslag.fout());
        fout << "Er zijn nog geen resultaten: " << pad << " bestaat niet.\n";
        fout.flush();
        return GeenResultaten;
    }

    QList<Antwoord> antwoorden;
    QList<ResultatenBron::Leerling> leerlingen;
    if (perAntwoord)
        antwoorden = bron->antwoorden(sinds);
    else
        leerlingen = bron->overzicht(sinds);
    // A failed read only shows up in leesMelding, so it is checked before the empty test.
    // Otherwise a failure would be reported as "geen resultaten".
    if (!bron->leesMelding().isEmpty())
        return nietGelezen(bron->leesMelding(), server ? server->fout() : QString());
    // Only one of the two lists was filled, depending on --antwoorden.
    if (antwoorden.isEmpty() && leerlingen.isEmpty()) {
        if (sinds.isValid())
            fout << "Geen resultaten gevonden sinds " << lokaleTijd(sinds) << ".\n";
        else
            fout << "Geen resultaten gevonden: er is nog geen antwoord bewaard.\n";
        fout.flush();
        return GeenResultaten;
    }

    uit.setEncoding(QStringConverter::Utf8);
    bool geschreven = true;
    if (csv) {
        // The bytes as they are, byte order mark included.
        const QByteArray bytes = perAntwoord ? csvAntwoorden(antwoorden) : csvOverzicht(leerlingen);
        // Text already buffered in the stream goes out first, so it stays ahead of the raw bytes.
        uit.flush();
        if (QIODevice* apparaat = uit.device())
            geschreven = apparaat->write(bytes) == bytes.size();
        else if (QString* tekst = uit.string())
            tekst->append(QString::fromUtf8(bytes));
    } else {
        uit << (perAntwoord ? tekstAntwoorden(antwoorden) : tekstOverzicht(leerlingen));
    }
    uit.flush();
    // This pushes Qt's file buffer to the system. A failure there also ends as NietGelezen.
    if (auto* bestand = qobject_cast<QFileDevice*>(uit.device()))
        geschreven = bestand->flush() && geschreven;
    // A full disk behind "> klas.csv" is no success.
    if (!geschreven || uit.status() != QTextStream::Ok)
        return nietGelezen(QStringLiteral("De resultaten konden niet volledig worden weggeschreven."),
                           uit.device() ? uit.device()->errorString() : QString());
    return Gelukt;
}

} // namespace ResultatenTabel
