#include "platform/Cp1252.h"

#include <QStringList>
#include <array>

namespace {

// Bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHoog = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                            0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

} // namespace

namespace Cp1252 {

QString decodeer(const QByteArray& bytes) {
    // One character per byte, written in place.
    QString uit(bytes.size(), Qt::Uninitialized);
    QChar* p = uit.data();
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *p++ = b >= 0x80 && b < 0xA0 ? QChar(kHoog[b - 0x80]) : QChar(b);
    }
    return uit;
}

QByteArray codeer(const QString& tekst) {
    QByteArray uit;
    uit.reserve(tekst.size());
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const char16_t u = tekst.at(i).unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            uit.append(static_cast<char>(u));
            continue;
        }
        char teken = '?';
        for (std::size_t k = 0; k < kHoog.size(); ++k) {
            if (kHoog[k] == u && u != 0xFFFD) {
                teken = static_cast<char>(0x80 + k);
                break;
            }
        }
        // A surrogate pair is one character: one "?" for both halves.
        if (tekst.at(i).isHighSurrogate() && i + 1 < tekst.size() && tekst.at(i + 1).isLowSurrogate())
            ++i;
        uit.append(teken);
    }
    return uit;
}

QStringList regels(const QByteArray& bytes) {
    QStringList uit;
    qsizetype begin = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes.at(i);
        if (c != '\r' && c != '\n')
            continue;
        uit.append(decodeer(bytes.mid(begin, i - begin)));
        if (c == '\r' && i + 1 < bytes.size() && bytes.at(i + 1) == '\n')
            ++i;
        begin = i + 1;
    }
    if (begin < bytes.size())
        uit.append(decodeer(bytes.mid(begin)));
    return uit;
}

} // namespace Cp1252
