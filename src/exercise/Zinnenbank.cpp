#include "exercise/Zinnenbank.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <cmath>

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

namespace {

// Reads up to and including line `regel`; the rest of the file is not needed.
bool leesRegel(QFile& bestand, int regel, QString& uit, int& gelezen) {
    gelezen = 0;
    while (gelezen < regel) {
        if (bestand.atEnd())
            return false;
        QByteArray lijn = bestand.readLine();
        ++gelezen;
        if (gelezen == regel) {
            while (lijn.endsWith('\n') || lijn.endsWith('\r'))
                lijn.chop(1);
            uit = Cp1252::decodeer(lijn);
            return true;
        }
    }
    return false;
}

} // namespace

Resultaat leesOefening(const QString& pad, int regel) {
    Resultaat res;
    const QString getoond = QDir::toNativeSeparators(pad);
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        res.fout = QStringLiteral("Het bestand met de zinnen kan niet gelezen worden:\n%1\n\n"
                                  "Kies bij INSTELLINGEN een andere soort zinnen, of vraag hulp aan je juf of meester.")
                       .arg(getoond);
        return res;
    }
    QString lijn;
    int gelezen = 0;
    if (!leesRegel(bestand, regel, lijn, gelezen)) {
        res.fout = QStringLiteral("In het bestand met de zinnen ontbreekt regel %1:\n%2\n\n"
                                  "Het bestand heeft maar %3 regels.")
                       .arg(regel)
                       .arg(getoond)
                       .arg(gelezen);
        return res;
    }
    const QStringList v = velden(lijn);
    if (v.size() < 3) {
        res.fout = QStringLiteral("Regel %1 van het bestand met de zinnen is niet in orde:\n%2\n\n"
                                  "Een regel heeft drie delen: zin|code|woord.")
                       .arg(regel)
                       .arg(getoond);
        return res;
    }
    res.gelukt = true;
    res.oefening = {v.at(0), v.at(1), v.at(2)};
    return res;
}

} // namespace Zinnenbank
