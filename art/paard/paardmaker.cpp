// Writes the farewell horse as a placeable Windows Metafile from the drawing in paard.txt.
//
// Usage: taalpit_paardmaker <output.wmf> [preview.png]
//
// The drawing is a list of commands, one per line (numbers may run on over the next lines, '#'
// starts a comment):
//   venster B H          size of the picture in drawing units
//   schaal S             logical metafile units per drawing unit
//   perinch N            logical units per inch in the placeable header
//   pen R G B W | pen geen       outline colour and width in drawing units
//   kwast R G B | kwast geen     fill colour
//   kromme x y x y ...   closed smooth shape through the points (a Catmull-Rom spline)
//   lijn x y x y ...     open smooth line through the points
//   veelhoek x y ...     closed shape with straight sides
//   ellips cx cy rx ry   ellipse by centre and radii
// Curves are flattened into polygons here, so the file needs only the common records.

#include "platform/Wmf.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#ifndef PAARD_BRON
#error "PAARD_BRON must name the drawing source paard.txt"
#endif

namespace {

struct Punt {
    double x, y;
};

struct Kleur {
    int r, g, b;
    bool operator==(const Kleur&) const = default;
};

struct PenKeuze {
    std::optional<Kleur> kleur; // none: no outline
    int breedte = 0;
    bool operator==(const PenKeuze&) const = default;
};

// Collects records and writes them behind the two headers.
class WmfSchrijver {
public:
    void record(uint16_t functie, const std::vector<int>& parameters) {
        const uint32_t grootte = 3 + static_cast<uint32_t>(parameters.size());
        m_woorden.push_back(static_cast<uint16_t>(grootte & 0xFFFF));
        m_woorden.push_back(static_cast<uint16_t>(grootte >> 16));
        m_woorden.push_back(functie);
        for (int p : parameters)
            m_woorden.push_back(static_cast<uint16_t>(p));
        m_grootsteRecord = std::max(m_grootsteRecord, grootte);
    }

    // Objects take the lowest free slot of the table, as the player does.
    int maakObject() {
        int plek = 0;
        while (m_bezet.count(plek))
            ++plek;
        m_bezet.insert(plek);
        m_maxObjecten = std::max(m_maxObjecten, plek + 1);
        return plek;
    }
    void verwijderObject(int plek) {
        record(0x01F0, {plek});
        m_bezet.erase(plek);
    }
    std::set<int> bezet() const { return m_bezet; }

    QByteArray bytes(int breedte, int hoogte, int perInch) const {
        QByteArray uit;
        const auto woord = [&](uint16_t w) {
            uit.append(static_cast<char>(w & 0xFF));
            uit.append(static_cast<char>(w >> 8));
        };
        const std::vector<uint16_t> kop = {0xCDD7,
                                           0x9AC6,
                                           0,
                                           0,
                                           0,
                                           static_cast<uint16_t>(breedte),
                                           static_cast<uint16_t>(hoogte),
                                           static_cast<uint16_t>(perInch),
                                           0,
                                           0};
        uint16_t som = 0;
        for (uint16_t w : kop) {
            woord(w);
            som ^= w;
        }
        woord(som);
        const uint32_t totaal = 9 + static_cast<uint32_t>(m_woorden.size()) + 3;
        for (uint16_t w : {uint16_t(1), uint16_t(9), uint16_t(0x0300), uint16_t(totaal & 0xFFFF),
                           uint16_t(totaal >> 16), uint16_t(m_maxObjecten), uint16_t(m_grootsteRecord & 0xFFFF),
                           uint16_t(m_grootsteRecord >> 16), uint16_t(0)})
            woord(w);
        for (uint16_t w : m_woorden)
            woord(w);
        for (uint16_t w : {uint16_t(3), uint16_t(0), uint16_t(0)}) // end of file
            woord(w);
        return uit;
    }

private:
    std::vector<uint16_t> m_woorden;
    std::set<int> m_bezet;
    int m_maxObjecten = 0;
    uint32_t m_grootsteRecord = 3;
};

// Points of a Catmull-Rom spline through the given points, about every 4 drawing units.
std::vector<Punt> vloeiend(const std::vector<Punt>& p, bool gesloten) {
    const int n = static_cast<int>(p.size());
    if (n < 3)
        return p;
    const auto bij = [&](int i) {
        if (gesloten)
            return p[((i % n) + n) % n];
        return p[std::clamp(i, 0, n - 1)];
    };
    std::vector<Punt> uit;
    const int stukken = gesloten ? n : n - 1;
    for (int i = 0; i < stukken; ++i) {
        const Punt a = bij(i - 1), b = bij(i), c = bij(i + 1), d = bij(i + 2);
        const double lengte = std::hypot(c.x - b.x, c.y - b.y);
        const int stappen = std::max(3, static_cast<int>(std::ceil(lengte / 4.0)));
        for (int s = 0; s < stappen; ++s) {
            const double t = double(s) / stappen, t2 = t * t, t3 = t2 * t;
            const auto mix = [&](double a0, double b0, double c0, double d0) {
                return 0.5 * (2 * b0 + (-a0 + c0) * t + (2 * a0 - 5 * b0 + 4 * c0 - d0) * t2 +
                              (-a0 + 3 * b0 - 3 * c0 + d0) * t3);
            };
            uit.push_back({mix(a.x, b.x, c.x, d.x), mix(a.y, b.y, c.y, d.y)});
        }
    }
    if (!gesloten)
        uit.push_back(p.back());
    return uit;
}

class Tekenaar {
public:
    bool lees(const QString& bron) {
        QFile f(bron);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(bron));
            return false;
        }
        // A command word and the arguments after it, which may run on over the following lines.
        QString opdracht;
        QStringList argumenten;
        int regelNr = 0, opdrachtRegel = 0;
        const auto sluit = [&] { return opdracht.isEmpty() || voerUit(opdracht, argumenten, bron, opdrachtRegel); };
        QTextStream in(&f);
        while (!in.atEnd()) {
            QString regel = in.readLine();
            ++regelNr;
            const qsizetype hekje = regel.indexOf(u'#');
            if (hekje >= 0)
                regel.truncate(hekje);
            for (const QString& woord : regel.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                bool getal = false;
                woord.toDouble(&getal);
                if (getal || woord == u"geen") {
                    if (opdracht.isEmpty()) {
                        std::fprintf(stderr, "%s:%d: argument without a command\n", qPrintable(bron), regelNr);
                        return false;
                    }
                    argumenten << woord;
                    continue;
                }
                if (!sluit())
                    return false;
                opdracht = woord;
                argumenten.clear();
                opdrachtRegel = regelNr;
            }
        }
        return sluit();
    }

    QByteArray bytes() {
        if (!m_begonnen)
            begin();
        for (int plek : m_schrijver.bezet())
            m_schrijver.verwijderObject(plek);
        return m_schrijver.bytes(logisch(m_breedte), logisch(m_hoogte), m_perInch);
    }

    QSize grootte() const { return QSize(int(std::lround(m_breedte)), int(std::lround(m_hoogte))); }

private:
    int logisch(double v) const { return static_cast<int>(std::lround(v * m_schaal)); }

    bool voerUit(const QString& opdracht, const QStringList& argumenten, const QString& bron, int regel) {
        const auto fout = [&](const char* wat) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", qPrintable(bron), regel, qPrintable(opdracht), wat);
            return false;
        };
        const bool geen = argumenten == QStringList{QStringLiteral("geen")};
        std::vector<double> g;
        if (!geen) {
            for (const QString& a : argumenten) {
                bool goed = false;
                g.push_back(a.toDouble(&goed));
                if (!goed)
                    return fout("expects numbers");
            }
        }
        const auto kleur = [&]() -> std::optional<Kleur> {
            return Kleur{std::clamp(int(g[0]), 0, 255), std::clamp(int(g[1]), 0, 255), std::clamp(int(g[2]), 0, 255)};
        };

        if (opdracht == u"venster") {
            if (g.size() != 2 || g[0] <= 0 || g[1] <= 0)
                return fout("needs a width and a height");
            m_breedte = g[0];
            m_hoogte = g[1];
            return true;
        }
        if (opdracht == u"schaal") {
            if (g.size() != 1 || g[0] <= 0)
                return fout("needs one positive number");
            m_schaal = g[0];
            return true;
        }
        if (opdracht == u"perinch") {
            if (g.size() != 1 || g[0] < 1 || g[0] > 65535)
                return fout("needs one whole number from 1 to 65535");
            m_perInch = int(g[0]);
            return true;
        }
        if (logisch(m_breedte) > 32767 || logisch(m_hoogte) > 32767)
            return fout("the window does not fit 16-bit coordinates");
        if (!m_begonnen)
            begin();
        if (opdracht == u"pen") {
            if (geen) {
                zetPen(PenKeuze{});
                return true;
            }
            if (g.size() != 4 || g[3] < 0)
                return fout("needs R G B and a width, or geen");
            zetPen(PenKeuze{kleur(), logisch(g[3])});
            return true;
        }
        if (opdracht == u"kwast") {
            if (geen) {
                zetKwast(std::nullopt);
                return true;
            }
            if (g.size() != 3)
                return fout("needs R G B, or geen");
            zetKwast(kleur());
            return true;
        }
        if (geen)
            return fout("does not take geen");
        if (opdracht == u"kromme" || opdracht == u"veelhoek" || opdracht == u"lijn") {
            if (g.size() % 2 != 0 || g.size() < 4)
                return fout("needs pairs of coordinates, at least two points");
            std::vector<Punt> punten;
            for (std::size_t i = 0; i < g.size(); i += 2)
                punten.push_back({g[i], g[i + 1]});
            if (opdracht != u"veelhoek")
                punten = vloeiend(punten, opdracht == u"kromme");
            std::vector<int> param{0};
            int vorigX = 0, vorigY = 0;
            for (const Punt& p : punten) {
                const int x = logisch(p.x), y = logisch(p.y);
                if (param.size() > 1 && x == vorigX && y == vorigY)
                    continue;
                param.push_back(x);
                param.push_back(y);
                vorigX = x;
                vorigY = y;
            }
            param[0] = int(param.size() / 2);
            m_schrijver.record(opdracht == u"lijn" ? 0x0325 : 0x0324, param);
            return true;
        }
        if (opdracht == u"ellips") {
            if (g.size() != 4)
                return fout("needs a centre and two radii");
            m_schrijver.record(
                0x0418, {logisch(g[1] + g[3]), logisch(g[0] + g[2]), logisch(g[1] - g[3]), logisch(g[0] - g[2])});
            return true;
        }
        return fout("unknown command");
    }

    // The frame of every drawing: the window, transparent text background, winding fill.
    void begin() {
        m_begonnen = true;
        m_schrijver.record(0x020B, {0, 0});
        m_schrijver.record(0x020C, {logisch(m_hoogte), logisch(m_breedte)});
        m_schrijver.record(0x0102, {1});
        m_schrijver.record(0x0106, {2});
    }

    void zetPen(const PenKeuze& pen) {
        if (m_pen && *m_pen == pen)
            return;
        const int plek = m_schrijver.maakObject();
        if (pen.kleur) // solid, round caps and joins; width in logical units
            m_schrijver.record(0x02FA, {0, pen.breedte, 0, pen.kleur->r | (pen.kleur->g << 8), pen.kleur->b});
        else
            m_schrijver.record(0x02FA, {5, 0, 0, 0, 0});
        wissel(plek, m_penPlek);
        m_pen = pen;
    }

    void zetKwast(const std::optional<Kleur>& kleur) {
        if (m_kwastGezet && m_kwast == kleur)
            return;
        const int plek = m_schrijver.maakObject();
        if (kleur)
            m_schrijver.record(0x02FC, {0, kleur->r | (kleur->g << 8), kleur->b, 0});
        else
            m_schrijver.record(0x02FC, {1, 0, 0, 0});
        wissel(plek, m_kwastPlek);
        m_kwast = kleur;
        m_kwastGezet = true;
    }

    // Selects the new object and deletes the one it replaces.
    void wissel(int nieuw, std::optional<int>& huidig) {
        m_schrijver.record(0x012D, {nieuw});
        if (huidig)
            m_schrijver.verwijderObject(*huidig);
        huidig = nieuw;
    }

    WmfSchrijver m_schrijver;
    double m_breedte = 417, m_hoogte = 381, m_schaal = 10;
    int m_perInch = 960;
    bool m_begonnen = false;
    std::optional<PenKeuze> m_pen;
    std::optional<int> m_penPlek, m_kwastPlek;
    std::optional<Kleur> m_kwast;
    bool m_kwastGezet = false;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s <output.wmf> [preview.png]\n", argv[0]);
        return 2;
    }
    Tekenaar tekenaar;
    if (!tekenaar.lees(QStringLiteral(PAARD_BRON)))
        return 1;
    const QByteArray wmf = tekenaar.bytes();
    QFile uit(QString::fromLocal8Bit(argv[1]));
    if (!uit.open(QIODevice::WriteOnly) || uit.write(wmf) != wmf.size() || !uit.flush()) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    uit.close();
    if (argc == 3) {
        // A look at the result through our own player, on the grey of the farewell window.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        const QImage beeld = Wmf::naarBeeld(wmf, tekenaar.grootte(), QColor(224, 224, 224));
        if (beeld.isNull() || !beeld.save(QString::fromLocal8Bit(argv[2]))) {
            std::fprintf(stderr, "cannot render or write %s\n", argv[2]);
            return 1;
        }
    }
    return 0;
}
