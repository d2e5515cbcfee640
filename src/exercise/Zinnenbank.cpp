#include "exercise/Zinnenbank.h"

#include "platform/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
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

Bank leesBank(const QString& pad) {
    Bank bank;
    QFile bestand(pad);
    if (!bestand.open(QIODevice::ReadOnly)) {
        bank.fout =
            QStringLiteral("Het bestand met de zinnen kan niet gelezen worden:\n%1\n\n"
                           "Kies bij INSTELLINGEN een andere soort zinnen, of vraag hulp aan je juf of meester.")
                .arg(QDir::toNativeSeparators(pad));
        return bank;
    }
    bank.gelezen = true;
    bank.regels = regels(bestand.readAll());
    return bank;
}

QString regelFout(const QString& pad, int regel, const QString& waarom) {
    return QStringLiteral("Regel %1 van het bestand met de zinnen is niet in orde:\n%2\n\n%3")
        .arg(regel)
        .arg(QDir::toNativeSeparators(pad), waarom);
}

} // namespace Zinnenbank
