#include "exercise/BankControle.h"

#include "exercise/Zinnenbank.h"

#include <QList>
#include <QStringDecoder>

namespace BankControle {

namespace {

enum class Einde { CrLf, Lf, Cr, Geen };

struct Regel {
    QString tekst;    // as the program reads the line (Zinnenbank::regels)
    QByteArray bytes; // the raw bytes of a Windows-1252 bank, one per character; empty for UTF-8
    Einde einde = Einde::CrLf;
};

// Splits the decoded bank at LF exactly as Zinnenbank::regels does; the line end of each line is
// kept apart. A Windows-1252 bank has one byte per character, so its raw lines lie at the same
// places.
QList<Regel> splitsRegels(const QByteArray& inhoud, bool utf8) {
    const QString tekst = Zinnenbank::decodeer(inhoud);
    QList<Regel> uit;
    qsizetype begin = 0;
    while (begin < tekst.size()) {
        const qsizetype lf = tekst.indexOf(u'\n', begin);
        const qsizetype eind = lf < 0 ? tekst.size() : lf;
        Regel r;
        r.tekst = tekst.mid(begin, eind - begin);
        if (!utf8)
            r.bytes = inhoud.mid(begin, eind - begin);
        const bool cr = r.tekst.endsWith(u'\r');
        if (cr) {
            r.tekst.chop(1);
            r.bytes.chop(1);
        }
        r.einde = lf < 0 ? (cr ? Einde::Cr : Einde::Geen) : (cr ? Einde::CrLf : Einde::Lf);
        uit.append(r);
        if (lf < 0)
            break;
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

// The five bytes that Windows-1252 leaves unassigned, and control characters other than CR.
int onleesbareByte(const QByteArray& bytes) {
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\r') || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
            return b;
    }
    return -1;
}

// In UTF-8 text: a control character other than CR (C0, DEL or C1), else -1.
int onleesbaarTeken(const QString& tekst) {
    for (QChar c : tekst) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\r') || (u >= 0x7F && u <= 0x9F))
            return u;
    }
    return -1;
}

QString hex(int b) {
    return QStringLiteral("%1").arg(b, 2, 16, QChar(u'0')).toUpper();
}

bool heeftRandspatie(const QString& veld) {
    return !veld.isEmpty() && (veld.front().isSpace() || veld.back().isSpace());
}

// A bank that decodeer() reads as UTF-8 but whose bytes are not all valid UTF-8 (it starts with a
// byte-order mark and has Windows-1252 accents after it, or is cut off inside a character).
bool ongeldigeUtf8(const QByteArray& inhoud) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString tekst = utf8.decode(inhoud);
    return utf8.hasError();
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
    const QStringList regels = Zinnenbank::regels(inhoud);
    v.regels = static_cast<int>(regels.size());
    v.getrokkenRegels = qMin(v.regels, qMax(minimumRegels, 0));
    for (int i = 0; i < v.regels; ++i) {
        Zinnenbank::Oefening o;
        if (!Zinnenbank::ontleed(regels.at(i), o).isEmpty())
            continue;
        const int code = Zinnenbank::code(o.code);
        ++v.totaal[code];
        if (i < v.getrokkenRegels)
            ++v.getrokken[code];
    }
    return v;
}

Uitslag controleer(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels, bool streng) {
    Uitslag u;
    const bool utf8 = Zinnenbank::isUtf8(inhoud);
    const QList<Regel> regels = splitsRegels(inhoud, utf8);
    const int aantal = static_cast<int>(regels.size());
    auto fout = [&](int nummer, const QString& tekst) {
        u.fouten << QStringLiteral("%1:%2: %3").arg(bestandsnaam, QString::number(nummer), tekst);
    };
    // A warning that the shipped banks may not have: a fault when strict.
    auto waarschuw = [&](int nummer, const QString& tekst) {
        const QString melding = nummer > 0
                                    ? QStringLiteral("%1:%2: %3").arg(bestandsnaam, QString::number(nummer), tekst)
                                    : QStringLiteral("%1: %2").arg(bestandsnaam, tekst);
        (streng ? u.fouten : u.waarschuwingen) << melding;
    };

    int lfRegels = 0;
    int eersteLf = 0;
    bool ongeldigGemeld = false;
    for (int i = 0; i < aantal; ++i) {
        const int nummer = i + 1;
        const Regel& r = regels.at(i);

        if (r.einde == Einde::Lf) {
            if (lfRegels++ == 0)
                eersteLf = nummer;
        } else if (r.einde == Einde::Cr) {
            waarschuw(nummer, QStringLiteral("de laatste regel eindigt op CR zonder LF; het programma leest hem wel"));
        } else if (r.einde == Einde::Geen) {
            waarschuw(nummer, QStringLiteral("de laatste regel heeft geen regeleinde; het programma leest hem wel"));
        }
        if (r.tekst.contains(u'\r'))
            waarschuw(nummer, QStringLiteral("er staat een losse CR in de regel; het programma leest de regel wel, "
                                             "maar toont daar misschien een vreemd teken"));

        if (utf8) {
            const int t = onleesbaarTeken(r.tekst);
            if (r.tekst.contains(QChar(0xFFFD))) {
                fout(nummer, QStringLiteral("de regel bevat bytes die geen geldig UTF-8 zijn; de leerling ziet hier "
                                            "vreemde tekens"));
                ongeldigGemeld = true;
            } else if (t >= 0) {
                fout(nummer, t < 0x80 ? QStringLiteral("de regel bevat byte %1, dat is geen leesbaar teken").arg(hex(t))
                                      : QStringLiteral("de regel bevat teken U+%1, dat is geen leesbaar teken")
                                            .arg(QStringLiteral("%1").arg(t, 4, 16, QChar(u'0')).toUpper()));
            }
        } else {
            const QString reeks = utf8Reeks(r.bytes);
            const int b = onleesbareByte(r.bytes);
            if (!reeks.isEmpty())
                fout(nummer, QStringLiteral("de regel bevat UTF-8-tekens (bytes %1), maar de bank is verder "
                                            "Windows-1252; sla de hele bank op als UTF-8 of als Windows-1252")
                                 .arg(reeks));
            else if (b >= 0)
                fout(nummer, QStringLiteral("de regel bevat byte %1, dat is geen leesbaar teken").arg(hex(b)));
        }

        if (r.tekst.size() > Zinnenbank::MaxLengte) {
            fout(nummer, QStringLiteral("de regel is langer dan %1 tekens; het programma gebruikt hem niet")
                             .arg(Zinnenbank::MaxLengte));
            continue;
        }
        if (r.tekst.isEmpty()) {
            fout(nummer, QStringLiteral("de regel is leeg"));
            continue;
        }
        const QStringList velden = Zinnenbank::velden(r.tekst);
        if (velden.size() < 3) {
            fout(nummer, QStringLiteral("de regel heeft %1 %2 in plaats van drie of vier: zin|code|woord of "
                                        "zin|code|woord|reden")
                             .arg(velden.size())
                             .arg(velden.size() == 1 ? QStringLiteral("veld") : QStringLiteral("velden")));
            continue;
        }
        if (velden.size() > 4)
            fout(nummer, QStringLiteral("de regel heeft %1 velden in plaats van drie of vier: zin|code|woord|reden; "
                                        "een reden mag geen \"|\" bevatten")
                             .arg(velden.size()));

        const QString& zin = velden.at(0);
        const QString& code = velden.at(1);
        const QString& woord = velden.at(2);

        if (zin.trimmed().isEmpty())
            fout(nummer, QStringLiteral("de zin is leeg"));
        else if (heeftRandspatie(zin))
            fout(nummer, QStringLiteral("de zin heeft een spatie ervoor of erna"));

        if (code.isEmpty())
            fout(nummer, QStringLiteral("de code ontbreekt; schrijf één cijfer van 0 tot en met 9"));
        else if (Zinnenbank::code(code) < 0)
            fout(nummer, QStringLiteral("de code \"%1\" is geen enkel cijfer van 0 tot en met 9").arg(code));

        if (velden.size() < 4) {
            if (streng)
                fout(nummer, QStringLiteral("de regel heeft geen reden; schrijf hem na een derde \"|\": "
                                            "zin|code|woord|reden"));
        } else if (velden.at(3).trimmed().isEmpty()) {
            waarschuw(nummer, QStringLiteral("de reden na de laatste \"|\" is leeg; schrijf een reden of haal "
                                             "die \"|\" weg"));
        } else {
            ++u.metReden;
        }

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

    // Messages about the whole file.
    if (aantal == 0)
        u.fouten << QStringLiteral("%1: het bestand is leeg").arg(bestandsnaam);
    if (utf8) {
        if (!ongeldigGemeld && ongeldigeUtf8(inhoud.startsWith("\xEF\xBB\xBF") ? inhoud.mid(3) : inhoud))
            u.fouten << QStringLiteral("%1: de bank begint met een UTF-8-BOM, maar niet alle bytes zijn geldig UTF-8")
                            .arg(bestandsnaam);
        waarschuw(0, QStringLiteral("de bank is opgeslagen als UTF-8%1; het programma leest haar als UTF-8")
                         .arg(inhoud.startsWith("\xEF\xBB\xBF") ? QStringLiteral(" met BOM") : QString()));
    }
    if (lfRegels > 0) {
        const int metEinde = aantal - (regels.last().einde == Einde::Lf || regels.last().einde == Einde::CrLf ? 0 : 1);
        if (lfRegels == metEinde)
            waarschuw(0, QStringLiteral("de regels eindigen op LF in plaats van CR LF; het programma leest ze wel"));
        else
            waarschuw(0, QStringLiteral("%1 van de %2 regels eindigen op LF in plaats van CR LF, de eerste is regel "
                                        "%3; het programma leest ze wel")
                             .arg(lfRegels)
                             .arg(metEinde)
                             .arg(eersteLf));
    }
    if (aantal > 0 && aantal < minimumRegels)
        waarschuw(0, QStringLiteral("de bank heeft %1 regels, minder dan de %2 waaruit het programma trekt; "
                                    "de zinnen komen vaker terug")
                         .arg(aantal)
                         .arg(minimumRegels));
    if (minimumRegels > 0 && aantal > minimumRegels) {
        // Lines past the drawn ones are allowed, also in the shipped banks: only a note.
        u.waarschuwingen << (aantal == minimumRegels + 1
                                 ? QStringLiteral("%1: regel %2 wordt nooit gevraagd; het programma trekt alleen "
                                                  "uit de regels 1 tot en met %3")
                                       .arg(bestandsnaam, QString::number(aantal), QString::number(minimumRegels))
                                 : QStringLiteral("%1: de regels %2 tot en met %3 worden nooit gevraagd; het programma "
                                                  "trekt alleen uit de regels 1 tot en met %4")
                                       .arg(bestandsnaam, QString::number(minimumRegels + 1), QString::number(aantal),
                                            QString::number(minimumRegels)));
    }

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
                waarschuw(0, QStringLiteral("maar %1 van de regels 1 tot en met %2 vragen naar een %3; "
                                            "dat is minder dan %4 %, minstens %5 is beter")
                                 .arg(QString::number(n), QString::number(getrokken), soort,
                                      QString::number(MinimumProcent), QString::number(nodig)));
        }
    }
    return u;
}

QStringList controleerBank(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels, bool streng) {
    return controleer(inhoud, bestandsnaam, minimumRegels, streng).fouten;
}

} // namespace BankControle
