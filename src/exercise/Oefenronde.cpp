#include "exercise/Oefenronde.h"

#include "platform/Toeval.h"
#include "platform/Woordsoort.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cmath>

Oefenronde::Oefenronde(Toeval& toeval, QObject* ouder) : QObject(ouder), m_toeval(toeval) {}

void Oefenronde::begin(int niveau) {
    Niveau = niveau == 2 ? 2 : 1;
    AantalRegels = Niveau == 2 ? 118 : 143;
    Score = 0;
    AantalOef = 0;
}

void Oefenronde::telOefening() {
    if (!oefent())
        ++AantalOef;
}

void Oefenronde::laadBank(const QString& pad) {
    if (m_bank.pad != pad || Zinnenbank::stempel(pad) != m_bank.stempel)
        m_bank = Zinnenbank::leesBank(pad);
}

void Oefenronde::zetFocus(const QList<int>& soorten) {
    QList<int> focus;
    for (int s : soorten)
        if (s >= 0 && s < Woordsoort::Aantal && !focus.contains(s))
            focus << s;
    std::sort(focus.begin(), focus.end());
    if (focus.size() < 2)
        focus.clear();
    m_focus = focus;
    m_focusActief = false;
}

QList<int> Oefenronde::focusRegels(int beschikbaar) const {
    QList<int> uit;
    for (int n = 1; n <= beschikbaar && n <= m_bank.codes.size(); ++n)
        if (m_focus.contains(m_bank.codes.at(n - 1)))
            uit << n;
    return uit;
}

QString Oefenronde::focusTekst() const {
    if (!m_focusActief)
        return QString();
    QStringList namen;
    for (int s : m_focus)
        namen << Woordsoort::naam(s);
    const QString laatste = namen.takeLast();
    return QStringLiteral("Je oefent nu: %1 en %2").arg(namen.join(QStringLiteral(", ")), laatste);
}

void Oefenronde::kiesZin(const QString& pad) {
    m_focusActief = false;
    if (oefent()) {
        // A practice round keeps to the bank its lines came from.
        m_herhalingBezig = true;
        laadBank(ZinnenPad);
        Regel = m_herhaling.first();
        return;
    }
    const double r = m_toeval.volgende();
    ZinnenPad = pad;
    laadBank(pad);
    // A bank shorter than the level's count draws from the lines it has.
    const int beschikbaar = std::min(AantalRegels, static_cast<int>(m_bank.regels.size()));
    if (!m_focus.isEmpty()) {
        const QList<int> regels = focusRegels(beschikbaar);
        if (!regels.isEmpty()) {
            m_focusActief = true;
            Regel = regels.at(
                std::clamp(static_cast<int>(std::floor(r * regels.size())), 0, static_cast<int>(regels.size()) - 1));
            return;
        }
    }
    Regel = Zinnenbank::regelNummer(std::max(beschikbaar, 1), r);
}

bool Oefenronde::leesZin(QList<BankMelding>& meldingen) {
    m_geldig = false;
    if (!m_bank.gelezen) {
        meldingen.append({m_bank.fout, m_bank.logboek});
        return false;
    }
    const bool ietsBruikbaar = std::any_of(
        m_bank.codes.cbegin(), m_bank.codes.cbegin() + std::min(AantalRegels, static_cast<int>(m_bank.codes.size())),
        [](int c) { return c >= 0; });
    if (!m_focus.isEmpty() && !m_focusActief && !oefent() && ietsBruikbaar) {
        // The focus cannot hold: the whole bank is drawn from, and that is said once per bank.
        QStringList codes;
        QStringList namen;
        for (int s : m_focus) {
            codes << QString::number(s);
            namen << Woordsoort::naam(s);
        }
        const QString sleutel = QStringLiteral("focus|%1|%2").arg(ZinnenPad, codes.join(u','));
        if (!m_gemeld.contains(sleutel)) {
            m_gemeld.insert(sleutel);
            const QString laatste = namen.takeLast();
            meldingen.append(
                {QStringLiteral("Je juf of meester wil dat je oefent met %1 en %2. Bij de %3 zijn daar geen "
                                "vragen over.\n\nJe krijgt nu vragen over alle woordsoorten.")
                     .arg(namen.join(QStringLiteral(", ")), laatste, Zinnenbank::soortZinnen(ZinnenPad)),
                 QStringLiteral("Het bestand met de zinnen %1 heeft in de regels 1 tot en met %2 geen bruikbare zin "
                                "van de woordsoorten %3 ([oefenen] woordsoorten); er wordt uit alle zinnen getrokken.")
                     .arg(QDir::toNativeSeparators(ZinnenPad))
                     .arg(std::min(AantalRegels, static_cast<int>(m_bank.regels.size())))
                     .arg(codes.join(QStringLiteral(", ")))});
        }
    }
    const int beschikbaar = std::min(AantalRegels, static_cast<int>(m_bank.regels.size()));
    // Why line n cannot be used; empty when it can, and then `uit` holds it.
    auto ontleed = [this](int n, Zinnenbank::Oefening& uit) {
        return n >= 1 && n <= m_bank.regels.size() ? Zinnenbank::ontleed(m_bank.regels.at(n - 1), uit)
                                                   : QStringLiteral("De regel ontbreekt.");
    };
    const QString waarom = ontleed(Regel, m_oefening);
    if (Regel <= beschikbaar && waarom.isEmpty()) {
        m_geldig = true;
        return true;
    }
    if (oefent()) {
        // The line changed since it was answered: it leaves the round.
        m_herhaling.removeAll(Regel);
        --m_herhalingTotaal;
        if (m_herhaling.isEmpty()) {
            stopOefenen();
            return false;
        }
        Regel = m_herhaling.first();
        return leesZin(meldingen);
    }
    QList<int> goed;
    for (int n = 1; n <= beschikbaar && n <= m_bank.codes.size(); ++n)
        if (m_bank.codes.at(n - 1) >= 0)
            goed << n;
    if (goed.isEmpty()) {
        // One message for the whole bank, not one per line.
        QString log = QStringLiteral("In het bestand met de zinnen %1 staat geen enkele bruikbare regel")
                          .arg(QDir::toNativeSeparators(ZinnenPad));
        if (beschikbaar >= 1)
            log += QStringLiteral("; regel %1: %2").arg(Regel).arg(waarom);
        meldingen.append({QStringLiteral("Taalpit kan geen enkele zin van de %1 lezen.\n\n"
                                         "Kies bij INSTELLINGEN een andere soort zinnen, of vraag hulp aan je juf of "
                                         "meester.")
                              .arg(Zinnenbank::soortZinnen(ZinnenPad)),
                          log});
        return false;
    }
    // The unusable line is reported once; then another line is drawn in its place.
    const QString fout = Zinnenbank::regelFout(ZinnenPad, Regel, waarom);
    if (!m_gemeld.contains(fout)) {
        m_gemeld.insert(fout);
        meldingen.append({QStringLiteral("Er staat een zin in de lijst die niet goed geschreven is. Je krijgt een "
                                         "andere zin.\n\nWil je het even tegen je juf of meester zeggen?"),
                          fout});
    }
    const int i = std::clamp(static_cast<int>(std::floor(m_toeval.volgende() * goed.size())), 0,
                             static_cast<int>(goed.size()) - 1);
    Regel = goed.at(i);
    ontleed(Regel, m_oefening);
    m_geldig = true;
    return true;
}

void Oefenronde::bepaalWoordsoort(const QString& code) {
    bool ok = false;
    const int n = code.trimmed().toInt(&ok);
    if (ok && n >= 0 && n < Woordsoort::Aantal)
        WoordsoortNaam = Woordsoort::naam(n);
}

Uitkomst Oefenronde::beoordeel(const QString& keuze) const {
    Uitkomst u;
    u.goed = m_geldig && keuze == m_oefening.code;
    u.gevraagd = Zinnenbank::code(m_oefening.code);
    u.gekozen = Zinnenbank::code(keuze);
    u.oefenen = oefent();
    u.niveau = Niveau;
    u.bank = QFileInfo(ZinnenPad).fileName();
    u.regel = Regel;
    u.woord = m_oefening.woord;
    u.reden = m_oefening.reden;
    if (m_focusActief)
        u.focus = m_focus;
    if (u.goed && !u.oefenen)
        u.punten = Niveau == 2 ? 2 : 1;
    return u;
}

void Oefenronde::legVast(const Uitkomst& u) {
    Q_EMIT antwoordBeoordeeld(u);
}

void Oefenronde::verwerk(const Uitkomst& u) {
    Score += u.punten;
    if (u.oefenen && !m_herhaling.isEmpty()) {
        const int regel = m_herhaling.takeFirst();
        // A wrong answer brings the line back at the end of the round.
        if (!u.goed)
            m_herhaling.append(regel);
    }
    Q_EMIT antwoordGecontroleerd(u);
    if (u.oefenen && m_herhaling.isEmpty())
        stopOefenen();
}

void Oefenronde::volgendBeeld() {
    BeeldNr += 1;
    if (BeeldNr > 19)
        BeeldNr = 1;
}

void Oefenronde::begindOefenen(const QList<int>& regels) {
    m_herhaling.clear();
    for (int r : regels)
        if (r >= 1 && !m_herhaling.contains(r))
            m_herhaling << r;
    m_herhalingTotaal = static_cast<int>(m_herhaling.size());
    m_herhalingBezig = false;
}

void Oefenronde::stopOefenen() {
    const bool was = oefent();
    m_herhaling.clear();
    m_herhalingTotaal = 0;
    m_herhalingBezig = false;
    if (was)
        Q_EMIT oefenenKlaar();
}

QString Oefenronde::herhalingTekst() const {
    if (!oefent())
        return QString();
    const int gedaan = m_herhalingTotaal - static_cast<int>(m_herhaling.size());
    return QStringLiteral("Herhaling: %1 van %2").arg(std::min(gedaan + 1, m_herhalingTotaal)).arg(m_herhalingTotaal);
}
