// Sentence banks of any size: the reader streams a bank once and keeps only the lines the drill
// draws from, reading it exactly as the whole-file reader does; the drill never reads it again
// per answer; the checker streams too. And messages about a bank: never over the splash or the
// name prompt, in words a pupil understands, with the file and the line in the log.
#include "app/Toepassing.h"
#include "app/frmIntro.h"
#include "exercise/Algemeen.h"
#include "exercise/BankControle.h"
#include "exercise/Oefenronde.h"
#include "exercise/TopTienVenster.h"
#include "exercise/Zinnenbank.h"
#include "exercise/frmTaalpit.h"
#include "platform/Toeval.h"
#include "scores/frmScores1.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/GroteBank.h"
#include "support/KoppelingenDubbel.h"
#include "support/Logboekvanger.h"
#include "support/Oefenomgeving.h"
#include "support/ToevalDubbel.h"

#include <QBuffer>
#include <QLabel>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define TAALPIT_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAALPIT_SANITIZER 1
#endif
#endif

namespace {

// The big bank's size: TAALPIT_GROTE_BANK_MB, else 16 MB (4 MB under a sanitizer, which only
// checks what happens, not how much it costs). By hand: TAALPIT_GROTE_BANK_MB=50.
qint64 groteBankBytes() {
    if (qEnvironmentVariableIsSet("TAALPIT_GROTE_BANK_MB"))
        return qEnvironmentVariableIntValue("TAALPIT_GROTE_BANK_MB") * qint64(1024 * 1024);
#ifdef TAALPIT_SANITIZER
    return 4 * 1024 * 1024;
#else
    return 16 * 1024 * 1024;
#endif
}

// What the program may use, whatever the bank's size.
constexpr double kMaxMiB = 64;
constexpr double kMaxMsPerOefening = 2;

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Runs a program to its end: its exit status, what it wrote and its peak resident memory (MiB) as
// wait4 gives it. That figure is at least this test's own peak (Linux keeps the high-water mark of
// the memory the child started in), so it can only overstate the child's.
struct Kind {
    int status = -1;
    QByteArray uit;
    QByteArray fout;
    double piekMiB = 0;
};
Kind draai(const QString& programma, const QStringList& argumenten, const QString& bankOmgeving = QString()) {
    Kind k;
    QTemporaryDir map;
    const QByteArray uitPad = QFile::encodeName(map.filePath(QStringLiteral("uit")));
    const QByteArray foutPad = QFile::encodeName(map.filePath(QStringLiteral("fout")));
    posix_spawn_file_actions_t acties;
    posix_spawn_file_actions_init(&acties);
    posix_spawn_file_actions_addopen(&acties, 1, uitPad.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&acties, 2, foutPad.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    QList<QByteArray> args{QFile::encodeName(programma)};
    for (const QString& a : argumenten)
        args << a.toLocal8Bit();
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    QList<QByteArray> env;
    for (char** e = environ; *e; ++e)
        env << QByteArray(*e);
    if (!bankOmgeving.isEmpty())
        env << "TAALPIT_KIND_BANK=" + QFile::encodeName(bankOmgeving);
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = -1;
    const int fout = posix_spawn(&pid, argv.front(), &acties, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acties);
    if (fout != 0)
        return k;
    int status = 0;
    rusage r{};
    if (wait4(pid, &status, 0, &r) != pid)
        return k;
    k.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    k.piekMiB = r.ru_maxrss / 1024.0;
    QFile u(map.filePath(QStringLiteral("uit")));
    if (u.open(QIODevice::ReadOnly))
        k.uit = u.readAll();
    QFile f(map.filePath(QStringLiteral("fout")));
    if (f.open(QIODevice::ReadOnly))
        k.fout = f.readAll();
    return k;
}

// A new file each time: rewriting a file in place makes the file system flush it at every close.
QString schrijf(const QString& pad, const QByteArray& inhoud) {
    QFile::remove(pad);
    QFile f(pad);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(inhoud);
    return pad;
}

// The run of the child process: the drill draws 50 exercises from the bank at `pad`, and says
// what one cost in CPU time after the first.
int kindTrekt(const QString& pad) {
    EchtToeval toeval;
    Oefenronde ronde(toeval);
    ronde.begin(1);
    QList<BankMelding> meldingen;
    ronde.kiesZin(pad);
    if (!ronde.leesZin(meldingen))
        return 3;
    const double begin = cpuMs();
    constexpr int n = 50;
    for (int i = 0; i < n; ++i) {
        ronde.telOefening();
        ronde.kiesZin(pad);
        if (!ronde.leesZin(meldingen))
            return 3;
    }
    std::printf("ms per oefening: %.4f\n", (cpuMs() - begin) / n);
    // Its own peak, which wait4 in the parent cannot tell apart from the parent's.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray& regel : status.readAll().split('\n'))
            if (regel.startsWith("VmHWM:"))
                std::printf("piek kB: %s\n", regel.mid(6).trimmed().split(' ').first().constData());
    return 0;
}

// Random bytes from the ones that matter to reading a bank: line ends, bars, digits, Windows-1252
// accents, pieces of UTF-8 (valid, cut off, overlong, surrogates, non-characters) and the
// byte-order mark.
QByteArray willekeurigeBank(QRandomGenerator& g) {
    static const QList<QByteArray> stukken = {
        "a",
        "De kat.",
        "|",
        "0",
        "5",
        "\r\n",
        "\n",
        "\r",
        "\xE9",
        "\x80",
        "\x81",
        "\xC3\xA9",
        "\xC3",
        "\xA9",
        "\xE2\x80",
        "\xE2\x80\x9C",
        "\xEF\xBB\xBF",
        "\xED\xA0\x80",
        "\xEF\xBF\xBF",
        "\xEF\xBF\xBE",
        "\xF0\x9F\x98\x80",
        "\xF4\x90\x80\x80",
        "\xC0\xAF",
        "\xF5",
        "\x00",
        " ",
    };
    QByteArray uit;
    const int n = g.bounded(0, 40);
    for (int i = 0; i < n; ++i)
        uit += stukken.at(g.bounded(static_cast<int>(stukken.size())));
    return uit;
}

} // namespace

class TestZinnenbank : public QObject {
    Q_OBJECT

    QTemporaryDir map_;
    QString m_waarom;

    // Whether the streaming reader gives the lines, the line count and the encoding of the
    // whole-file reader for these bytes; m_waarom says where not.
    bool leestAlsHeelBestand(const QByteArray& inhoud) {
        const QString pad = schrijf(map_.filePath(QStringLiteral("bank.txt")), inhoud);
        const QStringList verwacht = Zinnenbank::regels(inhoud);
        const Zinnenbank::Bank bank = Zinnenbank::leesBank(pad);
        if (!bank.gelezen || bank.aantal != verwacht.size() ||
            bank.regels.size() != std::min<qsizetype>(verwacht.size(), Zinnenbank::MaxRegels)) {
            m_waarom = QStringLiteral("%1 lines, %2 kept; expected %3")
                           .arg(bank.aantal)
                           .arg(bank.regels.size())
                           .arg(verwacht.size());
            return false;
        }
        for (qsizetype i = 0; i < bank.regels.size(); ++i) {
            const QString& r = bank.regels.at(i);
            // A line cut off at the reader's maximum is still too long.
            const bool gelijk = verwacht.at(i).size() > Zinnenbank::MaxLengte
                                    ? r.size() > Zinnenbank::MaxLengte && verwacht.at(i).startsWith(r.chopped(1))
                                    : r == verwacht.at(i);
            if (!gelijk) {
                m_waarom = QStringLiteral("line %1 reads \"%2\", expected \"%3\"").arg(i + 1).arg(r, verwacht.at(i));
                return false;
            }
        }
        Zinnenbank::Codering codering;
        for (qsizetype i = 0; i < inhoud.size(); i += 7)
            codering.voegToe(inhoud.constData() + i, std::min<qsizetype>(7, inhoud.size() - i));
        if (codering.utf8() != Zinnenbank::isUtf8(inhoud)) {
            m_waarom = QStringLiteral("UTF-8 %1, expected %2").arg(codering.utf8()).arg(Zinnenbank::isUtf8(inhoud));
            return false;
        }
        return true;
    }

    struct Opstelling {
        Oefenomgeving omgeving;
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        KoppelingenDubbel koppelingen;
        Toepassing app{{dialogen, geluid, toeval, koppelingen, nullptr, [] {}}};
    };

private Q_SLOTS:
    void init() { Algemeen::SpelerNaam = QStringLiteral("Anna"); }
    void cleanup() {
        delete TopTienVenster::bestaand();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmTaalpit")
                delete w;
    }

    // The streaming reader gives the lines, the line count and the encoding of the whole-file
    // reader, for banks as teachers save them and for thousands of random ones.
    void theStreamingReaderReadsEveryBankAsTheWholeFileDoes_data() {
        QTest::addColumn<QByteArray>("inhoud");
        for (const QString& naam : QDir(QStringLiteral(TAALPIT_FIXTURES "/banken")).entryList(QDir::Files)) {
            QFile f(QStringLiteral(TAALPIT_FIXTURES "/banken/") + naam);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QTest::newRow(qPrintable(naam)) << f.readAll();
        }
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("two byte-order marks") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFZo\xC3\xAB.|0|Zo\xC3\xAB\r\n");
        QTest::newRow("byte-order mark inside") << QByteArray("\xC3\xA9\r\n\xEF\xBB\xBFx|0|x\r\n");
        QTest::newRow("cut-off character at the end, with mark") << QByteArray("\xEF\xBB\xBF"
                                                                               "a|0|a\r\n\xC3");
        QTest::newRow("cut-off character at the end") << QByteArray("\xC3\xA9|0|x\r\n\xC3");
        QTest::newRow("a lone CR as last line") << QByteArray("a|0|a\r\n\r");
        QTest::newRow("blank last lines") << QByteArray("a|0|a\r\n\r\n\n");
        QTest::newRow("no line end at the end") << QByteArray("a|0|a\r\nb|1|b");
        QTest::newRow("300 lines") << QByteArray("Ik fiets.|2|fiets\r\n").repeated(300);
        QTest::newRow("a line of 5000 characters")
            << QByteArray("a|0|a\r\n") + QByteArray(5000, 'x') + "|1|x\r\nb|1|b\r\n";
    }
    void theStreamingReaderReadsEveryBankAsTheWholeFileDoes() {
        QFETCH(QByteArray, inhoud);
        QVERIFY2(leestAlsHeelBestand(inhoud), qPrintable(m_waarom));
    }
    void theStreamingReaderReadsRandomBanksAsTheWholeFileDoes() {
        QRandomGenerator g(20240521);
        for (int i = 0; i < 3000; ++i) {
            const QByteArray inhoud = willekeurigeBank(g);
            QVERIFY2(leestAlsHeelBestand(inhoud), qPrintable(m_waarom + QStringLiteral(" in ") + inhoud.toHex(' ')));
        }
    }

    // The drill keeps the lines it draws from and the count of the rest, however big the bank; a
    // line without any line end is held only in part.
    void aBankOfAnySizeKeepsOnlyTheLinesThatAreDrawn_data() {
        QTest::addColumn<bool>("eenRegel");
        QTest::newRow("a copied bank") << false;
        QTest::newRow("one line without a line end") << true;
    }
    void aBankOfAnySizeKeepsOnlyTheLinesThatAreDrawn() {
        QFETCH(bool, eenRegel);
        const QString pad = map_.filePath(QStringLiteral("groot.txt"));
        if (eenRegel)
            schrijf(pad, QByteArray(groteBankBytes(), 'a'));
        else
            QVERIFY(schrijfGroteBank(pad, groteBankBytes()));
        const Zinnenbank::Bank bank = Zinnenbank::leesBank(pad);
        QVERIFY(bank.gelezen);
        if (eenRegel) {
            QCOMPARE(bank.aantal, 1);
            QVERIFY(bank.regels.first().size() <= Zinnenbank::MaxRegelBytes);
            Zinnenbank::Oefening o;
            QVERIFY(Zinnenbank::ontleed(bank.regels.first(), o).contains(QStringLiteral("langer dan 300")));
            return;
        }
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadOnly));
        int regels = 0;
        for (QByteArray stuk; !(stuk = f.read(1 << 20)).isEmpty();)
            regels += static_cast<int>(stuk.count('\n'));
        QCOMPARE(bank.aantal, regels);
        QCOMPARE(bank.regels.size(), Zinnenbank::MaxRegels);
        QFile bron(QStringLiteral(TAALPIT_BRONMAP "/data/Data/zinnen1.txt"));
        QVERIFY(bron.open(QIODevice::ReadOnly));
        QCOMPARE(bank.regels, Zinnenbank::regels(bron.readAll()).mid(0, Zinnenbank::MaxRegels));
    }

    // In a process of its own: the drill on a big bank stays within 64 MiB, and an exercise after
    // the first costs at most 2 ms of CPU time: the bank is not read again per answer.
    void theDrillOnABigBankStaysWithinItsMemoryAndTime() {
        const QString pad = map_.filePath(QStringLiteral("groot.txt"));
        QVERIFY(schrijfGroteBank(pad, groteBankBytes()));
        const Kind kind = draai(QCoreApplication::applicationFilePath(), {}, pad);
        QCOMPARE(kind.status, 0);
        const QString uit = QString::fromUtf8(kind.uit);
        const double ms = uit.section(QStringLiteral("ms per oefening: "), 1).section(u'\n', 0, 0).toDouble();
        const double piek = uit.section(QStringLiteral("piek kB: "), 1).section(u'\n', 0, 0).toDouble() / 1024;
        qInfo("drill on a %s MB bank: %.4f ms CPU per exercise, peak %.1f MiB",
              qPrintable(QString::number(groteBankBytes() >> 20)), ms, piek);
        QVERIFY2(ms > 0 && ms <= kMaxMsPerOefening, qPrintable(uit));
#ifndef TAALPIT_SANITIZER
        QVERIFY2(piek > 0 && piek <= kMaxMiB, qPrintable(uit));
#endif
    }

    // The checker on a big bank: the same bounded memory, and every message about it.
    void theCheckerOnABigBankStaysWithinItsMemory() {
        const QString pad = map_.filePath(QStringLiteral("groot.txt"));
        QVERIFY(schrijfGroteBank(pad, groteBankBytes()));
        const Kind p = draai(QStringLiteral(TAALPIT_BANKCONTROLE), {QStringLiteral("--kort"), pad});
        const QString fouten = QString::fromUtf8(p.fout);
        // The shipped bank's lines pass: the bank is usable, and most of its lines are never asked.
        QCOMPARE(p.status, 0);
        QVERIFY2(fouten.startsWith(QStringLiteral("waarschuwing: ")) &&
                     fouten.contains(QStringLiteral("worden nooit gevraagd")),
                 qPrintable(fouten.left(2000)));
        QVERIFY2(QString::fromUtf8(p.uit).contains(QStringLiteral(": bruikbaar")), p.uit.left(2000).constData());
        qInfo("checker on a %s MB bank: peak at most %.1f MiB", qPrintable(QString::number(groteBankBytes() >> 20)),
              p.piekMiB);
#ifndef TAALPIT_SANITIZER
        QVERIFY2(p.piekMiB <= kMaxMiB, qPrintable(QString::number(p.piekMiB)));
#endif
    }

    // The checker reads a bank from a pipe as from a file.
    void theCheckerReadsFromADeviceThatCannotSeek() {
        QFile f(QStringLiteral(TAALPIT_FIXTURES "/banken/code_12.txt"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray inhoud = f.readAll();
        QProcess kat;
        kat.start(QStringLiteral("cat"), {f.fileName()});
        QVERIFY(kat.waitForStarted());
        QVERIFY(kat.waitForReadyRead());
        QVERIFY(kat.isSequential());
        kat.waitForFinished();
        const BankControle::Uitslag pijp = BankControle::controleer(kat, QStringLiteral("code_12.txt"), 11);
        const BankControle::Uitslag bestand = BankControle::controleer(inhoud, QStringLiteral("code_12.txt"), 11);
        QCOMPARE(pijp.fouten, bestand.fouten);
        QCOMPARE(pijp.waarschuwingen, bestand.waarschuwingen);
        QCOMPARE(pijp.fouten, QStringList{"code_12.txt:6: de code \"12\" is geen enkel cijfer van 0 tot en met 9"});
    }

    // A change to the bank reaches the next exercise; an unchanged one is not read again.
    void aChangedBankIsReadAtTheNextExercise() {
        const QString pad = map_.filePath(QStringLiteral("zinnen1.txt"));
        schrijf(pad, QByteArray("Ik fiets.|2|fiets\r\n").repeated(143));
        ToevalDubbel toeval;
        Oefenronde ronde(toeval);
        ronde.begin(1);
        QList<BankMelding> meldingen;
        ronde.kiesZin(pad);
        QVERIFY(ronde.leesZin(meldingen));
        QCOMPARE(ronde.oefening().zin, QStringLiteral("Ik fiets."));
        schrijf(pad, QByteArray("Jij zwemt.|2|zwemt\r\n").repeated(143));
        ronde.kiesZin(pad);
        QVERIFY(ronde.leesZin(meldingen));
        QCOMPARE(ronde.oefening().zin, QStringLiteral("Jij zwemt."));
        QVERIFY(QFile::remove(pad));
        ronde.kiesZin(pad);
        QVERIFY(!ronde.leesZin(meldingen));
        QCOMPARE(meldingen.size(), 1);
    }

    // What the pupil reads names neither the file nor the line; the log names both.
    void aBankMessageIsInAPupilsWordsAndTheLogHasTheFileAndLine_data() {
        QTest::addColumn<QByteArray>("bank");
        QTest::addColumn<bool>("weg");
        QTest::addColumn<QString>("leerling");
        QTest::addColumn<QString>("logboek");
        const QByteArray goed = QByteArray("Ik fiets.|2|fiets\r\n").repeated(142);
        QTest::newRow("a bad line") << QByteArray("Wij lopen.|x|lopen\r\n") + goed << false
                                    << "Er staat een zin in de lijst die niet goed geschreven is."
                                    << "Regel 1 van het bestand met de zinnen";
        QTest::newRow("no usable line") << QByteArray("Ik fiets.|2\r\n").repeated(143) << false
                                        << "Taalpit kan geen enkele zin van de korte zinnen lezen."
                                        << "staat geen enkele bruikbare regel; regel 1: ";
        QTest::newRow("no bank") << QByteArray() << true << "De korte zinnen kunnen niet gelezen worden."
                                 << "kan niet gelezen worden: ";
    }
    void aBankMessageIsInAPupilsWordsAndTheLogHasTheFileAndLine() {
        QFETCH(QByteArray, bank);
        QFETCH(bool, weg);
        QFETCH(QString, leerling);
        QFETCH(QString, logboek);
        Oefenomgeving omgeving;
        const QString pad = omgeving.pad(QStringLiteral("Data"), QStringLiteral("zinnen1.txt"));
        if (weg)
            QVERIFY(QFile::remove(pad));
        else
            schrijf(pad, bank);
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        toeval.reeks = {0.0, 0.0, 0.0};
        Logboekvanger log("taalpit.oefening");
        frmTaalpit scherm({dialogen, geluid, toeval});
        QCOMPARE(dialogen.getoond.size(), 1);
        const QString tekst = dialogen.getoond.first().tekst;
        QVERIFY2(tekst.contains(leerling), qPrintable(tekst));
        QVERIFY2(!tekst.contains(QStringLiteral("zinnen1")) && !tekst.contains(u'/') &&
                     !tekst.contains(QStringLiteral("Regel")),
                 qPrintable(tekst));
        QVERIFY2(log.alles().contains(logboek) && log.alles().contains(QDir::toNativeSeparators(pad)),
                 qPrintable(log.alles()));
    }

    // A bad line drawn at start-up: its message comes after the name prompt, not over the splash.
    void aBankMessageAtStartUpWaitsForTheName() {
        Opstelling o;
        schrijf(o.omgeving.pad(QStringLiteral("Data"), QStringLiteral("zinnen1.txt")),
                QByteArray("Wij lopen.|x|lopen\r\n") + QByteArray("Ik fiets.|2|fiets\r\n").repeated(142));
        o.toeval.reeks = {0.0, 0.0, 0.0};
        o.dialogen.invoerAntwoorden = {QStringLiteral("Piet")};
        QStringList zichtbaarBijMelding;
        o.dialogen.bijMelding = [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->isVisible())
                    zichtbaarBijMelding << w->objectName();
        };
        QPointer<frmIntro> intro = qobject_cast<frmIntro*>(o.app.start());
        QVERIFY(intro);
        intro->Timer1_Timer();
        QVERIFY(o.app.oefenscherm());
        // Only the name prompt so far.
        QCOMPARE(o.dialogen.getoond.size(), 1);
        QCOMPARE(o.dialogen.getoond.first().soort, QStringLiteral("invoer"));
        QTRY_COMPARE(o.dialogen.getoond.size(), 2);
        QCOMPARE(o.dialogen.getoond.at(1).soort, QStringLiteral("melding"));
        QVERIFY(o.dialogen.getoond.at(1).tekst.startsWith(QStringLiteral("Er staat een zin")));
        QVERIFY2(!zichtbaarBijMelding.contains(QStringLiteral("frmIntro")), qPrintable(zichtbaarBijMelding.join(u' ')));
        QVERIFY(zichtbaarBijMelding.contains(QStringLiteral("frmTaalpit")));
        QCOMPARE(Algemeen::SpelerNaam, QStringLiteral("Piet"));
        // Later bad lines are shown at once, as before.
        o.app.oefenscherm()->NieuweOefening();
        QCOMPARE(o.dialogen.getoond.size(), 2); // the same line is said once
    }
};

int main(int argc, char* argv[]) {
    // The child process of theDrillOnABigBankStaysWithinItsMemoryAndTime: no window, no Qt Test.
    if (qEnvironmentVariableIsSet("TAALPIT_KIND_BANK")) {
        QCoreApplication app(argc, argv);
        return kindTrekt(qEnvironmentVariable("TAALPIT_KIND_BANK"));
    }
    QApplication app(argc, argv);
    TestZinnenbank test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_zinnenbank.moc"
