// A pupil without a window, for the class-folder tests: records answers in the class folder's
// results store and merges scores into its top-10 exactly as the exercise window does, and logs
// every merge it made in the order the lock gave it.
//
//   taalpit_klasdriver speel <map> <naam> <aantal>   answers and merges
//   taalpit_klasdriver herhaal <log> <uit>           the top-10 one program builds from a merge log
//   taalpit_klasdriver tel <map>                     "rijen verschillend" and rows per pupil
#include "platform/Inhoud.h"
#include "results/Antwoord.h"
#include "results/ResultatenOpslag.h"
#include "scores/ScoreBestand.h"
#include "scores/TopTien.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>

namespace {

int speel(const QString& map, const QString& naam, int aantal) {
    // No shipped table: an empty content root.
    QTemporaryDir leeg;
    Inhoud::zetWortel(leeg.path());
    Inhoud::zetKlasMap(map);
    ResultatenOpslag opslag(map, ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
    int verloren = 0;
    int overgeslagen = 0;
    for (int i = 1; i <= aantal; ++i) {
        Antwoord a;
        a.naam = naam;
        a.niveau = 1;
        a.bank = QStringLiteral("zinnen1.txt");
        a.regel = i;
        a.woord = QStringLiteral("woord%1").arg(i);
        a.gevraagd = i % 10;
        a.gekozen = (i * 3) % 10;
        a.goed = a.gevraagd == a.gekozen;
        if (!opslag.bewaar(a))
            ++verloren;
        // A running score that rises now and then, different for every pupil.
        const int score = i / 4 + static_cast<int>(qHash(naam) % 7);
        ScoreBestand::Slot slot;
        if (!slot.vast()) {
            ++overgeslagen;
            continue;
        }
        TopTien tabel;
        ScoreBestand::lees(tabel);
        tabel.voegScoreToe(naam, score, 1);
        if (!ScoreBestand::schrijf(tabel))
            return 3;
        QFile log(map + QStringLiteral("/samenvoegingen.log"));
        if (!log.open(QIODevice::Append))
            return 3;
        log.write(QStringLiteral("%1;%2\n").arg(naam).arg(score).toUtf8());
    }
    std::printf("%s verloren=%d overgeslagen=%d\n", qPrintable(naam), verloren, overgeslagen);
    return verloren == 0 && overgeslagen == 0 ? 0 : 2;
}

int herhaal(const QString& logPad, const QString& uit) {
    QFile log(logPad);
    if (!log.open(QIODevice::ReadOnly))
        return 3;
    TopTien tabel;
    for (const QByteArray& regel : log.readAll().split('\n')) {
        const QList<QByteArray> v = regel.split(';');
        if (v.size() == 2)
            tabel.voegScoreToe(QString::fromUtf8(v.at(0)), v.at(1).toInt(), 1);
    }
    QFile f(uit);
    if (!f.open(QIODevice::WriteOnly))
        return 3;
    f.write(tabel.naarBytes());
    return 0;
}

int tel(const QString& map) {
    ResultatenOpslag opslag(map, ResultatenOpslag::Modus::Lezen);
    QSet<QString> ids;
    QMap<QString, int> perNaam;
    const auto rijen = opslag.antwoorden();
    for (const Antwoord& a : rijen) {
        ids.insert(a.id);
        ++perNaam[a.naam];
    }
    std::printf("%lld %lld\n", static_cast<long long>(rijen.size()), static_cast<long long>(ids.size()));
    for (auto it = perNaam.cbegin(); it != perNaam.cend(); ++it)
        std::printf("%s %d\n", qPrintable(it.key()), it.value());
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("taalpit"));
    const QStringList a = app.arguments();
    if (a.size() == 5 && a.at(1) == QLatin1String("speel"))
        return speel(a.at(2), a.at(3), a.at(4).toInt());
    if (a.size() == 4 && a.at(1) == QLatin1String("herhaal"))
        return herhaal(a.at(2), a.at(3));
    if (a.size() == 3 && a.at(1) == QLatin1String("tel"))
        return tel(a.at(2));
    std::fprintf(stderr, "gebruik: taalpit_klasdriver speel <map> <naam> <aantal> | herhaal <log> <uit> | tel <map>\n");
    return 2;
}
