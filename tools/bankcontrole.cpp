// taalpit-bankcontrole: checks sentence banks before they go to the pupils.
//
//   taalpit-bankcontrole [--kort|--lang] [--streng] BESTAND...
//
// --kort: the program draws from lines 1 to 143 (the short bank), --lang: from 1 to 118 (the
// long bank). Without either, a file named zinnen2.txt counts as long and every other file as
// short. An option holds for the files after it. --streng holds a bank to the standard of the
// shipped ones: every line has a reason, and every warning but the one on lines that are never
// asked counts as a fault.
//
// Prints every fault and warning as it is found (in the order of the lines, then those about the
// whole file), then the number of lines per word type and with a reason.
// Exit status: 0 every bank is usable, 1 a bank has faults, 2 wrong use or a file cannot be read.

#include "exercise/BankControle.h"
#include "platform/Woordsoort.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>

namespace {

QTextStream& uit() {
    static QTextStream s(stdout);
    return s;
}

QTextStream& err() {
    static QTextStream s(stderr);
    return s;
}

void gebruik(QTextStream& s) {
    s << "Gebruik: taalpit-bankcontrole [--kort|--lang] [--streng] BESTAND...\n"
         "  --kort    korte zinnen: het programma trekt uit regel 1 tot en met "
      << BankControle::MinimumKort
      << "\n"
         "  --lang    lange zinnen: het programma trekt uit regel 1 tot en met "
      << BankControle::MinimumLang
      << "\n"
         "  --streng  zoals de meegeleverde banken: elke regel heeft een reden (zin|code|woord|reden),\n"
         "            en elke waarschuwing telt als fout, behalve die over regels die nooit gevraagd worden\n"
         "Zonder --kort of --lang geldt zinnen2.txt als lang en elk ander bestand als kort.\n"
         "Een regel die het programma niet kan gebruiken, is een fout. Waarschuwingen: UTF-8, regeleinden\n"
         "met LF, een lege reden, minder regels dan het programma trekt, regels die nooit gevraagd worden,\n"
         "een woordsoort onder "
      << BankControle::MinimumProcent
      << " %, en een bank die maar een paar woordsoorten vraagt (om die te oefenen;\n"
         "met --streng is een woordsoort die ontbreekt een fout).\n"
         "Uitkomst: 0 alle banken bruikbaar, 1 een bank heeft fouten, 2 verkeerd gebruik of onleesbaar bestand.\n";
    s.flush();
}

QString procent(int n, int van) {
    return van > 0 ? QLocale(QLocale::Dutch).toString(100.0 * n / van, 'f', 1) + QStringLiteral(" %")
                   : QStringLiteral("-");
}

void toonVerdeling(const QString& naam, const BankControle::Verdeling& v) {
    uit() << naam << ": " << v.regels << " regels, waarvan 1 tot en met " << v.getrokkenRegels << " getrokken worden\n";
    uit() << QStringLiteral("  %1  %2  %3  %4\n")
                 .arg(QStringLiteral("code"), QStringLiteral("woordsoort").leftJustified(22),
                      QStringLiteral("getrokken").rightJustified(16),
                      QStringLiteral("hele bestand").rightJustified(12));
    for (int code = 0; code < Woordsoort::Aantal; ++code) {
        const QString getrokken =
            QStringLiteral("%1 (%2)").arg(v.getrokken[code]).arg(procent(v.getrokken[code], v.getrokkenRegels));
        uit() << QStringLiteral("  %1  %2  %3  %4\n")
                     .arg(QString::number(code).rightJustified(4), Woordsoort::naam(code).leftJustified(22),
                          getrokken.rightJustified(16), QString::number(v.totaal[code]).rightJustified(12));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);

    int gekozen = 0; // 0: from the file name
    bool streng = false;
    int bestanden = 0;
    bool allesBruikbaar = true;
    bool leesfout = false;

    for (const QString& arg : args) {
        if (arg == QLatin1String("--kort")) {
            gekozen = BankControle::MinimumKort;
            continue;
        }
        if (arg == QLatin1String("--lang")) {
            gekozen = BankControle::MinimumLang;
            continue;
        }
        if (arg == QLatin1String("--streng")) {
            streng = true;
            continue;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            gebruik(uit());
            return 0;
        }
        if (arg.startsWith(u'-') && arg.size() > 1) {
            err() << "Onbekende optie: " << arg << "\n";
            gebruik(err());
            return 2;
        }

        ++bestanden;
        QFile bestand(arg);
        if (!bestand.open(QIODevice::ReadOnly)) {
            err() << arg << ": kan het bestand niet lezen (" << bestand.errorString() << ")\n";
            err().flush();
            leesfout = true;
            continue;
        }
        int minimum = gekozen;
        if (minimum == 0)
            minimum = QFileInfo(arg).fileName().compare(QLatin1String("zinnen2.txt"), Qt::CaseInsensitive) == 0
                          ? BankControle::MinimumLang
                          : BankControle::MinimumKort;

        // Each message is printed when it is found, so a bank of any size needs no more memory.
        const BankControle::Uitslag u = BankControle::controleer(
            bestand, arg, minimum, streng, [](BankControle::Soort soort, const QString& tekst) {
                err() << (soort == BankControle::Soort::Waarschuwing ? "waarschuwing: " : "") << tekst << "\n";
            });
        err().flush();

        toonVerdeling(arg, u.verdeling);
        uit() << arg << ": " << u.metReden << " van " << u.verdeling.regels << " regels hebben een reden\n";
        const int fouten = u.aantalFouten;
        if (fouten == 0) {
            uit() << arg << ": bruikbaar";
            if (u.aantalWaarschuwingen > 0)
                uit() << " (" << u.aantalWaarschuwingen << " waarschuwing" << (u.aantalWaarschuwingen == 1 ? "" : "en")
                      << ")";
            uit() << "\n";
        } else {
            uit() << arg << ": niet bruikbaar, " << fouten << (fouten == 1 ? " fout" : " fouten") << "\n";
            allesBruikbaar = false;
        }
        uit().flush();
    }

    if (bestanden == 0) {
        gebruik(err());
        return 2;
    }
    if (leesfout)
        return 2;
    return allesBruikbaar ? 0 : 1;
}
