/*
 * Builds the data for the one-pupil report and the class report from answer lists, and draws them
 * with QPainter onto any paged device, measuring in millimetres through the Blad helper. Layout
 * that depends on text height runs twice. The first run has Blad::tekenen off and only measures;
 * the second draws, using the choice the measurement made (full or short pair tests, pupils per
 * page). schrijfPdf wraps either drawing in an A4 PDF written through QSaveFile.
 */
#include "results/Rapport.h"

#include "help/Verwarringen.h"
#include "platform/Opmaak.h"
#include "platform/Woordsoort.h"

#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <algorithm>
#include <functional>

namespace Rapport {

namespace {

// A fixed Dutch locale, so month names in dates are Dutch whatever the system language.
const QLocale kNederlands(QLocale::Dutch, QLocale::Netherlands);

QString datum(const QDate& d) {
    return kNederlands.toString(d, QStringLiteral("d MMMM yyyy"));
}

// "12 van 16 goed (75%)", or "geen antwoorden".
QString staafTekst(const ResultatenBron::Telling& t) {
    if (t.antwoorden <= 0)
        return QStringLiteral("geen antwoorden");
    // The text reads percent first: 12 right of 16 gives "75% (12 van 16 goed)".
    return QStringLiteral("%1 (%2 van %3 goed)").arg(Leerlingbeeld::procent(t)).arg(t.goed).arg(t.antwoorden);
}

// A page being filled from the top, in millimetres.
class Blad {
public:
    // m_mm is device units per millimetre, from the vertical logical DPI; at the 600 dpi set by
    // schrijfPdf that is about 23.6. The device's width and height are kept converted to mm.
    Blad(QPainter& p, const QPagedPaintDevice& apparaat)
        : m_p(p), m_mm(apparaat.logicalDpiY() / 25.4), m_breedte(apparaat.width() / m_mm),
          m_hoogte(apparaat.height() / m_mm) {}

    double breedte() const { return m_breedte; }
    double hoogte() const { return m_hoogte; }
    double y = 0;
    bool tekenen = true; // false: only measure

    QRectF vak(double x, double y, double b, double h) const { return {x * m_mm, y * m_mm, b * m_mm, h * m_mm}; }
    double mm(double n) const { return n * m_mm; }

    // Text from x to the right edge (or `b` wide), wrapped; returns its height in mm.
    double tekst(double x, double yy, const QString& t, const QFont& f, double b = -1,
                 int uitlijning = Qt::AlignLeft | Qt::AlignTop, double h = -1) {
        m_p.setFont(f);
        const double wijd = b > 0 ? b : m_breedte - x;
        // Draws into a box `h` mm tall when given, so vertical alignment works, else 1000 mm so
        // nothing is cut off. The height is measured separately with top alignment, so it is the
        // text's own height either way.
        const QRectF r = vak(x, yy, wijd, h > 0 ? h : 1000);
        const QRectF nodig = m_p.boundingRect(
            vak(x, yy, wijd, 1000), (uitlijning & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap, t);
        // With tekenen off, the font is still set and the text measured, which is what the
        // measuring passes rely on.
        if (tekenen)
            m_p.drawText(r, uitlijning | Qt::TextWordWrap, t);
        return nodig.height() / m_mm;
    }
    // A paragraph at the current height; moves down past it and `na` mm more.
    void alinea(const QString& t, const QFont& f, double na = 1.5, double x = 0) { y += tekst(x, y, t, f) + na; }

    void lijn(double x1, double y1, double x2, double y2, double dikte = 0.3) {
        if (!tekenen)
            return;
        m_p.setPen(QPen(Qt::black, mm(dikte)));
        m_p.drawLine(QPointF(mm(x1), mm(y1)), QPointF(mm(x2), mm(y2)));
    }

    QPainter& p() { return m_p; }

private:
    QPainter& m_p;
    double m_mm;
    double m_breedte;
    double m_hoogte;
};

// A type's name over its column: the two longest names broken where a reader expects it.
QString kolomKop(int soort) {
    QString naam = Woordsoort::naam(soort);
    // Types 7 and 9 get a hyphen and line break inserted after their 4th and 6th character
    // respectively, to fit the narrow class columns.
    if (soort == 7 || soort == 9)
        naam.insert(soort == 7 ? 4 : 6, QStringLiteral("-\n"));
    return naam;
}

QFont letter(double punten, bool vet = false, bool schuin = false) {
    QFont f = Opmaak::arial(punten, vet);
    f.setItalic(schuin);
    return f;
}

// A bar of `lengte` mm for a share right: the filled part solid dark grey for this period, hatched
// for the earlier answers, so the two tell apart without colour.
void staaf(Blad& blad, double x, double y, double lengte, double hoogte, double deel, bool eerder) {
    QPainter& p = blad.p();
    const QRectF spoor = blad.vak(x, y, lengte, hoogte);
    p.setPen(QPen(Qt::black, blad.mm(0.25)));
    p.setBrush(Qt::white);
    p.drawRect(spoor);
    // A share of 0 leaves only the empty outline.
    if (deel > 0) {
        QRectF vol = spoor;
        vol.setWidth(spoor.width() * deel);
        p.setPen(Qt::NoPen);
        // Earlier answers get a light grey fill overlaid with black diagonal hatching. The brush
        // is scaled to 0.25 mm, so the hatching's density does not depend on the device
        // resolution.
        if (eerder) {
            p.setBrush(QColor(235, 235, 235));
            p.drawRect(vol);
            QBrush arcering(Qt::black, Qt::BDiagPattern);
            QTransform dichter;
            dichter.scale(blad.mm(0.25), blad.mm(0.25));
            arcering.setTransform(dichter);
            p.setBrush(arcering);
        } else {
            p.setBrush(QColor(60, 60, 60));
        }
        p.drawRect(vol);
        p.setPen(QPen(Qt::black, blad.mm(0.25)));
        p.setBrush(Qt::NoBrush);
        // The outline is drawn again so the fill does not cover its edge.
        p.drawRect(spoor);
    }
}

void kop(Blad& blad, const QString& titel, const QString& naam) {
    blad.alinea(titel, letter(20, true), 1);
    if (!naam.isEmpty())
        blad.alinea(naam, letter(16, true), 2);
}

void voet(Blad& blad, const QDateTime& tot, int pagina = 0, int paginas = 0) {
    // The foot sits 6 mm above the page's bottom, with its rule 1.5 mm higher; tekenLeerling's 9
    // mm check keeps its text clear of this band.
    const double y = blad.hoogte() - 6;
    blad.lijn(0, y - 1.5, blad.breedte(), y - 1.5, 0.2);
    blad.tekst(0, y, datumTekst(tot) + QStringLiteral(" met Taalpit"), letter(9));
    // Page numbers appear only on reports of more than one page, right-aligned on the same line as
    // the date.
    if (paginas > 1)
        blad.tekst(0, y, QStringLiteral("blad %1 van %2").arg(pagina).arg(paginas), letter(9), blad.breedte(),
                   Qt::AlignRight | Qt::AlignTop);
}

} // namespace

Leerlingrapport leerlingrapport(const QString& naam, const QList<Antwoord>& antwoorden, const QDateTime& van,
                                const QDateTime& nu) {
    Leerlingrapport r;
    r.naam = naam;
    r.van = van;
    r.tot = nu;
    // The list is oldest first, so the first answer at or after `van` gives the period's first
    // day.
    for (const Antwoord& a : antwoorden)
        if (!van.isValid() || a.tijd >= van) {
            r.eersteDag = a.tijd.toLocalTime().date();
            break;
        }
    // Her name as she typed it first, whichever spelling the teacher asked for.
    if (!antwoorden.isEmpty())
        r.naam = antwoorden.first().naam;
    // The period runs from van with no end. The earlier count, before van, is made only when van
    // is valid; otherwise it stays zero and the drawing shows no comparison bars.
    r.periode = Leerlingbeeld::tel(antwoorden, van, QDateTime());
    if (van.isValid())
        r.eerder = Leerlingbeeld::tel(antwoorden, QDateTime(), van);
    r.verwisselingen = Leerlingbeeld::verwisselingen(antwoorden, van, 3);
    return r;
}

Paar meestVerwisseld(const QList<Antwoord>& antwoorden) {
    QHash<int, Paar> paren;
    for (const Antwoord& a : antwoorden) {
        // Only types 0 to 9 and wrong choices count, which keeps the key laag*10+hoog unique per
        // pair: asked 7 and chose 2 gives key 27 and adds to bAlsA.
        if (a.gekozen < 0 || a.gekozen > 9 || a.gevraagd < 0 || a.gevraagd > 9 || a.gekozen == a.gevraagd)
            continue;
        const int laag = std::min(a.gevraagd, a.gekozen), hoog = std::max(a.gevraagd, a.gekozen);
        Paar& p = paren[laag * 10 + hoog];
        p.a = laag;
        p.b = hoog;
        (a.gevraagd == laag ? p.aAlsB : p.bAlsA) += 1;
    }
    Paar beste;
    for (auto it = paren.cbegin(); it != paren.cend(); ++it) {
        const Paar& p = it.value();
        // beste starts with a = -1 and a count of 0, so any stored pair beats it. Equal counts go
        // to the lower (a, b), which makes the result independent of the hash's order.
        if (p.aantal() > beste.aantal() ||
            (p.aantal() == beste.aantal() && beste.a >= 0 && std::pair(p.a, p.b) < std::pair(beste.a, beste.b)))
            beste = p;
    }
    return beste;
}

Klasrapport klasrapport(const QList<ResultatenBron::Leerling>& leerlingen, const QList<Antwoord>& antwoorden,
                        const QDateTime& van, const QDateTime& nu) {
    Klasrapport r;
    r.van = van;
    r.tot = nu;
    r.leerlingen = leerlingen;
    // The class totals add up the pupils' per-type counts as passed in; the answer list is used
    // only for the first day and the mix-up.
    for (const auto& l : leerlingen)
        for (int s = 0; s < Woordsoort::Aantal; ++s) {
            r.totaal[s].antwoorden += l.soorten[s].antwoorden;
            r.totaal[s].goed += l.soorten[s].goed;
        }
    QList<Antwoord> periode;
    for (const Antwoord& a : antwoorden)
        if (!van.isValid() || a.tijd >= van)
            periode.append(a);
    if (!periode.isEmpty())
        r.eersteDag = periode.first().tijd.toLocalTime().date();
    r.meestVerwisseld = meestVerwisseld(periode);
    return r;
}

QString periodeTekst(const QDateTime& van, const QDateTime& tot, const QDate& eersteDag) {
    const QString einde = datum(tot.toLocalTime().date());
    // Three forms: a set start date, all answers with the first day known, or all answers with no
    // first day.
    if (van.isValid())
        return QStringLiteral("Periode: %1 tot en met %2").arg(datum(van.toLocalTime().date()), einde);
    if (eersteDag.isValid())
        return QStringLiteral("Periode: alle antwoorden (%1 tot en met %2)").arg(datum(eersteDag), einde);
    return QStringLiteral("Periode: alle antwoorden tot en met %1").arg(einde);
}

QString datumTekst(const QDateTime& tijd) {
    return QStringLiteral("Gemaakt op %1").arg(datum(tijd.toLocalTime().date()));
}

QString verwisselTekst(const ResultatenBron::Verwisseling& v) {
    return QStringLiteral("%1 gekozen waar het een %2 was: %3 keer")
        .arg(Woordsoort::naam(v.gekozen), Woordsoort::naam(v.gevraagd))
        .arg(v.aantal);
}

QString paarTekst(const Paar& p) {
    if (p.a < 0)
        return QString();
    const QString a = Woordsoort::naam(p.a), b = Woordsoort::naam(p.b);
    QString uitleg;
    // Both directions: 12 times b chosen for a and 5 the other way gives "12 keer b gekozen voor
    // een a, 5 keer andersom". One direction only gives a "steeds" sentence.
    if (p.aAlsB > 0 && p.bAlsA > 0)
        uitleg = QStringLiteral("%1 keer %2 gekozen voor een %3, %4 keer andersom").arg(p.aAlsB).arg(b, a).arg(p.bAlsA);
    else if (p.aAlsB > 0)
        uitleg = QStringLiteral("steeds %1 gekozen voor een %2").arg(b, a);
    else
        uitleg = QStringLiteral("steeds %1 gekozen voor een %2").arg(a, b);
    return QStringLiteral("%1 en %2: %3 keer door elkaar gehaald (%4)").arg(a, b).arg(p.aantal()).arg(uitleg);
}

QColor celKleur(double deel) {
    // Hue from red (0) to green (120) through yellow; light, so the black figures stay clear.
    const double d = std::clamp(deel, 0.0, 1.0);
    // Shares outside 0..1 are clamped. 0.5 gives a hue of 60 degrees, yellow, at saturation 0.38
    // and full value.
    return QColor::fromHsvF(static_cast<float>(d * 120.0 / 360.0), 0.38f, 1.0f);
}

void tekenLeerling(QPagedPaintDevice& apparaat, const Leerlingrapport& r) {
    apparaat.setPageOrientation(QPageLayout::Portrait);
    apparaat.setPageMargins(QMarginsF(18, 15, 18, 15), QPageLayout::Millimeter);
    QPainter p(&apparaat);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    Blad blad(p, apparaat);

    kop(blad, QStringLiteral("Rapport woordsoorten"), r.naam);
    blad.alinea(periodeTekst(r.van, r.tot, r.eersteDag), letter(11));
    // Practice answers are named in the count line but kept out of the bars, which use only the
    // soorten counts.
    QString aantal = QStringLiteral("Aantal antwoorden: %1").arg(r.periode.antwoorden());
    if (r.periode.herhalingen() > 0)
        aantal += QStringLiteral(" (en %1 bij het oefenen van eigen fouten; die tellen hieronder niet mee)")
                      .arg(r.periode.herhalingen());
    blad.alinea(aantal, letter(11), 5);

    // The bars: per word type this period and, hatched, all answers before it.
    blad.alinea(QStringLiteral("Goed per woordsoort"), letter(14, true), 2);
    // Layout in mm: a label column 47 wide, bars starting at 50 mm that are 70 long and 4.2 high,
    // in rows 12.5 apart.
    const double naamB = 47, x0 = 50, lengte = 70, hoogte = 4.2, rij = 12.5;
    const bool vergelijk = r.van.isValid();
    {
        // Legend.
        double x = x0;
        // The legend shows full sample bars, solid, and hatched only when there is an earlier
        // period to compare.
        staaf(blad, x, blad.y + 0.4, 10, 3.2, 1.0, false);
        x += 12;
        blad.tekst(x, blad.y, QStringLiteral("deze periode"), letter(9), 40);
        if (vergelijk) {
            x += 30;
            staaf(blad, x, blad.y + 0.4, 10, 3.2, 1.0, true);
            blad.tekst(x + 12, blad.y, QStringLiteral("alle eerdere antwoorden"), letter(9), 60);
        }
        blad.y += 6;
    }
    for (int s = 0; s < Woordsoort::Aantal; ++s) {
        const double y = blad.y + s * rij;
        // Even rows get a light grey band so a row can be followed across the page.
        if (s % 2 == 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(244, 244, 244));
            p.drawRect(blad.vak(0, y, blad.breedte(), rij));
        }
        p.setPen(Qt::black);
        blad.tekst(0, y, Woordsoort::naam(s), letter(10.5, true), naamB, Qt::AlignRight | Qt::AlignVCenter, rij);
        const auto& nu = r.periode.soorten[s];
        const auto& voor = r.eerder.soorten[s];
        // With a comparison, the two bars stack just above and below the row's middle, this period
        // on top; alone, the bar is centred in the row.
        const double by = vergelijk ? y + rij / 2 - hoogte - 0.6 : y + (rij - hoogte) / 2;
        staaf(blad, x0, by, lengte, hoogte, nu.antwoorden > 0 ? double(nu.goed) / nu.antwoorden : 0, false);
        p.setPen(Qt::black);
        // The label is bold only when the type has answers in the period.
        blad.tekst(x0 + lengte + 2.5, by - 0.6, staafTekst(nu), letter(9.5, nu.antwoorden > 0), 60);
        if (vergelijk) {
            const double ey = y + rij / 2 + 0.6;
            staaf(blad, x0, ey, lengte, hoogte, voor.antwoorden > 0 ? double(voor.goed) / voor.antwoorden : 0, true);
            p.setPen(Qt::black);
            blad.tekst(x0 + lengte + 2.5, ey - 0.6, staafTekst(voor), letter(9.5), 60);
        }
    }
    // The rows were drawn at offsets from blad.y, so y moves past all of them in one step.
    blad.y += Woordsoort::Aantal * rij + 3;
    const ResultatenBron::Telling alles = Leerlingbeeld::samen(r.periode.soorten);
    blad.alinea(QStringLiteral("Alle woordsoorten samen: %1").arg(staafTekst(alles)), letter(11, true), 6);

    // The three mix-ups she makes most, each with the test that tells the two types apart.
    blad.alinea(QStringLiteral("Het vaakst door elkaar gehaald"), letter(14, true), 2);
    if (r.verwisselingen.isEmpty())
        blad.alinea(QStringLiteral("In deze periode geen woordsoorten door elkaar gehaald."), letter(11));
    // Each with the test that tells the two types apart, from the content file of mixed-up pairs: the
    // full test where all three end above the foot, else the short one.
    const auto verwisselingen = [&](bool volledig) {
        for (int i = 0; i < r.verwisselingen.size(); ++i) {
            const auto& v = r.verwisselingen[i];
            blad.alinea(QStringLiteral("%1. %2").arg(i + 1).arg(verwisselTekst(v)), letter(11), 0.8);
            // Full or short test text comes from the shared Verwarringen instance; an empty test
            // adds 1.5 mm instead of a line.
            const QString toets = volledig ? Verwarringen::gedeeld().toets(v.gevraagd, v.gekozen)
                                           : Verwarringen::gedeeld().korteToets(v.gevraagd, v.gekozen);
            if (!toets.isEmpty())
                blad.alinea(QStringLiteral("Zo zie je het verschil: ") + toets, letter(10, false, true), 2, 5);
            else
                blad.y += 1.5;
        }
    };
    // The first pass measures the full tests without drawing. If they end no lower than 9 mm above
    // the page's bottom, clear of the foot, the second pass draws them; otherwise it draws the
    // short ones from the same starting height.
    const double begin = blad.y;
    blad.tekenen = false;
    verwisselingen(true);
    const bool volledig = blad.y <= blad.hoogte() - 9;
    blad.tekenen = true;
    blad.y = begin;
    verwisselingen(volledig);
    voet(blad, r.tot);
}

void tekenKlas(QPagedPaintDevice& apparaat, const Klasrapport& r) {
    apparaat.setPageOrientation(QPageLayout::Landscape);
    apparaat.setPageMargins(QMarginsF(15, 12, 15, 12), QPageLayout::Millimeter);
    QPainter p(&apparaat);
    p.setRenderHint(QPainter::Antialiasing);
    Blad blad(p, apparaat);

    const double naamB = 46, totaalB = 22;
    // The width left after the name and total columns is split equally among the types.
    const double celB = (blad.breedte() - naamB - totaalB) / Woordsoort::Aantal;
    const double kopH = 11, rijH = 7.2;
    const double onder = blad.hoogte() - 30; // room for the totals, the mix-up line and the foot

    // How many pupils fit on a page below the heading.
    const auto koppen = [&](bool eerste) {
        // Each page starts at the top. The first page adds the period, the count line and the
        // reading guide; later pages only the period, marked as continued.
        blad.y = 0;
        kop(blad, QStringLiteral("Klasrapport woordsoorten"), QString());
        if (eerste) {
            blad.alinea(periodeTekst(r.van, r.tot, r.eersteDag), letter(11), 0.5);
            // The answer count for the intro line, summed over the class totals.
            int antwoorden = 0;
            for (const auto& t : r.totaal)
                antwoorden += t.antwoorden;
            blad.alinea(QStringLiteral("%1 leerlingen, %2 antwoorden. Per vak: het percentage goed en (tussen haakjes) "
                                       "het aantal antwoorden; de kleur loopt van rood (weinig goed) naar groen (veel "
                                       "goed). Het oefenen van eigen fouten telt niet mee.")
                            .arg(r.leerlingen.size())
                            .arg(antwoorden),
                        letter(9.5), 3);
        } else {
            blad.alinea(periodeTekst(r.van, r.tot, r.eersteDag) + QStringLiteral(" (vervolg)"), letter(11), 3);
        }
        // Column headings.
        const double y = blad.y;
        p.setPen(Qt::black);
        blad.tekst(1, y, QStringLiteral("Leerling"), letter(9, true), naamB - 2, Qt::AlignLeft | Qt::AlignBottom, kopH);
        for (int s = 0; s < Woordsoort::Aantal; ++s)
            blad.tekst(naamB + s * celB, y, kolomKop(s), letter(8.5, true), celB, Qt::AlignHCenter | Qt::AlignBottom,
                       kopH);
        blad.tekst(naamB + Woordsoort::Aantal * celB, y, QStringLiteral("alle soorten"), letter(8.5, true), totaalB,
                   Qt::AlignHCenter | Qt::AlignBottom, kopH);
        blad.y += kopH;
        blad.lijn(0, blad.y, blad.breedte(), blad.y, 0.4);
    };
    const auto cel = [&](double x, double y, double b, const ResultatenBron::Telling& t, bool vet) {
        // A cell without answers gets no colour and an en dash; the fill is also skipped when only
        // measuring.
        if (t.antwoorden > 0 && blad.tekenen) {
            p.setPen(Qt::NoPen);
            p.setBrush(celKleur(double(t.goed) / t.antwoorden));
            p.drawRect(blad.vak(x + 0.3, y + 0.3, b - 0.6, rijH - 0.6));
        }
        p.setPen(Qt::black);
        const QString tekst = t.antwoorden > 0
                                  ? QStringLiteral("%1 (%2)").arg(Leerlingbeeld::procent(t)).arg(t.antwoorden)
                                  : QStringLiteral("–");
        blad.tekst(x, y, tekst, letter(9, vet), b, Qt::AlignCenter, rijH);
    };
    const auto rij = [&](const QString& naam, const ResultatenBron::PerSoort& soorten, bool vet) {
        const double y = blad.y;
        p.setPen(Qt::black);
        // One line per name: a long one is cut with an ellipsis rather than run into the cells.
        p.setFont(letter(9.5, vet));
        // The font is set first so that fontMetrics measures the same font the name is drawn in;
        // the name is cut to the column width less 2 mm.
        const QString kort = p.fontMetrics().elidedText(naam, Qt::ElideRight, int(blad.mm(naamB - 2)));
        blad.tekst(1, y, kort, letter(9.5, vet), naamB - 2, Qt::AlignLeft | Qt::AlignVCenter, rijH);
        for (int s = 0; s < Woordsoort::Aantal; ++s)
            cel(naamB + s * celB, y, celB, soorten[s], vet);
        cel(naamB + Woordsoort::Aantal * celB, y, totaalB, Leerlingbeeld::samen(soorten), true);
        blad.y += rijH;
        blad.lijn(0, blad.y, blad.breedte(), blad.y, 0.1);
    };

    // Pages: as many pupils on each as fit; the totals and the mix-up under the last.
    blad.tekenen = false;
    koppen(true);
    // The rows that fit between the end of the heading and `onder`, at least 1, so a page always
    // holds a pupil even under a very tall heading.
    const int perEerste = std::max(1, int((onder - blad.y) / rijH));
    koppen(false);
    const int perVolgend = std::max(1, int((onder - blad.y) / rijH));
    blad.tekenen = true;
    const int aantal = int(r.leerlingen.size());
    // The first page takes perEerste pupils and the others perVolgend each, rounded up: 50 pupils
    // with 18 and 22 give 1 + (32 + 21) / 22 = 3 pages.
    const int paginas = aantal <= perEerste ? 1 : 1 + (aantal - perEerste + perVolgend - 1) / perVolgend;
    int volgende = 0;
    for (int pagina = 0; pagina < paginas; ++pagina) {
        if (pagina > 0)
            apparaat.newPage();
        koppen(pagina == 0);
        const int tot = std::min(aantal, volgende + (pagina == 0 ? perEerste : perVolgend));
        for (; volgende < tot; ++volgende)
            rij(r.leerlingen[volgende].naam, r.leerlingen[volgende].soorten, false);
        // Only the last page gets the whole-class row and the mix-up line, in the 30 mm kept free
        // under the rows.
        if (pagina == paginas - 1) {
            blad.lijn(0, blad.y + 0.6, blad.breedte(), blad.y + 0.6, 0.3);
            blad.y += 1.2;
            rij(QStringLiteral("Hele klas"), r.totaal, true);
            blad.y += 4;
            const QString paar = paarTekst(r.meestVerwisseld);
            blad.alinea(paar.isEmpty() ? QStringLiteral("De klas heeft in deze periode geen woordsoorten door elkaar "
                                                        "gehaald.")
                                       : QStringLiteral("Het vaakst door elkaar gehaald in de klas: ") + paar + u'.',
                        letter(11, true));
        }
        voet(blad, r.tot, pagina + 1, paginas);
    }
}

namespace {

bool schrijfPdf(const QString& pad, const QString& titel, const std::function<void(QPagedPaintDevice&)>& teken,
                QString* fout) {
    QSaveFile bestand(pad);
    if (!bestand.open(QIODevice::WriteOnly)) {
        if (fout)
            *fout = bestand.errorString();
        return false;
    }
    {
        // The writer lives in its own block, so it is destroyed, finishing the PDF, before the
        // file's error state is checked and the file is committed.
        QPdfWriter pdf(&bestand);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        // A4 at 600 dpi; Blad converts every millimetre position using this resolution.
        pdf.setResolution(600);
        pdf.setTitle(titel);
        pdf.setCreator(QStringLiteral("Taalpit"));
        teken(pdf);
    }
    // A write error or failed commit leaves the target file as it was, with the reason in `fout`
    // when one is given.
    if (bestand.error() != QFileDevice::NoError || !bestand.commit()) {
        if (fout)
            *fout = bestand.errorString();
        return false;
    }
    return true;
}

} // namespace

bool pdfLeerling(const QString& pad, const Leerlingrapport& rapport, QString* fout) {
    // The PDF title carries the pupil's name. The drawing is passed as a callback, so schrijfPdf
    // serves both reports.
    return schrijfPdf(
        pad, QStringLiteral("Rapport woordsoorten: %1").arg(rapport.naam),
        [&](QPagedPaintDevice& apparaat) { tekenLeerling(apparaat, rapport); }, fout);
}

bool pdfKlas(const QString& pad, const Klasrapport& rapport, QString* fout) {
    return schrijfPdf(
        pad, QStringLiteral("Klasrapport woordsoorten"),
        [&](QPagedPaintDevice& apparaat) { tekenKlas(apparaat, rapport); }, fout);
}

} // namespace Rapport
