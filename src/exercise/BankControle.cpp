#include "exercise/BankControle.h"

#include "exercise/Zinnenbank.h"

#include <QBuffer>
#include <QList>
#include <QTemporaryFile>

namespace BankControle {

namespace {

enum class Einde { CrLf, Lf, Cr, Geen };

// The checker looks at a line up to this many bytes; a longer line is a fault anyway.
constexpr qsizetype kMaxRegelBytes = 64 * 1024;

struct Regel {
    QString tekst;    // as the program reads the line (Zinnenbank::regels)
    QByteArray bytes; // the raw bytes of a Windows-1252 bank, one per character; empty for UTF-8
    Einde einde = Einde::CrLf;
};

// A line as read from the file, split as Zinnenbank::regels splits the decoded bank; the line end
// is kept apart. A Windows-1252 bank has one byte per character, so its raw line is the text.
Regel maakRegel(const Zinnenbank::RuweRegel& ruw, bool utf8, bool eerste) {
    Regel r;
    r.tekst = Zinnenbank::tekst(ruw, utf8, eerste);
    if (!utf8) {
        r.bytes = ruw.bytes;
        if (ruw.cr && !ruw.afgekapt())
            r.bytes.chop(1);
    }
    r.einde = ruw.lf ? (ruw.cr ? Einde::CrLf : Einde::Lf) : (ruw.cr ? Einde::Cr : Einde::Geen);
    return r;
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
    QByteArray kopie(inhoud);
    QBuffer buffer(&kopie);
    buffer.open(QIODevice::ReadOnly);
    return controleer(buffer, QString(), minimumRegels, false, [](Soort, const QString&) {}).verdeling;
}

Uitslag controleer(QIODevice& invoer, const QString& bestandsnaam, int minimumRegels, bool streng,
                   const Melder& melder) {
    Uitslag u;
    auto meld = [&](Soort soort, const QString& tekst) {
        ++(soort == Soort::Fout ? u.aantalFouten : u.aantalWaarschuwingen);
        if (melder)
            melder(soort, tekst);
        else
            (soort == Soort::Fout ? u.fouten : u.waarschuwingen) << tekst;
    };
    auto fout = [&](int nummer, const QString& tekst) {
        meld(Soort::Fout, QStringLiteral("%1:%2: %3").arg(bestandsnaam, QString::number(nummer), tekst));
    };
    // A warning that the shipped banks may not have: a fault when strict.
    auto waarschuw = [&](int nummer, const QString& tekst) {
        const QString melding = nummer > 0
                                    ? QStringLiteral("%1:%2: %3").arg(bestandsnaam, QString::number(nummer), tekst)
                                    : QStringLiteral("%1: %2").arg(bestandsnaam, tekst);
        meld(streng ? Soort::Fout : Soort::Waarschuwing, melding);
    };

    // The bank is read twice, so a pipe is first copied to a temporary file.
    QIODevice* bron = &invoer;
    QTemporaryFile kopie;
    if (invoer.isSequential()) {
        if (!kopie.open())
            return u;
        QByteArray stuk;
        while (!(stuk = invoer.read(64 * 1024)).isEmpty())
            kopie.write(stuk);
        kopie.seek(0);
        bron = &kopie;
    }
    const qint64 begin = bron->pos();

    // First pass: how the program decodes the bank (it decides on the whole file).
    Zinnenbank::Codering codering;
    {
        QByteArray stuk(64 * 1024, Qt::Uninitialized);
        qint64 n = 0;
        while (!codering.beslist() && (n = bron->read(stuk.data(), stuk.size())) > 0)
            codering.voegToe(stuk.constData(), n);
    }
    const bool utf8 = codering.utf8();
    bron->seek(begin);

    // Second pass: line by line.
    Zinnenbank::RegelLezer lezer(*bron, kMaxRegelBytes);
    Zinnenbank::RuweRegel ruw;
    int aantal = 0;
    int lfRegels = 0;
    int eersteLf = 0;
    bool ongeldigGemeld = false;
    Einde laatsteEinde = Einde::CrLf;
    Verdeling& v = u.verdeling;
    const int getrokkenMax = qMax(minimumRegels, 0);
    while (lezer.volgende(ruw)) {
        // A last piece that decodes to nothing is no line, as in Zinnenbank::regels.
        const Regel r = maakRegel(ruw, utf8, aantal == 0);
        if (!ruw.lf && !ruw.cr && r.tekst.isEmpty())
            break;
        const int nummer = ++aantal;
        laatsteEinde = r.einde;

        // How many lines ask each word type: the lines the program can use.
        Zinnenbank::Oefening oefening;
        if (Zinnenbank::ontleed(r.tekst, oefening).isEmpty()) {
            const int code = Zinnenbank::code(oefening.code);
            ++v.totaal[code];
            if (nummer <= getrokkenMax)
                ++v.getrokken[code];
        }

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
    if (lezer.leesfout())
        meld(Soort::Fout, QStringLiteral("%1: het bestand kan niet helemaal gelezen worden").arg(bestandsnaam));
    v.regels = aantal;
    v.getrokkenRegels = qMin(aantal, getrokkenMax);

    // Messages about the whole file.
    if (aantal == 0)
        meld(Soort::Fout, QStringLiteral("%1: het bestand is leeg").arg(bestandsnaam));
    if (utf8) {
        if (!ongeldigGemeld && !codering.geldigUtf8())
            meld(Soort::Fout, QStringLiteral("%1: de bank begint met een UTF-8-BOM, maar niet alle bytes zijn geldig "
                                             "UTF-8")
                                  .arg(bestandsnaam));
        waarschuw(0, QStringLiteral("de bank is opgeslagen als UTF-8%1; het programma leest haar als UTF-8")
                         .arg(codering.bom() ? QStringLiteral(" met BOM") : QString()));
    }
    if (lfRegels > 0) {
        const int metEinde = aantal - (laatsteEinde == Einde::Lf || laatsteEinde == Einde::CrLf ? 0 : 1);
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
        meld(Soort::Waarschuwing,
             aantal == minimumRegels + 1
                 ? QStringLiteral("%1: regel %2 wordt nooit gevraagd; het programma trekt alleen "
                                  "uit de regels 1 tot en met %3")
                       .arg(bestandsnaam, QString::number(aantal), QString::number(minimumRegels))
                 : QStringLiteral("%1: de regels %2 tot en met %3 worden nooit gevraagd; het programma "
                                  "trekt alleen uit de regels 1 tot en met %4")
                       .arg(bestandsnaam, QString::number(minimumRegels + 1), QString::number(aantal),
                            QString::number(minimumRegels)));
    }

    const int getrokken = v.getrokkenRegels;
    if (getrokken > 0) {
        // At least MinimumProcent of the drawn lines, rounded up.
        const int nodig = (MinimumProcent * getrokken + 99) / 100;
        QStringList gevraagd;
        QStringList ontbrekend;
        for (int code = 0; code < Woordsoort::Aantal; ++code)
            (v.getrokken[code] > 0 ? gevraagd : ontbrekend) << Woordsoort::naam(code);
        // A bank that asks only some types is one to practise them with: the program plays it, so
        // that is a note. The standard of the shipped banks (strict) still asks every type.
        const bool gericht = !streng && !gevraagd.isEmpty() && !ontbrekend.isEmpty();
        if (gericht) {
            const QString laatste = gevraagd.takeLast();
            const QString soorten =
                gevraagd.isEmpty() ? laatste : gevraagd.join(QStringLiteral(", ")) + QStringLiteral(" en ") + laatste;
            meld(Soort::Waarschuwing,
                 QStringLiteral("%1: de regels 1 tot en met %2 vragen alleen naar %3; de leerling krijgt dan alleen "
                                "die woordsoorten (een bank om die mee te oefenen)")
                     .arg(bestandsnaam, QString::number(getrokken), soorten));
        }
        for (int code = 0; code < Woordsoort::Aantal; ++code) {
            const int n = v.getrokken[code];
            const QString soort = QStringLiteral("%1 (code %2)").arg(Woordsoort::naam(code)).arg(code);
            if (n == 0 && !gericht)
                meld(Soort::Fout, QStringLiteral("%1: geen enkele regel van 1 tot en met %2 vraagt naar een %3")
                                      .arg(bestandsnaam, QString::number(getrokken), soort));
            else if (n > 0 && n < nodig)
                waarschuw(0, QStringLiteral("maar %1 van de regels 1 tot en met %2 vragen naar een %3; "
                                            "dat is minder dan %4 %, minstens %5 is beter")
                                 .arg(QString::number(n), QString::number(getrokken), soort,
                                      QString::number(MinimumProcent), QString::number(nodig)));
        }
    }
    return u;
}

Uitslag controleer(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels, bool streng) {
    QByteArray kopie(inhoud);
    QBuffer buffer(&kopie);
    buffer.open(QIODevice::ReadOnly);
    return controleer(buffer, bestandsnaam, minimumRegels, streng);
}

QStringList controleerBank(const QByteArray& inhoud, const QString& bestandsnaam, int minimumRegels, bool streng) {
    return controleer(inhoud, bestandsnaam, minimumRegels, streng).fouten;
}

} // namespace BankControle
