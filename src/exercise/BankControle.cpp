#include "exercise/BankControle.h"

#include "exercise/Zinnenbank.h"
#include "platform/Cp1252.h"

#include <QList>

namespace BankControle {

namespace {

enum class Einde { CrLf, Lf, Cr, Geen };

struct RuweRegel {
    QByteArray bytes; // without the line end
    Einde einde = Einde::CrLf;
};

// Splits at LF, as the program's reader does; the line end of each line is kept apart.
QList<RuweRegel> splitsRegels(const QByteArray& inhoud) {
    QList<RuweRegel> uit;
    qsizetype begin = 0;
    while (begin < inhoud.size()) {
        const qsizetype lf = inhoud.indexOf('\n', begin);
        RuweRegel r;
        if (lf < 0) {
            r.bytes = inhoud.mid(begin);
            r.einde = Einde::Geen;
            if (r.bytes.endsWith('\r')) {
                r.bytes.chop(1);
                r.einde = Einde::Cr;
            }
            uit.append(r);
            break;
        }
        r.bytes = inhoud.mid(begin, lf - begin);
        r.einde = Einde::Lf;
        if (r.bytes.endsWith('\r')) {
            r.bytes.chop(1);
            r.einde = Einde::CrLf;
        }
        uit.append(r);
        begin = lf + 1;
    }
    return uit;
}

bool isVervolg(unsigned char b) {
    return b >= 0x80 && b <= 0xBF;
}

bool isWoordteken(QChar c) {
    return c.isLetterOrNumber();
}

bool isVerbinder(QChar c) {
    return c == u'-' || c == u'\'' || c == QChar(0x2019);
}

// The code field holds exactly one digit, nothing around it.
int geldigeCode(const QString& veld) {
    if (veld.size() == 1 && veld.at(0) >= u'0' && veld.at(0) <= u'9')
        return veld.at(0).unicode() - u'0';
    return -1;
}

// The five bytes that Windows-1252 leaves unassigned, and control characters.
int onleesbareByte(const QByteArray& bytes) {
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return b;
    }
    return -1;
}

QString hex(int b) {
    return QStringLiteral("%1").arg(b, 2, 16, QChar(u'0')).toUpper();
}

bool heeftRandspatie(const QString& veld) {
    return !veld.isEmpty() && (veld.front().isSpace() || veld.back().isSpace());
}

} // namespace

int telWoord(const QString& zin, const QString& woord, Qt::CaseSensitivity hoofdletters) {
    if (woord.isEmpty())
        return 0;
    int aantal = 0;
    qsizetype van = 0;
    while (true) {
        const qsizetype i = zin.indexOf(woord, van, hoofdletters);
        if (i < 0)
            break;
        const qsizetype eind = i + woord.size();
        bool los = true;
        if (i > 0) {
            const QChar voor = zin.at(i - 1);
            if (isWoordteken(voor) || (isVerbinder(voor) && i > 1 && isWoordteken(zin.at(i - 2))))
                los = false;
        }
        if (eind < zin.size()) {
            const QChar na = zin.at(eind);
            if (isWoordteken(na) || (isVerbinder(na) && eind + 1 < zin.size() && isWoordteken(zin.at(eind + 1))))
                los = false;
        }
        if (los)
            ++aantal;
        van = i + 1;
    }
    return aantal;
}

QString utf8Reeks(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    auto b = [&](qsizetype i) { return i < n ? static_cast<unsigned char>(bytes.at(i)) : 0; };
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char l = b(i);
        int lengte = 0;
        if (l >= 0xC2 && l <= 0xDF && isVervolg(b(i + 1)))
            lengte = 2;
        else if (l >= 0xE0 && l <= 0xEF) {
            const unsigned char v = b(i + 1);
            const bool tweede = l == 0xE0   ? (v >= 0xA0 && v <= 0xBF)
                                : l == 0xED ? (v >= 0x80 && v <= 0x9F)
                                            : isVervolg(v);
            if (tweede && isVervolg(b(i + 2)))
                lengte = 3;
        } else if (l >= 0xF0 && l <= 0xF4) {
            const unsigned char v = b(i + 1);
            const bool tweede = l == 0xF0   ? (v >= 0x90 && v <= 0xBF)
                                : l == 0xF4 ? (v >= 0x80 && v <= 0x8F)
                                            : isVervolg(v);
            if (tweede && isVervolg(b(i + 2)) && isVervolg(b(i + 3)))
                lengte = 4;
        }
        if (lengte > 0) {
            QStringList delen;
            for (int k = 0; k < lengte; ++k)
                delen << hex(b(i + k));
            return delen.join(u' ');
        }
    }
    return {};
}

Verdeling verdeling(const QByteArray& inhoud, int minimumRegels) {
    Verdeling v;
    const QList<RuweRegel> regels = splitsRegels(inhoud);
    v.regels = static_cast<int>(regels.size());
    v.getrokkenRegels = qMin(v.regels, qMax(minimumRegels, 0));
    for (int i = 0; i < v.regels; ++i) {
        const QStringList velden = Zinnenbank::velden(Cp1252::decodeer(regels.at(i).bytes));
        if (velden.size() < 3)
            continue;
        const int code = geldigeCode(velden.at(1));
        if (code < 0)
            continue;
        ++v.totaal[code];
        if (i < v.getrokkenRegels)
            ++v.getrokken[code];
    }
    return v;
}

Uitslag controleer(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels) {
    Uitslag u;
    const QList<RuweRegel> regels = splitsRegels(inhoud);
    auto fout = [&](int nummer, const QString& tekst) {
        u.fouten << QStringLiteral("%1:%2: %3").arg(bestandsnaam, QString::number(nummer), tekst);
    };

    for (int i = 0; i < regels.size(); ++i) {
        const int nummer = i + 1;
        const RuweRegel& r = regels.at(i);

        switch (r.einde) {
        case Einde::CrLf:
            break;
        case Einde::Lf:
            fout(nummer, QStringLiteral("de regel eindigt op LF zonder CR; elke regel moet eindigen op CR LF"));
            break;
        case Einde::Cr:
            fout(nummer, QStringLiteral("de laatste regel eindigt op CR zonder LF; elke regel moet eindigen op CR LF"));
            break;
        case Einde::Geen:
            fout(nummer, QStringLiteral("de laatste regel eindigt niet op CR LF"));
            break;
        }
        if (r.bytes.contains('\r'))
            fout(nummer, QStringLiteral("er staat een losse CR midden in de regel"));

        const QString utf8 = utf8Reeks(r.bytes);
        if (!utf8.isEmpty()) {
            fout(nummer,
                 QStringLiteral("de regel bevat UTF-8-tekens (bytes %1); sla de bank op als Windows-1252").arg(utf8));
        } else {
            const int b = onleesbareByte(QByteArray(r.bytes).replace('\r', ""));
            if (b >= 0)
                fout(nummer, QStringLiteral("de regel bevat byte %1, dat is geen leesbaar teken").arg(hex(b)));
        }

        if (r.bytes.isEmpty()) {
            fout(nummer, QStringLiteral("de regel is leeg"));
            continue;
        }
        const QStringList velden = Zinnenbank::velden(Cp1252::decodeer(r.bytes));
        if (velden.size() < 3) {
            fout(nummer, QStringLiteral("de regel heeft %1 %2 in plaats van drie: zin|code|woord")
                             .arg(velden.size())
                             .arg(velden.size() == 1 ? QStringLiteral("veld") : QStringLiteral("velden")));
            continue;
        }
        const QString& zin = velden.at(0);
        const QString& code = velden.at(1);
        const QString& woord = velden.at(2);

        if (zin.trimmed().isEmpty())
            fout(nummer, QStringLiteral("de zin is leeg"));
        else if (heeftRandspatie(zin))
            fout(nummer, QStringLiteral("de zin heeft een spatie ervoor of erna"));

        if (code.isEmpty())
            fout(nummer, QStringLiteral("de code ontbreekt; schrijf één cijfer van 0 tot en met 9"));
        else if (geldigeCode(code) < 0)
            fout(nummer, QStringLiteral("de code \"%1\" is geen enkel cijfer van 0 tot en met 9").arg(code));

        const QString kaal = woord.trimmed();
        if (kaal.isEmpty()) {
            fout(nummer, QStringLiteral("het woord ontbreekt"));
            continue;
        }
        if (heeftRandspatie(woord))
            fout(nummer, QStringLiteral("het woord \"%1\" heeft een spatie ervoor of erna").arg(woord));
        if (zin.trimmed().isEmpty())
            continue;

        const int precies = telWoord(zin, kaal, Qt::CaseSensitive);
        const int los = telWoord(zin, kaal, Qt::CaseInsensitive);
        if (precies == 0 && los == 0)
            fout(nummer, QStringLiteral("het woord \"%1\" staat niet in de zin").arg(kaal));
        else if (precies == 0)
            fout(nummer, QStringLiteral("het woord \"%1\" staat niet zo in de zin; let op de hoofdletters").arg(kaal));
        else if (precies > 1)
            fout(nummer,
                 QStringLiteral("het woord \"%1\" staat %2 keer in de zin; de leerling weet niet welk bedoeld is")
                     .arg(kaal, QString::number(precies)));
        else if (los > 1)
            fout(nummer, QStringLiteral("het woord \"%1\" staat nog eens in de zin met andere hoofdletters; de "
                                        "leerling weet niet welk bedoeld is")
                             .arg(kaal));
    }

    if (regels.isEmpty())
        u.fouten << QStringLiteral("%1: het bestand is leeg").arg(bestandsnaam);
    if (regels.size() < minimumRegels)
        u.fouten << QStringLiteral("%1: de bank heeft %2 regels; er zijn er minstens %3 nodig")
                        .arg(bestandsnaam, QString::number(regels.size()), QString::number(minimumRegels));

    u.verdeling = verdeling(inhoud, minimumRegels);
    const int getrokken = u.verdeling.getrokkenRegels;
    if (getrokken > 0) {
        // At least MinimumProcent of the drawn lines, rounded up.
        const int nodig = (MinimumProcent * getrokken + 99) / 100;
        for (int code = 0; code < Woordsoort::Aantal; ++code) {
            const int n = u.verdeling.getrokken[code];
            const QString soort = QStringLiteral("%1 (code %2)").arg(Woordsoort::naam(code)).arg(code);
            if (n == 0)
                u.fouten << QStringLiteral("%1: geen enkele regel van 1 tot en met %2 vraagt naar een %3")
                                .arg(bestandsnaam, QString::number(getrokken), soort);
            else if (n < nodig)
                u.waarschuwingen << QStringLiteral("%1: maar %2 van de regels 1 tot en met %3 vragen naar een %4; "
                                                   "dat is minder dan %5 %, minstens %6 is beter")
                                        .arg(bestandsnaam, QString::number(n), QString::number(getrokken), soort,
                                             QString::number(MinimumProcent), QString::number(nodig));
        }
    }
    return u;
}

QStringList controleerBank(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels) {
    return controleer(inhoud, bestandsnaam, minimumRegels).fouten;
}

} // namespace BankControle
