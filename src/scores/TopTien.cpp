#include "scores/TopTien.h"

#include "platform/Cp1252.h"

#include <charconv>
#include <cmath>

namespace {

constexpr int kNaamBreedte = 25;

bool isBlanco(QChar c) {
    return c == u' ' || c == u'\t';
}

qsizetype slaBlancoOver(QStringView tekst, qsizetype pos) {
    while (pos < tekst.size() && isBlanco(tekst.at(pos)))
        ++pos;
    return pos;
}

QStringView zonderBlancoAchter(QStringView tekst) {
    while (!tekst.isEmpty() && isBlanco(tekst.back()))
        tekst.chop(1);
    return tekst;
}

// A decimal number with "." as separator and nothing else in the field; infinities and NaN are
// refused so the table stays sortable and writable.
bool leesGetal(QStringView veld, double& uit) {
    veld = zonderBlancoAchter(veld);
    if (veld.isEmpty())
        return false;
    const QByteArray latijn = veld.toLatin1();
    const char* begin = latijn.constData();
    const char* eind = begin + latijn.size();
    double waarde = 0;
    const auto [ptr, fout] = std::from_chars(begin, eind, waarde);
    if (fout != std::errc() || ptr != eind || !std::isfinite(waarde))
        return false;
    uit = waarde;
    return true;
}

double eindig(double getal) {
    return std::isfinite(getal) ? getal : 0.0;
}

// A double quote cannot stand inside the quoted name and a line break would split the record.
QString schrijfbareNaam(QString naam) {
    naam.replace(u'"', u'\'');
    // Control characters (CR, LF, tab, bell, escape, ...) would break the line or shift the columns.
    for (QChar& c : naam)
        if (c.unicode() < 32 || c.unicode() == 127)
            c = u' ';
    return naam;
}

} // namespace

const Notering& TopTien::notering(int rang) const {
    static const Notering leeg;
    if (rang < 1 || rang > aantal)
        return leeg;
    return m_noteringen[static_cast<std::size_t>(rang - 1)];
}

void TopTien::zet(int rang, const Notering& n) {
    if (rang < 1 || rang > aantal)
        return;
    m_noteringen[static_cast<std::size_t>(rang - 1)] = {n.naam, eindig(n.score), eindig(n.niveau)};
}

QByteArray TopTien::getalTekst(double getal) {
    if (!std::isfinite(getal))
        getal = 0;
    if (getal == 0)
        getal = 0; // no "-0"
    // Room for the 309 digits of the largest whole double, a sign and a fraction.
    char buffer[400];
    const bool heel = getal == std::trunc(getal);
    const auto resultaat = heel ? std::to_chars(buffer, buffer + sizeof buffer, getal, std::chars_format::fixed)
                                : std::to_chars(buffer, buffer + sizeof buffer, getal);
    return QByteArray(buffer, resultaat.ptr - buffer);
}

QByteArray TopTien::record(const Notering& n) {
    QByteArray uit;
    uit.reserve(n.naam.size() + 12);
    uit.append('"');
    uit.append(Cp1252::codeer(schrijfbareNaam(n.naam)));
    uit.append("\",");
    uit.append(getalTekst(n.score));
    uit.append(',');
    uit.append(getalTekst(n.niveau));
    return uit;
}

bool TopTien::leesRecord(QStringView regel, Notering& uit) {
    qsizetype pos = slaBlancoOver(regel, 0);
    QString naam;
    if (pos < regel.size() && regel.at(pos) == u'"') {
        const qsizetype sluit = regel.indexOf(u'"', pos + 1);
        if (sluit < 0)
            return false;
        naam = regel.sliced(pos + 1, sluit - pos - 1).toString();
        pos = slaBlancoOver(regel, sluit + 1);
        if (pos >= regel.size() || regel.at(pos) != u',')
            return false;
    } else {
        // A hand-edited file may leave the name unquoted: it runs to the comma.
        const qsizetype komma = regel.indexOf(u',', pos);
        if (komma < 0)
            return false;
        naam = zonderBlancoAchter(regel.sliced(pos, komma - pos)).toString();
        pos = komma;
    }
    pos = slaBlancoOver(regel, pos + 1);
    const qsizetype komma = regel.indexOf(u',', pos);
    if (komma < 0)
        return false;
    double score = 0;
    double niveau = 0;
    if (!leesGetal(regel.sliced(pos, komma - pos), score))
        return false;
    pos = slaBlancoOver(regel, komma + 1);
    if (!leesGetal(regel.sliced(pos), niveau))
        return false;
    uit = {naam, score, niveau};
    return true;
}

int TopTien::leesRecords(const QByteArray& bytes) {
    int rang = 0;
    const QStringList regels = Cp1252::regels(bytes);
    for (const QString& regel : regels) {
        if (rang == aantal)
            break;
        Notering n;
        if (leesRecord(regel, n))
            zet(++rang, n);
    }
    return rang;
}

QByteArray TopTien::naarBytes() const {
    QByteArray uit;
    for (const Notering& n : m_noteringen) {
        uit.append(record(n));
        uit.append("\r\n");
    }
    return uit;
}

int TopTien::voegScoreToe(const QString& naam, double score, double niveau) {
    if (!std::isfinite(score) || !std::isfinite(niveau))
        return 0;
    if (!(score > this->score(aantal)))
        return 0;
    int plek = 1;
    while (plek < aantal && !(this->score(plek) < score))
        ++plek;
    for (int r = aantal; r > plek; --r)
        zet(r, notering(r - 1));
    zet(plek, {naam, score, niveau});
    return plek;
}

QString TopTien::lijstRegel(int rang) const {
    const Notering& n = notering(rang);
    QString regel = QString::number(rang);
    regel += rang < aantal ? QStringLiteral(". ") : QStringLiteral(".");
    regel += n.naam;
    if (n.naam.size() < kNaamBreedte)
        regel += QString(kNaamBreedte - n.naam.size(), u' ');
    regel += QStringLiteral("  ");
    regel += QString::fromLatin1(getalTekst(n.score));
    regel += QStringLiteral("    ");
    regel += QString::fromLatin1(getalTekst(n.niveau));
    return regel;
}

QStringList TopTien::lijstRegels() const {
    QStringList uit;
    uit.reserve(aantal);
    for (int r = 1; r <= aantal; ++r)
        uit.append(lijstRegel(r));
    return uit;
}
