#include "GifSchrijver.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <map>
#include <unordered_map>
#include <vector>

namespace Gif {

namespace {

constexpr int MaxCodes = 4096;

// Packs codes of varying width into bytes, low bit first.
class BitSchrijver {
public:
    void schrijf(int code, int breedte) {
        m_buffer |= static_cast<quint32>(code) << m_bits;
        m_bits += breedte;
        while (m_bits >= 8) {
            m_uit.append(static_cast<char>(m_buffer & 0xFF));
            m_buffer >>= 8;
            m_bits -= 8;
        }
    }
    QByteArray klaar() {
        if (m_bits > 0)
            m_uit.append(static_cast<char>(m_buffer & 0xFF));
        m_buffer = 0;
        m_bits = 0;
        return m_uit;
    }

private:
    QByteArray m_uit;
    quint32 m_buffer = 0;
    int m_bits = 0;
};

void zetWoord(QByteArray& uit, int waarde) {
    uit.append(static_cast<char>(waarde & 0xFF));
    uit.append(static_cast<char>((waarde >> 8) & 0xFF));
}

bool heeftMarker(const QByteArray& b) {
    return b.contains(QByteArrayView("\x00\x21\xF9", 3));
}

int rood(QRgb c) {
    return qRed(c);
}
int groen(QRgb c) {
    return qGreen(c);
}
int blauw(QRgb c) {
    return qBlue(c);
}

struct Kleur {
    QRgb rgb;
    quint64 aantal;
};

struct Doos {
    std::vector<Kleur> kleuren;
    quint64 totaal = 0;
    int kanaal = 0; // channel with the widest range
    int bereik = 0;

    void meet() {
        totaal = 0;
        std::array<int, 3> lo{255, 255, 255}, hi{0, 0, 0};
        for (const Kleur& k : kleuren) {
            totaal += k.aantal;
            const std::array<int, 3> v{rood(k.rgb), groen(k.rgb), blauw(k.rgb)};
            for (int i = 0; i < 3; ++i) {
                lo[i] = std::min(lo[i], v[i]);
                hi[i] = std::max(hi[i], v[i]);
            }
        }
        bereik = -1;
        for (int i = 0; i < 3; ++i)
            if (hi[i] - lo[i] > bereik) {
                bereik = hi[i] - lo[i];
                kanaal = i;
            }
    }

    QRgb gemiddelde() const {
        quint64 r = 0, g = 0, b = 0;
        for (const Kleur& k : kleuren) {
            r += rood(k.rgb) * k.aantal;
            g += groen(k.rgb) * k.aantal;
            b += blauw(k.rgb) * k.aantal;
        }
        const quint64 n = std::max<quint64>(totaal, 1);
        return qRgb(int((r + n / 2) / n), int((g + n / 2) / n), int((b + n / 2) / n));
    }
};

int kanaalWaarde(QRgb c, int kanaal) {
    return kanaal == 0 ? rood(c) : kanaal == 1 ? groen(c) : blauw(c);
}

} // namespace

QByteArray lzw(const QByteArray& indices, int minCodeGrootte) {
    const int clear = 1 << minCodeGrootte;
    const int einde = clear + 1;
    // Dictionary: (prefix code, next index) -> code; -1 when absent.
    std::vector<qint16> tabel(static_cast<size_t>(MaxCodes) << 8, -1);
    BitSchrijver uit;

    int codeGrootte = minCodeGrootte + 1;
    int volgende = einde + 1;
    int grens = 1 << codeGrootte;
    const auto schrijfCode = [&](int code) {
        uit.schrijf(code, codeGrootte);
        if (volgende >= grens && codeGrootte < 12) {
            ++codeGrootte;
            grens = 1 << codeGrootte;
        }
    };

    uit.schrijf(clear, codeGrootte);
    if (indices.isEmpty()) {
        uit.schrijf(einde, codeGrootte);
        return uit.klaar();
    }
    int huidig = static_cast<unsigned char>(indices[0]);
    for (qsizetype i = 1; i < indices.size(); ++i) {
        const int pixel = static_cast<unsigned char>(indices[i]);
        const size_t sleutel = (static_cast<size_t>(huidig) << 8) | static_cast<size_t>(pixel);
        if (tabel[sleutel] >= 0) {
            huidig = tabel[sleutel];
            continue;
        }
        schrijfCode(huidig);
        huidig = pixel;
        if (volgende >= MaxCodes - 1) {
            // The table is full: start again with a clear code.
            uit.schrijf(clear, codeGrootte);
            std::fill(tabel.begin(), tabel.end(), qint16(-1));
            codeGrootte = minCodeGrootte + 1;
            grens = 1 << codeGrootte;
            volgende = einde + 1;
        } else {
            tabel[sleutel] = static_cast<qint16>(volgende++);
        }
    }
    schrijfCode(huidig);
    schrijfCode(einde);
    return uit.klaar();
}

QByteArray subblokken(const QByteArray& data, int grootte) {
    grootte = std::clamp(grootte, 1, 255);
    QByteArray uit;
    for (qsizetype i = 0; i < data.size(); i += grootte) {
        const qsizetype n = std::min<qsizetype>(grootte, data.size() - i);
        uit.append(static_cast<char>(n));
        uit.append(data.mid(i, n));
    }
    uit.append('\0');
    return uit;
}

QByteArray schrijf(int breedte, int hoogte, const QList<QRgb>& palet, const QList<Frame>& frames) {
    if (palet.size() != 256)
        return {};
    QByteArray uit("GIF89a");
    zetWoord(uit, breedte);
    zetWoord(uit, hoogte);
    uit.append('\xF7'); // global colour table of 256 entries, 8 bits per primary
    uit.append('\0');   // background colour index
    uit.append('\0');   // no aspect ratio
    for (QRgb c : palet) {
        uit.append(static_cast<char>(qRed(c)));
        uit.append(static_cast<char>(qGreen(c)));
        uit.append(static_cast<char>(qBlue(c)));
    }
    // Loop for ever. Ends with a block terminator, so a 00 stands in front of the first frame too.
    uit.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);

    QList<qsizetype> gces;
    for (const Frame& f : frames) {
        if (f.indices.size() != qsizetype(breedte) * hoogte)
            return {};
        gces.append(uit.size());
        uit.append("\x21\xF9\x04", 3);
        uit.append('\x04'); // disposal: leave in place; no transparency
        zetWoord(uit, f.vertragingHonderdsten);
        uit.append('\0'); // transparent colour index (unused)
        uit.append('\0'); // block terminator
        uit.append('\x2C');
        zetWoord(uit, 0);
        zetWoord(uit, 0);
        zetWoord(uit, breedte);
        zetWoord(uit, hoogte);
        uit.append('\0'); // no local colour table, not interlaced

        const QByteArray gecomprimeerd = lzw(f.indices, 8);
        // The frame splitter cuts at every 00 21 F9; choose a sub-block size that keeps those bytes
        // out of the image data.
        QByteArray beeldData;
        for (int grootte = 255; grootte >= 128; --grootte) {
            beeldData = QByteArray(1, '\x08') + subblokken(gecomprimeerd, grootte);
            if (!heeftMarker(beeldData))
                break;
            beeldData.clear();
        }
        if (beeldData.isEmpty())
            return {};
        uit.append(beeldData);
    }
    uit.append('\x3B');

    // Every marker must be the 00 in front of one of our Graphic Control Extensions, and nothing else.
    QList<qsizetype> markers;
    for (qsizetype i = uit.indexOf(QByteArrayView("\x00\x21\xF9", 3)); i >= 0;
         i = uit.indexOf(QByteArrayView("\x00\x21\xF9", 3), i + 3))
        markers.append(i + 1);
    if (markers != gces)
        return {};
    return uit;
}

QList<QRgb> palet(const QList<QImage>& beelden, const QList<QRgb>& vastVoor, QRgb vastAchter) {
    const int vrij = 256 - static_cast<int>(vastVoor.size()) - 1;
    std::map<QRgb, quint64> histogram;
    for (const QImage& beeld : beelden) {
        const QImage rgb = beeld.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* rij = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                ++histogram[rij[x] | 0xFF000000u];
        }
    }
    for (QRgb c : vastVoor)
        histogram.erase(c | 0xFF000000u);
    histogram.erase(vastAchter | 0xFF000000u);

    std::vector<Doos> dozen;
    if (!histogram.empty()) {
        Doos alles;
        for (const auto& [rgb, n] : histogram)
            alles.kleuren.push_back({rgb, n});
        alles.meet();
        dozen.push_back(std::move(alles));
    }
    while (static_cast<int>(dozen.size()) < vrij) {
        // Split the box whose colours spread most, weighed by how many pixels it covers.
        int beste = -1;
        double besteScore = 0;
        for (int i = 0; i < static_cast<int>(dozen.size()); ++i) {
            const Doos& d = dozen[i];
            if (d.kleuren.size() < 2)
                continue;
            const double score = double(d.bereik) * double(d.totaal);
            if (beste < 0 || score > besteScore) {
                beste = i;
                besteScore = score;
            }
        }
        if (beste < 0)
            break;
        Doos& d = dozen[beste];
        const int kanaal = d.kanaal;
        std::sort(d.kleuren.begin(), d.kleuren.end(), [kanaal](const Kleur& a, const Kleur& b) {
            const int va = kanaalWaarde(a.rgb, kanaal), vb = kanaalWaarde(b.rgb, kanaal);
            return va != vb ? va < vb : a.rgb < b.rgb;
        });
        quint64 opgeteld = 0;
        size_t snede = 1;
        for (size_t i = 0; i + 1 < d.kleuren.size(); ++i) {
            opgeteld += d.kleuren[i].aantal;
            snede = i + 1;
            if (opgeteld * 2 >= d.totaal)
                break;
        }
        Doos tweede;
        tweede.kleuren.assign(d.kleuren.begin() + static_cast<std::ptrdiff_t>(snede), d.kleuren.end());
        d.kleuren.resize(snede);
        d.meet();
        tweede.meet();
        dozen.push_back(std::move(tweede));
    }

    QList<QRgb> uit;
    for (QRgb c : vastVoor)
        uit.append(c | 0xFF000000u);
    for (const Doos& d : dozen)
        uit.append(d.gemiddelde());
    while (uit.size() < 255)
        uit.append(vastAchter | 0xFF000000u);
    uit.append(vastAchter | 0xFF000000u);
    return uit;
}

QByteArray naarIndices(const QImage& beeld, const QList<QRgb>& palet) {
    const QImage rgb = beeld.convertToFormat(QImage::Format_RGB32);
    std::unordered_map<QRgb, int> geheugen;
    QByteArray uit;
    uit.reserve(qsizetype(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const QRgb* rij = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb c = rij[x] | 0xFF000000u;
            auto it = geheugen.find(c);
            if (it == geheugen.end()) {
                int beste = 0;
                long besteAfstand = -1;
                for (int i = 0; i < palet.size(); ++i) {
                    const long dr = rood(c) - rood(palet[i]), dg = groen(c) - groen(palet[i]),
                               db = blauw(c) - blauw(palet[i]);
                    const long afstand = 2 * dr * dr + 4 * dg * dg + 3 * db * db;
                    if (besteAfstand < 0 || afstand < besteAfstand) {
                        beste = i;
                        besteAfstand = afstand;
                    }
                }
                it = geheugen.emplace(c, beste).first;
            }
            uit.append(static_cast<char>(it->second));
        }
    }
    return uit;
}

} // namespace Gif
