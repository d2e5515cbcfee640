#pragma once

#include <QByteArray>
#include <QColor>
#include <QList>

// Builds small GIF89a files byte by byte for the frame splitter's tests. Frames are filled with one
// colour of a fixed four-colour palette: 0 red, 1 green, 2 blue, 3 black. Black comes last, so the
// colour table ends in a 00 byte and the first Graphic Control Extension is found too.
//
// The image data is LZW without compression: a clear code in front of every two pixels keeps the
// codes three bits wide, and no code above 5 is ever written, so the bytes 00 21 F9 cannot appear
// inside it by chance.
class GifBouwer {
public:
    struct Frame {
        int kleur = 0;                 // palette index 0..3
        int vertragingHonderdsten = 0; // the two delay bytes, low byte first
        int links = 0;
        int boven = 0;
        int breedte = 0; // 0: the logical screen's width
        int hoogte = 0;  // 0: the logical screen's height
    };

    static QColor kleur(int index) {
        static const QColor palet[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(0, 0, 0)};
        return palet[index & 3];
    }

    GifBouwer(int breedte = 8, int hoogte = 8) : m_breedte(breedte), m_hoogte(hoogte) {
        m_bytes = "GIF89a";
        woord(breedte);
        woord(hoogte);
        m_bytes.append('\x81'); // global colour table of 4 entries
        m_bytes.append('\0');
        m_bytes.append('\0');
        for (int i = 0; i < 4; ++i) {
            const QColor c = kleur(i);
            m_bytes.append(char(c.red()));
            m_bytes.append(char(c.green()));
            m_bytes.append(char(c.blue()));
        }
    }

    // Adds a NETSCAPE looping extension (the usual block in front of the first frame).
    GifBouwer& lus() {
        m_bytes.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
        return *this;
    }

    // Adds a Graphic Control Extension (unless `metGce` is false) and the frame's image.
    GifBouwer& frame(const Frame& f, bool metGce = true) {
        if (metGce) {
            m_gces.append(m_bytes.size());
            m_bytes.append("\x21\xF9\x04\x04", 4);
            woord(f.vertragingHonderdsten);
            m_bytes.append('\0');
            m_bytes.append('\0');
        }
        const int b = f.breedte ? f.breedte : m_breedte;
        const int h = f.hoogte ? f.hoogte : m_hoogte;
        m_bytes.append('\x2C');
        woord(f.links);
        woord(f.boven);
        woord(b);
        woord(h);
        m_bytes.append('\0');
        m_bytes.append('\x02'); // minimum code size
        m_bytes.append(subblokken(beeldData(b * h, f.kleur)));
        return *this;
    }

    // Adds raw bytes, for damaged files.
    GifBouwer& ruw(const QByteArray& bytes) {
        m_bytes.append(bytes);
        return *this;
    }

    QByteArray klaar() const { return m_bytes + '\x3B'; }

    // Offsets of the 21 of every Graphic Control Extension written by frame().
    const QList<qsizetype>& gces() const { return m_gces; }

    // A whole file of frames of the given colours and delays.
    static QByteArray animatie(const QList<Frame>& frames, int breedte = 8, int hoogte = 8) {
        GifBouwer g(breedte, hoogte);
        g.lus();
        for (const Frame& f : frames)
            g.frame(f);
        return g.klaar();
    }

private:
    void woord(int w) {
        m_bytes.append(char(w & 0xFF));
        m_bytes.append(char((w >> 8) & 0xFF));
    }

    static QByteArray beeldData(int pixels, int kleur) {
        QByteArray uit;
        quint32 buffer = 0;
        int bits = 0;
        const auto code = [&](int c) {
            buffer |= quint32(c) << bits;
            bits += 3;
            while (bits >= 8) {
                uit.append(char(buffer & 0xFF));
                buffer >>= 8;
                bits -= 8;
            }
        };
        for (int i = 0; i < pixels; ++i) {
            if (i % 2 == 0)
                code(4); // clear
            code(kleur & 3);
        }
        code(5); // end of information
        if (bits > 0)
            uit.append(char(buffer & 0xFF));
        return uit;
    }

    static QByteArray subblokken(const QByteArray& data) {
        QByteArray uit;
        for (qsizetype i = 0; i < data.size(); i += 255) {
            const qsizetype n = qMin<qsizetype>(255, data.size() - i);
            uit.append(char(n));
            uit.append(data.mid(i, n));
        }
        uit.append('\0');
        return uit;
    }

    int m_breedte;
    int m_hoogte;
    QByteArray m_bytes;
    QList<qsizetype> m_gces;
};
