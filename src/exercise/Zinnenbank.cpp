#include "exercise/Zinnenbank.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <sys/stat.h>

namespace Zinnenbank {

QStringList velden(const QString& regel) {
    return regel.split(u'|', Qt::KeepEmptyParts);
}

int regelNummer(int aantalRegels, double r) {
    if (aantalRegels < 1)
        return 1;
    int n = static_cast<int>(std::floor(aantalRegels * r + 1));
    // r is below 1, so n stays within range; guard against rounding at the very top.
    if (n > aantalRegels)
        n = aantalRegels;
    if (n < 1)
        n = 1;
    return n;
}

int code(const QString& veld) {
    if (veld.size() == 1 && veld.at(0) >= u'0' && veld.at(0) <= u'9')
        return veld.at(0).unicode() - u'0';
    return -1;
}

namespace {

const QByteArray kBom("\xEF\xBB\xBF");

bool heeftHogeBytes(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            return true;
    return false;
}

} // namespace

bool isUtf8(const QByteArray& bytes) {
    if (bytes.startsWith(kBom))
        return true;
    if (!heeftHogeBytes(bytes))
        return false;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tekst = utf8.decode(bytes);
    return !utf8.hasError();
}

QString decodeer(const QByteArray& bytes) {
    if (isUtf8(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        return utf8.decode(bytes.startsWith(kBom) ? bytes.mid(kBom.size()) : bytes);
    }
    return Cp1252::decodeer(bytes);
}

QStringList regels(const QByteArray& bytes) {
    QStringList uit = decodeer(bytes).split(u'\n');
    // The line end of the last line does not open another one.
    if (!uit.isEmpty() && uit.last().isEmpty())
        uit.removeLast();
    for (QString& r : uit)
        if (r.endsWith(u'\r'))
            r.chop(1);
    return uit;
}

void Codering::voegToe(const char* data, qsizetype n) {
    const auto* b = reinterpret_cast<const unsigned char*>(data);
    for (qsizetype i = 0; i < n && m_gezien < 3; ++i, ++m_gezien)
        m_begin[m_gezien] = b[i];
    if (m_gezien == 3)
        m_bom = std::memcmp(m_begin, kBom.constData(), 3) == 0;
    // The well-formed sequences of the Unicode standard (table 3-7): no overlong forms, no
    // surrogates, nothing above U+10FFFF.
    qsizetype i = 0;
    while (m_geldig && i < n) {
        if (m_nog > 0) {
            const unsigned char c = b[i++];
            if (c < m_laag || c > m_hoogst) {
                m_geldig = false;
                break;
            }
            --m_nog;
            m_laag = 0x80;
            m_hoogst = 0xBF;
            continue;
        }
        // Plain ASCII eight bytes at a time.
        while (i + 8 <= n) {
            quint64 acht;
            std::memcpy(&acht, b + i, 8);
            if (acht & 0x8080808080808080ULL)
                break;
            i += 8;
        }
        if (i >= n)
            break;
        const unsigned char c = b[i++];
        if (c < 0x80)
            continue;
        m_hoog = true;
        m_laag = 0x80;
        m_hoogst = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            m_nog = 1;
        } else if (c >= 0xE0 && c <= 0xEF) {
            m_nog = 2;
            if (c == 0xE0)
                m_laag = 0xA0;
            else if (c == 0xED)
                m_hoogst = 0x9F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            m_nog = 3;
            if (c == 0xF0)
                m_laag = 0x90;
            else if (c == 0xF4)
                m_hoogst = 0x8F;
        } else {
            m_geldig = false;
        }
    }
}

RegelLezer::RegelLezer(QIODevice& bron, qsizetype maxBytes) : m_bron(bron), m_max(std::max<qsizetype>(maxBytes, 0)) {}

bool RegelLezer::vul() {
    constexpr qsizetype kStuk = 64 * 1024;
    if (m_einde)
        return false;
    m_stuk.resize(kStuk);
    const qint64 n = m_bron.read(m_stuk.data(), kStuk);
    if (n <= 0) {
        m_fout = n < 0;
        m_einde = true;
        m_stuk.clear();
        m_plek = 0;
        return false;
    }
    m_stuk.resize(n);
    m_plek = 0;
    m_codering.voegToe(m_stuk.constData(), n);
    return true;
}

bool RegelLezer::volgende(RuweRegel& regel) {
    regel.bytes.clear();
    regel.lengte = 0;
    regel.lf = false;
    regel.cr = false;
    char laatste = 0;
    while (m_plek < m_stuk.size() || vul()) {
        const char* begin = m_stuk.constData() + m_plek;
        const qsizetype rest = m_stuk.size() - m_plek;
        const auto* lf = static_cast<const char*>(std::memchr(begin, '\n', static_cast<size_t>(rest)));
        const qsizetype n = lf ? lf - begin : rest;
        if (n > 0) {
            const qsizetype ruimte = m_max - regel.bytes.size();
            if (ruimte > 0)
                regel.bytes.append(begin, std::min(n, ruimte));
            regel.lengte += n;
            laatste = begin[n - 1];
        }
        m_plek += n;
        if (lf) {
            ++m_plek;
            regel.lf = true;
            break;
        }
    }
    if (m_fout)
        return false;
    if (m_eerste) {
        m_eerste = false;
        if (m_codering.bom()) {
            regel.bytes.remove(0, kBom.size());
            regel.lengte -= kBom.size();
        }
    }
    if (!regel.lf && regel.lengte == 0)
        return false;
    regel.cr = regel.lengte > 0 && laatste == '\r';
    return true;
}

QString tekst(const RuweRegel& regel, bool utf8, bool eerste) {
    QString uit;
    if (utf8) {
        // As one decoder over the whole file: a byte-order mark counts only at the very start, a
        // bad byte before a line end is one replacement character, and a character cut off at the
        // very end of the file reads as nothing.
        QStringDecoder::Flags vlaggen =
            eerste ? QStringDecoder::Flags(QStringDecoder::Flag::Default) : QStringDecoder::Flag::ConvertInitialBom;
        if (regel.lf || regel.afgekapt())
            vlaggen |= QStringDecoder::Flag::Stateless;
        QStringDecoder decoder(QStringDecoder::Utf8, vlaggen);
        uit = decoder.decode(regel.bytes);
    } else {
        uit = Cp1252::decodeer(regel.bytes);
    }
    if (uit.endsWith(u'\r'))
        uit.chop(1);
    return uit;
}

QString ontleed(const QString& regel, Oefening& uit) {
    if (regel.size() > MaxLengte)
        return QStringLiteral("De regel is langer dan %1 tekens.").arg(MaxLengte);
    const QStringList v = velden(regel);
    if (v.size() < 3)
        return QStringLiteral("Een regel heeft drie delen: zin|code|woord.");
    if (code(v.at(1)) < 0)
        return QStringLiteral("De code \"%1\" is geen cijfer van 0 tot en met 9.").arg(v.at(1));
    uit = {v.at(0), v.at(1), v.at(2), v.size() > 3 ? v.at(3) : QString()};
    return QString();
}

Stempel stempel(const QString& pad) {
    Stempel s;
    struct stat st {};
    if (::stat(QFile::encodeName(pad).constData(), &st) != 0)
        return s;
    s.bestaat = true;
    s.apparaat = st.st_dev;
    s.inode = st.st_ino;
    s.grootte = st.st_size;
    s.gewijzigd = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    s.veranderd = qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return s;
}

Bank leesBank(QIODevice& bron, int maxRegels) {
    Bank bank;
    // One pass: the first lines are kept as bytes until the whole file has shown how it is
    // encoded; the others are only counted.
    RegelLezer lezer(bron, MaxRegelBytes);
    QList<RuweRegel> eerste;
    RuweRegel regel;
    RuweRegel laatste;
    bool heeftLaatste = false;
    while (lezer.volgende(regel)) {
        ++bank.aantal;
        if (eerste.size() < maxRegels)
            eerste.append(regel);
        if (!regel.lf) {
            laatste = regel;
            heeftLaatste = true;
        }
    }
    if (lezer.leesfout()) {
        bank.aantal = 0;
        bank.logboek = bron.errorString();
        return bank;
    }
    const bool utf8 = lezer.codering().utf8();
    // A last line that is only a cut-off UTF-8 character reads as nothing: no line, as in regels().
    if (heeftLaatste && !laatste.cr && tekst(laatste, utf8, bank.aantal == 1).isEmpty()) {
        --bank.aantal;
        if (eerste.size() > bank.aantal)
            eerste.removeLast();
    }
    bank.gelezen = true;
    Oefening oefening;
    for (qsizetype i = 0; i < eerste.size(); ++i) {
        bank.regels.append(tekst(eerste.at(i), utf8, i == 0));
        bank.codes.append(ontleed(bank.regels.last(), oefening).isEmpty() ? code(oefening.code) : -1);
    }
    return bank;
}

Bank leesBank(const QString& pad, int maxRegels) {
    const Stempel s = stempel(pad);
    QFile bestand(pad);
    Bank bank;
    QString waarom;
    if (bestand.open(QIODevice::ReadOnly)) {
        bank = leesBank(bestand, maxRegels);
        waarom = bank.logboek;
    } else {
        waarom = bestand.errorString();
    }
    bank.pad = pad;
    bank.stempel = s;
    if (!bank.gelezen) {
        bank.fout =
            QStringLiteral("De %1 kunnen niet gelezen worden.\n\n"
                           "Kies bij INSTELLINGEN een andere soort zinnen, of vraag hulp aan je juf of meester.")
                .arg(soortZinnen(pad));
        bank.logboek = QStringLiteral("Het bestand met de zinnen %1 kan niet gelezen worden: %2")
                           .arg(QDir::toNativeSeparators(pad), waarom);
    }
    return bank;
}

QString regelFout(const QString& pad, int regel, const QString& waarom) {
    return QStringLiteral("Regel %1 van het bestand met de zinnen %2 is niet in orde: %3")
        .arg(regel)
        .arg(QDir::toNativeSeparators(pad), waarom);
}

QString soortZinnen(const QString& pad) {
    return QFileInfo(pad).fileName().compare(QLatin1String("zinnen2.txt"), Qt::CaseInsensitive) == 0
               ? QStringLiteral("lange zinnen")
               : QStringLiteral("korte zinnen");
}

} // namespace Zinnenbank
