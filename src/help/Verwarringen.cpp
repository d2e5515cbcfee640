/*
 * Parses the pair file into word-type pairs and per-type entries, then answers the lookups made
 * after a wrong answer. leesTekst reads "sleutel: tekst" lines, where a "paar:" or "soort:" line
 * opens a section that the toets, kort and niet lines after it fill; anything unusable goes into
 * the message list and reading goes on. gedeeld() keeps one parsed copy in function statics and
 * reads the file again when its path, time or size changes. The lookups find a pair in either
 * order and fall back to the per-type entries.
 */
#include "help/Verwarringen.h"

#include "platform/Inhoud.h"
#include "platform/Logboek.h"
#include "platform/Woordsoort.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace {

// A pair file is a few kilobytes; anything far larger is not one.
constexpr qint64 kGrootste = 1024 * 1024;

// The placeholder that vulIn replaces, every time it occurs, with the asked word.
const QString kWoord = QStringLiteral("{woord}");

QString vulIn(const QString& tekst, const QString& woord) {
    QString zin = tekst;
    return zin.replace(kWoord, woord);
}

} // namespace

int Verwarringen::soortVanNaam(const QString& naam) {
    // Collapsed and lowered before it is compared with each Woordsoort::naam(s); the first equal
    // index wins, so "  Bijwoord " and "bijwoord" give the same type.
    const QString n = naam.simplified().toLower();
    for (int s = 0; s < Woordsoort::Aantal; ++s)
        if (n == Woordsoort::naam(s))
            return s;
    return -1;
}

Verwarringen Verwarringen::lees(const QString& pad) {
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        Verwarringen v;
        v.m_meldingen << QStringLiteral("%1 is niet te lezen").arg(pad);
        return v;
    }
    // Checked before readAll, so an oversized file is never loaded into memory.
    if (bestand.size() > kGrootste) {
        Verwarringen v;
        v.m_meldingen << QStringLiteral("%1 is te groot voor een bestand met verwarringen").arg(pad);
        return v;
    }
    return leesTekst(QString::fromUtf8(bestand.readAll()));
}

Verwarringen Verwarringen::leesTekst(const QString& tekst) {
    Verwarringen v;
    enum class Soort { Geen, Paar, Eigen };
    // Which section later lines belong to; eigen holds the type index while an Eigen section is
    // open.
    Soort huidig = Soort::Geen;
    int eigen = -1;
    auto meld = [&v](int nummer, const QString& wat) {
        v.m_meldingen << QStringLiteral("regel %1: %2").arg(nummer).arg(wat);
    };

    const QStringList regels = tekst.split(u'\n');
    for (int i = 0; i < regels.size(); ++i) {
        const int nummer = i + 1;
        QString regel = regels.at(i).trimmed();
        // A UTF-8 byte order mark decodes to U+FEFF and would otherwise become part of the first
        // key.
        if (i == 0 && regel.startsWith(QChar(0xFEFF)))
            regel.remove(0, 1);
        if (regel.isEmpty() || regel.startsWith(u'#'))
            continue;
        const qsizetype dubbelepunt = regel.indexOf(u':');
        // Catches both a missing colon (-1) and an empty key (0).
        if (dubbelepunt <= 0) {
            meld(nummer, QStringLiteral("geen \"sleutel: tekst\""));
            continue;
        }
        const QString sleutel = regel.left(dubbelepunt).simplified().toLower();
        const QString waarde = regel.mid(dubbelepunt + 1).trimmed();

        if (sleutel == u"paar") {
            // Reset before checking, so the lines under a rejected pair are reported as belonging
            // to nothing instead of filling the previous pair.
            huidig = Soort::Geen;
            const QStringList namen = waarde.split(u'+');
            // Exactly two names are needed: "bijwoord+bijwoord" fails on a == b, and three names
            // separated by + fail on the count.
            const int a = namen.size() == 2 ? soortVanNaam(namen.at(0)) : -1;
            const int b = namen.size() == 2 ? soortVanNaam(namen.at(1)) : -1;
            if (a < 0 || b < 0 || a == b) {
                meld(nummer, QStringLiteral("een paar is twee verschillende woordsoorten met een + ertussen"));
            } else if (v.heeftPaar(a, b)) {
                meld(nummer, QStringLiteral("dit paar staat er al"));
            } else {
                Paar p;
                p.a = a;
                p.b = b;
                v.m_paren.append(p);
                huidig = Soort::Paar;
            }
        } else if (sleutel == u"soort") {
            eigen = soortVanNaam(waarde);
            huidig = eigen >= 0 ? Soort::Eigen : Soort::Geen;
            if (eigen < 0)
                meld(nummer, QStringLiteral("onbekende woordsoort \"%1\"").arg(waarde));
        } else if (huidig == Soort::Geen) {
            meld(nummer, QStringLiteral("hoort bij geen paar of soort"));
        } else if (waarde.isEmpty()) {
            meld(nummer, QStringLiteral("de tekst na \":\" is leeg"));
        } else if (sleutel == u"toets" || sleutel == u"kort") {
            const bool kort = sleutel == u"kort";
            // While huidig is Paar the open pair is always the last one appended; a second toets
            // or kort in one section is reported and the first is kept.
            QString& toets = huidig == Soort::Paar ? (kort ? v.m_paren.last().kort : v.m_paren.last().toets)
                                                   : (kort ? v.m_soorten[eigen].kort : v.m_soorten[eigen].toets);
            if (toets.isEmpty())
                toets = waarde;
            else
                meld(nummer, QStringLiteral("er staat al een \"%1\"").arg(sleutel));
        } else if (sleutel == u"niet" && huidig == Soort::Eigen) {
            if (v.m_soorten[eigen].niet.isEmpty())
                v.m_soorten[eigen].niet = waarde;
            else
                meld(nummer, QStringLiteral("er staat al een zin \"niet\""));
        } else if (sleutel.startsWith(QStringLiteral("niet ")) && huidig == Soort::Paar) {
            // "niet <woordsoort>" or "niet <woordsoort> (<woord>, <woord>)"
            QString naam = sleutel.mid(5);
            QStringList woorden;
            const qsizetype haakje = naam.indexOf(u'(');
            if (haakje >= 0) {
                if (!naam.endsWith(u')')) {
                    meld(nummer, QStringLiteral("het haakje na de woorden ontbreekt"));
                    continue;
                }
                // Takes the text between '(' and the closing ')'; empty items are dropped.
                for (const QString& w : naam.mid(haakje + 1, naam.size() - haakje - 2).split(u','))
                    if (!w.trimmed().isEmpty())
                        woorden << w.trimmed();
                naam = naam.left(haakje);
                if (woorden.isEmpty()) {
                    meld(nummer, QStringLiteral("er staan geen woorden tussen de haakjes"));
                    continue;
                }
            }
            Paar& p = v.m_paren.last();
            const int s = soortVanNaam(naam);
            // An unknown name gives -1, which can match neither a nor b, since both are valid
            // indices.
            if (s != p.a && s != p.b) {
                meld(nummer, QStringLiteral("\"%1\" hoort niet bij dit paar").arg(naam.trimmed()));
                continue;
            }
            (s == p.a ? p.nietA : p.nietB).append({woorden, waarde});
        } else {
            meld(nummer, QStringLiteral("onbekende sleutel \"%1\"").arg(sleutel));
        }
    }
    return v;
}

const Verwarringen& Verwarringen::gedeeld() {
    // A missing file gives a null time and size -1, so it is read again only when one of path,
    // time or size differs from the last read.
    static Verwarringen verwarringen;
    static QString gelezenPad;
    static QDateTime gelezenTijd;
    static qint64 gelezenGrootte = -1;
    const QString pad = Inhoud::pad(QStringLiteral("Data"), QStringLiteral("verwarringen.txt"));
    const QFileInfo info(pad);
    const QDateTime tijd = info.exists() ? info.lastModified() : QDateTime();
    const qint64 grootte = info.exists() ? info.size() : -1;
    if (pad != gelezenPad || tijd != gelezenTijd || grootte != gelezenGrootte) {
        verwarringen = lees(pad);
        gelezenPad = pad;
        gelezenTijd = tijd;
        gelezenGrootte = grootte;
        // A missing file only means no contrast sentences; what is wrong in a file is said once.
        if (info.exists())
            for (const QString& m : verwarringen.meldingen())
                qCWarning(lcHelp).noquote() << "verwarringen.txt:" << m;
    }
    // The same object is returned on every call; a re-read replaces its contents in place.
    return verwarringen;
}

const Verwarringen::Paar* Verwarringen::paar(int a, int b) const {
    for (const Paar& p : m_paren)
        if ((p.a == a && p.b == b) || (p.a == b && p.b == a))
            return &p;
    return nullptr;
}

bool Verwarringen::heeftPaar(int a, int b) const {
    return paar(a, b) != nullptr;
}

QString Verwarringen::eigenToets(int soort) const {
    return soort >= 0 && soort < Woordsoort::Aantal ? m_soorten[soort].toets : QString();
}

QString Verwarringen::waaromNiet(int gevraagd, int gekozen, const QString& woord) const {
    if (gekozen < 0 || gekozen >= Woordsoort::Aantal || gevraagd == gekozen)
        return QString();
    if (const Paar* p = paar(gevraagd, gekozen)) {
        // nietA holds the sentences for when the pupil chose a.
        const QList<Zin>& zinnen = p->a == gekozen ? p->nietA : p->nietB;
        const QString klein = woord.trimmed().toLower();
        // A sentence listing this exact word wins over a general one for the pair; if the pair has
        // neither, the chosen type's sentence is used.
        for (const Zin& z : zinnen)
            if (z.woorden.contains(klein))
                return vulIn(z.tekst, woord);
        for (const Zin& z : zinnen)
            if (z.woorden.isEmpty())
                return vulIn(z.tekst, woord);
    }
    // An unset sentence is empty and stays empty after vulIn.
    return vulIn(m_soorten[gekozen].niet, woord);
}

QString Verwarringen::toets(int gevraagd, int gekozen) const {
    // An empty pair test counts as missing, so the asked type's own test is given instead.
    if (const Paar* p = paar(gevraagd, gekozen); p && !p->toets.isEmpty())
        return p->toets;
    return eigenToets(gevraagd);
}

QString Verwarringen::korteToets(int gevraagd, int gekozen) const {
    if (const Paar* p = paar(gevraagd, gekozen)) {
        if (!p->kort.isEmpty())
            return p->kort;
        if (!p->toets.isEmpty())
            return p->toets;
    }
    if (gevraagd < 0 || gevraagd >= Woordsoort::Aantal)
        return QString();
    // The short form is preferred; an empty one falls back to the full test.
    return m_soorten[gevraagd].kort.isEmpty() ? m_soorten[gevraagd].toets : m_soorten[gevraagd].kort;
}

QString Verwarringen::toelichting(const QString& reden, const QString& waaromNiet) {
    if (reden.isEmpty())
        return waaromNiet;
    if (waaromNiet.isEmpty())
        return reden;
    // A blank line separates the reason from the "why not" sentence.
    return reden + QStringLiteral("\n\n") + waaromNiet;
}
