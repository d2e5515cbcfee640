// Feeds arbitrary bytes to the sentence-bank reader and to the bank checker, at both minimum
// counts, plain and strict. The streaming reader the drill uses must read what the whole-file
// reader reads. The checker must see the same lines as the reader, name every line the reader
// refuses, count only the lines the reader can use, and be at least as hard when strict.

#include "exercise/BankControle.h"
#include "exercise/Zinnenbank.h"

#include <QBuffer>
#include <QSet>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void eis(bool voorwaarde) {
    if (!voorwaarde)
        std::abort();
}

const QString kNaam = QStringLiteral("bank.txt");

// The line numbers that the messages name ("bank.txt:12: ...").
QSet<int> genoemdeRegels(const QStringList& meldingen) {
    QSet<int> uit;
    const QString voor = kNaam + u':';
    for (const QString& m : meldingen) {
        if (!m.startsWith(voor))
            continue;
        const qsizetype dubbelepunt = m.indexOf(u':', voor.size());
        bool ok = false;
        const int n = dubbelepunt < 0 ? 0 : m.mid(voor.size(), dubbelepunt - voor.size()).toInt(&ok);
        if (ok)
            uit.insert(n);
    }
    return uit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray inhoud = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));

    const QStringList regels = Zinnenbank::regels(inhoud);
    QList<int> onbruikbaar;
    int bruikbaar = 0;
    for (int i = 0; i < regels.size(); ++i) {
        Zinnenbank::Oefening o;
        const QString waarom = Zinnenbank::ontleed(regels.at(i), o);
        if (!waarom.isEmpty()) {
            onbruikbaar << i + 1;
            continue;
        }
        // A usable line is short and asks one of the ten word types.
        eis(regels.at(i).size() <= Zinnenbank::MaxLengte);
        eis(Zinnenbank::code(o.code) >= 0 && Zinnenbank::code(o.code) < Woordsoort::Aantal);
        ++bruikbaar;
    }

    // The drill's reader: the same first lines (a too long one cut, still too long), the same count.
    {
        QByteArray kopie(inhoud.constData(), inhoud.size());
        QBuffer buffer(&kopie);
        buffer.open(QIODevice::ReadOnly);
        const Zinnenbank::Bank bank = Zinnenbank::leesBank(buffer);
        eis(bank.gelezen && bank.aantal == regels.size());
        eis(bank.regels.size() == qMin<qsizetype>(regels.size(), Zinnenbank::MaxRegels));
        for (qsizetype i = 0; i < bank.regels.size(); ++i) {
            if (regels.at(i).size() > Zinnenbank::MaxLengte)
                eis(bank.regels.at(i).size() > Zinnenbank::MaxLengte);
            else
                eis(bank.regels.at(i) == regels.at(i));
            Zinnenbank::Oefening o;
            eis((bank.codes.at(i) >= 0) == Zinnenbank::ontleed(regels.at(i), o).isEmpty());
        }
    }

    for (const int minimum : {BankControle::MinimumKort, BankControle::MinimumLang}) {
        const BankControle::Uitslag gewoon = BankControle::controleer(inhoud, kNaam, minimum, false);
        const BankControle::Uitslag streng = BankControle::controleer(inhoud, kNaam, minimum, true);
        for (const BankControle::Uitslag* u : {&gewoon, &streng}) {
            const BankControle::Verdeling& v = u->verdeling;
            eis(v.regels == regels.size());
            eis(v.getrokkenRegels == qMin(v.regels, minimum));
            int totaal = 0;
            for (int code = 0; code < Woordsoort::Aantal; ++code) {
                eis(v.getrokken[code] >= 0 && v.getrokken[code] <= v.totaal[code]);
                totaal += v.totaal[code];
            }
            eis(totaal == bruikbaar);
            eis(u->metReden >= 0 && u->metReden <= v.regels);

            // Every line the program refuses is a fault of the checker, on that line.
            const QSet<int> fout = genoemdeRegels(u->fouten);
            for (int n : onbruikbaar)
                eis(fout.contains(n));
            eis(!u->bruikbaar() || onbruikbaar.isEmpty());
            eis(!regels.isEmpty() || !u->bruikbaar());
        }

        // Strict only adds: each plain fault stays a fault, each plain warning stays a message, but
        // for the note on a bank that asks only some types, which strict makes a fault per type.
        eis(gewoon.metReden == streng.metReden);
        eis(gewoon.fouten.size() <= streng.fouten.size());
        const QSet<QString> strengeFouten(streng.fouten.cbegin(), streng.fouten.cend());
        const QSet<QString> strengeWaarschuwingen(streng.waarschuwingen.cbegin(), streng.waarschuwingen.cend());
        const QSet<QString> gewoneWaarschuwingen(gewoon.waarschuwingen.cbegin(), gewoon.waarschuwingen.cend());
        for (const QString& f : gewoon.fouten)
            eis(strengeFouten.contains(f));
        for (const QString& w : gewoon.waarschuwingen)
            eis(strengeFouten.contains(w) || strengeWaarschuwingen.contains(w) ||
                (w.contains(QStringLiteral(" vragen alleen naar ")) &&
                 !streng.fouten.filter(QStringLiteral("vraagt naar een")).isEmpty()));
        for (const QString& w : streng.waarschuwingen)
            eis(gewoneWaarschuwingen.contains(w));
    }
    return 0;
}
