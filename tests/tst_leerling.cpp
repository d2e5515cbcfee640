// One pupil is one pupil: her answers grouped by her name however she typed it, each answer with
// its sentence and focus, practice rounds counted apart, her wrong sentences and weeks; and a
// school's privacy: a pupil removed everywhere, old answers removed after the keeping time.
#include "app/Toepassing.h"
#include "results/KlasInstellingen.h"
#include "results/Leerlingbeeld.h"
#include "results/ResultatenOpslag.h"
#include "results/ResultatenTabel.h"
#include "results/Vergeten.h"
#include "support/DialogenDubbel.h"
#include "support/GeluidsuitvoerDubbel.h"
#include "support/KoppelingenDubbel.h"
#include "support/ToevalDubbel.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// Fixed "now" shared by the tests, so week and date checks never depend on the clock; 6 March 2024
// lies in the week that starts on Monday 4 March.
const QDateTime kNu(QDate(2024, 3, 6), QTime(12, 0)); // a Wednesday, local time

// Builds one answer for the given name and derives correctness from the two kinds: gevraagd 1 with
// gekozen 5 gives goed false. The time is stored converted to UTC. Each answer gets its own line,
// word and sentence from the counter, so answers can be told apart by content.
Antwoord antwoord(const QString& naam, int gevraagd, int gekozen, const QDateTime& tijd, bool oefenen = false) {
    // Shared by every call in every test and never reset, so tests rely only on the numbers being
    // distinct, as when comparing against lijst[0].regel instead of a fixed number.
    static int regel = 0;
    Antwoord a;
    a.naam = naam;
    a.tijd = tijd.toUTC();
    a.niveau = 1;
    a.bank = QStringLiteral("zinnen1.txt");
    a.regel = ++regel;
    a.woord = QStringLiteral("woord%1").arg(regel);
    a.zin = QStringLiteral("Zin %1 met woord%1.").arg(regel);
    a.gevraagd = gevraagd;
    a.gekozen = gekozen;
    a.goed = gevraagd == gekozen;
    a.oefenen = oefenen;
    return a;
}

// Joins the database file with its -wal and -journal side files and skips any that cannot be
// opened. A byte search then also covers data that sits only in a side file.
QByteArray bytesVan(const QString& pad) {
    QByteArray uit;
    for (const QString& deel : {QString(), QStringLiteral("-wal"), QStringLiteral("-journal")}) {
        QFile f(pad + deel);
        if (f.open(QIODevice::ReadOnly))
            uit += f.readAll();
    }
    return uit;
}

// Makes the parent folders first, so a path inside a folder not yet made, such as conf/, can be
// written. The file is truncated, not appended. A failed open is recorded as a test failure and
// returns from this helper only.
void schrijf(const QString& pad, const QByteArray& inhoud) {
    QDir().mkpath(QFileInfo(pad).absolutePath());
    QFile f(pad);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhoud);
}

// Gives empty bytes for a missing file, so a text comparison fails instead of reading nothing
// silently.
QByteArray lees(const QString& pad) {
    QFile f(pad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each test gets a fresh temporary folder in init, and cleanup deletes it with its contents, so
// stores and settings from one test never reach the next.
class TestLeerling : public QObject {
    Q_OBJECT

    QTemporaryDir* m_map = nullptr;
    // With no argument this returns the folder itself, otherwise a path inside it; it does not
    // create the subpath.
    QString map(const QString& sub = QString()) const { return sub.isEmpty() ? m_map->path() : m_map->filePath(sub); }

private Q_SLOTS:
    // Test mode sends QStandardPaths locations to test folders, so standaardMap and the user's
    // settings file below leave the real user's data alone.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void init() {
        m_map = new QTemporaryDir;
        QVERIFY(m_map->isValid());
    }
    void cleanup() {
        delete m_map;
        m_map = nullptr;
    }

    // A sentence with accents, a semicolon and quotes must come back unchanged with its focus
    // list. An answer without focus must come back with an empty focus.
    void eachAnswerKeepsItsSentenceAndFocus() {
        ResultatenOpslag opslag(map());
        Antwoord a = antwoord(QStringLiteral("Zoë"), 1, 5, kNu);
        a.zin = QStringLiteral("De héél snelle fiets; \"echt\" waar.");
        a.focus = {1, 5};
        QVERIFY(opslag.bewaar(a));
        QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Zoë"), 0, 0, kNu.addSecs(1))));
        // The folder is reopened read-only, so the rows compared come from the stored data and not
        // from the writing object.
        ResultatenOpslag terug(map(), ResultatenOpslag::Modus::Lezen);
        const QList<Antwoord> rijen = terug.antwoorden();
        QCOMPARE(rijen.size(), 2);
        QCOMPARE(rijen.at(0).zin, a.zin);
        QCOMPARE(rijen.at(0).focus, (QList<int>{1, 5}));
        QCOMPARE(rijen.at(0).woord, a.woord);
        QVERIFY(rijen.at(1).focus.isEmpty());
        // The lowercase spelling must give the same rows, in the same order, as the full list.
        QCOMPARE(terug.antwoordenVan(QStringLiteral("zoë")), rijen);
    }

    // The name shown is the first spelling with its outer blanks trimmed. Case, outer blanks and a
    // composed or decomposed accent all count as one name, and a double blank inside the name
    // stays in the shown name.
    void twoSpellingsOfANameAreOnePupil_data() {
        QTest::addColumn<QStringList>("spellingen"); // in the order typed
        QTest::addColumn<QString>("getoond");

        QTest::newRow("blanks around, another case") << QStringList{"Zoë", "zoë ", " ZOË"} << "Zoë";
        QTest::newRow("shown as typed first, without the blanks around") << QStringList{"zoë ", "Zoë"} << "zoë";
        QTest::newRow("the accent typed as two characters") << QStringList{"Zoë", QStringLiteral("Zoe\u0308")} << "Zoë";
        QTest::newRow("blanks inside the name") << QStringList{"Zoë de  Vries", "zoë de vries"} << "Zoë de  Vries";
    }
    void twoSpellingsOfANameAreOnePupil() {
        QFETCH(QStringList, spellingen);
        QFETCH(QString, getoond);

        ResultatenOpslag opslag(map());
        for (int i = 0; i < spellingen.size(); ++i)
            QVERIFY(opslag.bewaar(antwoord(spellingen[i], 1, i == 0 ? 1 : 5, kNu.addSecs(i))));
        // Without the accent this is another pupil, which shows that matching does not strip
        // accents.
        QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Zoe"), 1, 1, kNu.addSecs(60)))); // another pupil

        const auto overzicht = opslag.overzicht();
        QCOMPARE(overzicht.size(), 2);
        // No order of the overview is assumed; the row that is not "Zoe" is taken.
        const auto& zij = overzicht.at(overzicht.at(0).naam == u"Zoe" ? 1 : 0);
        QCOMPARE(zij.naam, getoond);
        QCOMPARE(zij.soorten[1], (ResultatenBron::Telling{int(spellingen.size()), 1}));
        for (const QString& spelling : spellingen) {
            QCOMPARE(opslag.perSoort(spelling)[1], (ResultatenBron::Telling{int(spellingen.size()), 1}));
            QCOMPARE(opslag.antwoordenVan(spelling).size(), spellingen.size());
            // value(0) rather than at(0), so an empty confusion list compares as a default entry
            // instead of failing on an index.
            QCOMPARE(opslag.verwisselingen(spelling).value(0).aantal, int(spellingen.size()) - 1);
        }
        QCOMPARE(opslag.perSoort(QStringLiteral("Zoe"))[1], (ResultatenBron::Telling{1, 1}));
    }

    // Three ordinary answers follow: kind 1 right, kind 1 wrong, and kind 5 right with focus on 1
    // and 5. Then three practice answers to kind 1.
    void practiceAnswersAreCountedApartAndFocusAnswersShown() {
        ResultatenOpslag opslag(map());
        QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Daan"), 1, 1, kNu)));
        QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Daan"), 1, 5, kNu.addSecs(1))));
        Antwoord focus = antwoord(QStringLiteral("Daan"), 5, 5, kNu.addSecs(2));
        focus.focus = {1, 5};
        QVERIFY(opslag.bewaar(focus));
        for (int i = 0; i < 3; ++i)
            QVERIFY(opslag.bewaar(antwoord(QStringLiteral("Daan"), 1, 1, kNu.addSecs(3 + i), true)));

        // The drill's share is the drill's: 1 of 2 adjectives, not 4 of 5.
        QCOMPARE(opslag.perSoort(QStringLiteral("Daan"))[1], (ResultatenBron::Telling{2, 1}));
        // Daan is the only pupil, so the first overview row is his.
        const auto l = opslag.overzicht().value(0);
        QCOMPARE(l.soorten[1], (ResultatenBron::Telling{2, 1}));
        QCOMPARE(l.soorten[5], (ResultatenBron::Telling{1, 1}));
        // The three practice answers are counted only in herhaling, never in soorten.
        QCOMPARE(l.herhaling[1], (ResultatenBron::Telling{3, 3}));
        // The focus answer counts under the kind asked, 5, and not under the other focus kind, 1,
        // which stays empty.
        QCOMPARE(l.metFocus[5], (ResultatenBron::Telling{1, 1}));
        QCOMPARE(l.metFocus[1], (ResultatenBron::Telling{}));
        // Her practice round still takes the line she got wrong.
        QCOMPARE(opslag.foutRegels(QStringLiteral("Daan"), 1).size(), 1);
    }

    // Four answers a day apart, oldest first: wrong, right, wrong in practice, and one with
    // gekozen -1. The right one is dropped and the other three come newest first.
    void herWrongSentencesComeMostRecentFirst() {
        QList<Antwoord> lijst{antwoord(QStringLiteral("Zoë"), 1, 5, kNu.addDays(-3)),
                              antwoord(QStringLiteral("Zoë"), 0, 0, kNu.addDays(-2)),
                              antwoord(QStringLiteral("Zoë"), 5, 1, kNu.addDays(-1), true),
                              antwoord(QStringLiteral("Zoë"), 2, -1, kNu)};
        lijst[0].zin.clear(); // stored before sentences were kept
        const auto fouten = Leerlingbeeld::fouteZinnen(lijst);
        QCOMPARE(fouten.size(), 3);
        // A choice of -1 still counts as wrong and keeps its value.
        QCOMPARE(fouten.at(0).zin, lijst.at(3).zin);
        QCOMPARE(fouten.at(0).gekozen, -1);
        QCOMPARE(fouten.at(1).zin, lijst.at(2).zin);
        // The practice answer stays in the list but is marked herhaling.
        QVERIFY(fouten.at(1).herhaling);
        QCOMPARE(Leerlingbeeld::zinTekst(fouten.at(2)),
                 QStringLiteral("(regel %1 van zinnen1.txt)").arg(lijst[0].regel));
        // The second argument caps the list at two entries.
        QCOMPARE(Leerlingbeeld::fouteZinnen(lijst, 2).size(), 2);
    }

    // Each row gives the answer times, which of them are right, and the expected "right/total"
    // counts for the eight weeks ending with kNu's week.
    void theWeeksAreTheLastEightMondayToSunday_data() {
        QTest::addColumn<QList<QDateTime>>("tijden");
        QTest::addColumn<QList<bool>>("goed");
        QTest::addColumn<QStringList>("weken"); // per week, oldest first: "goed/aantal"

        // Monday 4 March 2024, 08:00, the start of kNu's week.
        const QDateTime maandag(QDate(2024, 3, 4), QTime(8, 0));
        QTest::newRow("this week, Monday morning and now")
            << QList<QDateTime>{maandag, kNu} << QList<bool>{true, false}
            << QStringList{"0/0", "0/0", "0/0", "0/0", "0/0", "0/0", "0/0", "1/2"};
        // Nine hours before Monday 08:00 is Sunday 23:00, so it falls in the seventh week, not the
        // eighth.
        QTest::newRow("Sunday evening is last week")
            << QList<QDateTime>{maandag.addSecs(-9 * 3600)} << QList<bool>{true}
            << QStringList{"0/0", "0/0", "0/0", "0/0", "0/0", "0/0", "1/1", "0/0"};
        // Forty-nine days back is Monday 15 January, the first of the eight weeks. Fifty days back
        // is Sunday 14 January, outside the window and counted nowhere.
        QTest::newRow("seven weeks back is the first; eight is gone")
            << QList<QDateTime>{maandag.addDays(-49), maandag.addDays(-50)} << QList<bool>{true, true}
            << QStringList{"1/1", "0/0", "0/0", "0/0", "0/0", "0/0", "0/0", "0/0"};
    }
    void theWeeksAreTheLastEightMondayToSunday() {
        QFETCH(QList<QDateTime>, tijden);
        QFETCH(QList<bool>, goed);
        QFETCH(QStringList, weken);
        QList<Antwoord> lijst;
        for (int i = 0; i < tijden.size(); ++i)
            lijst << antwoord(QStringLiteral("Zoë"), 1, goed[i] ? 1 : 5, tijden[i]);
        // A practice answer never counts in the weeks.
        lijst << antwoord(QStringLiteral("Zoë"), 1, 1, kNu, true);
        // The window ends with kNu's week, so Monday 4 March is last and 15 January, seven weeks
        // earlier, is first.
        const auto uit = Leerlingbeeld::perWeek(lijst, kNu, 8);
        QStringList gelezen;
        for (const auto& w : uit)
            gelezen << QStringLiteral("%1/%2").arg(w.telling.goed).arg(w.telling.antwoorden);
        QCOMPARE(gelezen, weken);
        QCOMPARE(uit.last().maandag, QDate(2024, 3, 4));
        QCOMPARE(uit.first().maandag, QDate(2024, 1, 15));
        // 2024 starts on a Monday, so 4 March, day 64, falls in week 10.
        QCOMPARE(Leerlingbeeld::weekNaam(uit.last().maandag), QStringLiteral("week 10"));
    }

    // Thirty answers by Zoë Verbeek, under two spellings, go into her own store and a class store,
    // plus one by Daan in each. She is then forgotten by an uppercase spelling.
    void aPupilIsForgottenInEveryStoreAndLeavesNoTrace() {
        const QString eigen = map(QStringLiteral("eigen")), klasMap = map(QStringLiteral("klas"));
        QVERIFY(QDir().mkpath(klasMap));
        {
            ResultatenOpslag a(eigen), b(klasMap, ResultatenOpslag::Modus::Schrijven, ResultatenOpslag::Toegang::Klas);
            for (ResultatenOpslag* o : {&a, &b}) {
                for (int i = 0; i < 30; ++i) {
                    // Odd i uses one spelling and even i the other, with a trailing blank. Every
                    // third answer (i = 0, 3, 6…) is wrong.
                    Antwoord z = antwoord(i % 2 ? QStringLiteral("Zoë Verbeek") : QStringLiteral("zoë verbeek "), 1,
                                          i % 3 ? 1 : 5, kNu.addSecs(i));
                    // Her name is also in every sentence, so the byte check below covers the
                    // sentence text too.
                    z.zin = QStringLiteral("Zoë Verbeek fietst %1 keer naar school.").arg(i);
                    QVERIFY(o->bewaar(z));
                }
                QVERIFY(o->bewaar(antwoord(QStringLiteral("Daan"), 0, 0, kNu)));
            }
        }
        KlasInstellingen klas;
        klas.map = klasMap;
        const auto plaatsen = Vergeten::vergeet(QStringLiteral("ZOË VERBEEK"), klas, eigen);
        // One entry per store, this computer first and then the class folder. Each must succeed
        // and report all 30 answers.
        QCOMPARE(plaatsen.size(), 2);
        for (const auto& p : plaatsen) {
            QVERIFY2(p.gelukt, qPrintable(p.fout));
            QCOMPARE(p.aantal, 30);
        }
        QCOMPARE(plaatsen.at(0).naam, QStringLiteral("deze computer"));
        QVERIFY(plaatsen.at(1).naam.startsWith(QLatin1String("de klasmap ")));
        const QString verslag = Vergeten::verslag(QStringLiteral("Zoë Verbeek"), plaatsen);
        QVERIFY2(verslag.contains(QStringLiteral("deze computer: 30 antwoorden gewist.")), qPrintable(verslag));

        // Each store is reopened read-only: her answers are gone and Daan's single answer remains.
        for (const QString& m : {eigen, klasMap}) {
            ResultatenOpslag o(m, ResultatenOpslag::Modus::Lezen);
            QVERIFY(o.antwoordenVan(QStringLiteral("Zoë Verbeek")).isEmpty());
            QCOMPARE(o.antwoordenVan(QStringLiteral("Daan")).size(), 1);
            // Not in the file's bytes either: no page, no log holds her name or sentences.
            const QByteArray bytes = bytesVan(m + QStringLiteral("/resultaten.sqlite"));
            // Finding Daan shows the bytes were actually read, which gives the absence check below
            // its meaning.
            QVERIFY(bytes.contains("Daan"));
            QVERIFY2(!bytes.contains("Verbeek") && !bytes.contains("verbeek"), qPrintable(m));
        }
        // A store that is not there is not made.
        QVERIFY(Vergeten::vergeet(QStringLiteral("Zoë"), KlasInstellingen{}, map(QStringLiteral("nergens"))).isEmpty());
        // Forgetting in a missing folder gives no entries and does not create the folder.
        QVERIFY(!QFileInfo::exists(map(QStringLiteral("nergens"))));
    }

    // "ja" confirms. "nee" or no input refuses with NietBevestigd and leaves both answers. With
    // zeker set, no question is asked.
    void theToolAsksBeforeItForgets_data() {
        QTest::addColumn<QString>("invoer");
        QTest::addColumn<bool>("zeker");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("over"); // Zoë's answers left

        QTest::newRow("ja") << "ja\n" << false << 0 << 0;
        QTest::newRow("nee") << "nee\n" << false << int(ResultatenTabel::NietBevestigd) << 2;
        QTest::newRow("nothing typed") << "" << false << int(ResultatenTabel::NietBevestigd) << 2;
        QTest::newRow("--ja asks nothing") << "" << true << 0 << 0;
    }
    void theToolAsksBeforeItForgets() {
        QFETCH(QString, invoer);
        QFETCH(bool, zeker);
        QFETCH(int, status);
        QFETCH(int, over);
        // The tool's own store is the user's data folder (a test folder here) and the class folder.
        const QString eigen = ResultatenOpslag::standaardMap();
        QDir(eigen).removeRecursively();
        const QString klasMap = map(QStringLiteral("klas"));
        QVERIFY(QDir().mkpath(klasMap));
        // One answer by Zoë in each store, so a refused run leaves 2.
        for (const QString& m : {eigen, klasMap}) {
            ResultatenOpslag o(m);
            QVERIFY(o.bewaar(antwoord(QStringLiteral("Zoë"), 1, 1, kNu)));
        }
        KlasInstellingen klas;
        klas.map = klasMap;
        QString in = invoer, uit, fout;
        // The command reads its answer from inStroom and writes to the other two streams, all
        // backed by strings here.
        QTextStream inStroom(&in), uitStroom(&uit), foutStroom(&fout);
        // The name is given in lowercase, and the success message repeats it as given.
        QCOMPARE(ResultatenTabel::vergeetOpdracht(QStringLiteral("zoë"), zeker, klas, inStroom, uitStroom, foutStroom),
                 status);
        int rest = 0;
        for (const QString& m : {eigen, klasMap})
            rest +=
                int(ResultatenOpslag(m, ResultatenOpslag::Modus::Lezen).antwoordenVan(QStringLiteral("Zoë")).size());
        QCOMPARE(rest, over);
        // The question appears exactly when zeker is false.
        QCOMPARE(uit.contains(QStringLiteral("Typ ja")), !zeker);
        if (status == 0)
            QVERIFY2(uit.contains(QStringLiteral("De antwoorden van zoë zijn gewist.")), qPrintable(uit));
        // Clears the shared data folder, so later tests start without it.
        QDir(eigen).removeRecursively();
    }

    // Each row gives the text written as bewaar_dagen, the number of days it must parse to, and
    // the answers left after start.
    void theKeepingTimeIsReadAndOldAnswersGoAtStart_data() {
        QTest::addColumn<QString>("waarde");
        QTest::addColumn<int>("dagen");
        QTest::addColumn<int>("over");

        // With 30 days, the answer 31 days old goes and the answers 29 days and one minute old
        // stay, leaving 2.
        QTest::newRow("30 days") << "30" << 30 << 2;
        // Text that is not a number reads as 0, and 0 keeps all three answers.
        QTest::newRow("not a number keeps everything") << "een jaar" << 0 << 3;
        QTest::newRow("zero keeps everything") << "0" << 0 << 3;
    }
    void theKeepingTimeIsReadAndOldAnswersGoAtStart() {
        QFETCH(QString, waarde);
        QFETCH(int, dagen);
        QFETCH(int, over);
        // The user's settings file, as the program reads it at start.
        const QString conf = KlasInstellingen::standaardBestanden().constLast();
        schrijf(conf, QStringLiteral("[resultaten]\nbewaar_dagen=%1\n").arg(waarde).toUtf8());
        QCOMPARE(KlasInstellingen::lees().bewaarDagen, dagen);

        const QString eigen = ResultatenOpslag::standaardMap();
        QDir(eigen).removeRecursively();
        // Ages come from the real clock, not kNu, because the program below starts now.
        const QDateTime nu = QDateTime::currentDateTimeUtc();
        {
            ResultatenOpslag o(eigen);
            QVERIFY(o.bewaar(antwoord(QStringLiteral("Zoë"), 1, 1, nu.addDays(-31))));
            QVERIFY(o.bewaar(antwoord(QStringLiteral("Zoë"), 1, 1, nu.addDays(-29))));
            QVERIFY(o.bewaar(antwoord(QStringLiteral("Daan"), 1, 1, nu.addSecs(-60))));
        }
        DialogenDubbel dialogen;
        GeluidsuitvoerDubbel geluid;
        ToevalDubbel toeval;
        KoppelingenDubbel koppelingen;
        // Building the application reads the settings and applies the keeping time to the store in
        // standaardMap, which decides how many answers remain.
        Toepassing toepassing({dialogen, geluid, toeval, koppelingen, {}, {}});
        QCOMPARE(toepassing.resultaten().antwoorden().size(), over);
        // Removes the settings file and the store, so other tests see neither.
        QFile::remove(conf);
        QDir(eigen).removeRecursively();
    }

    // Each row gives the file before writing (empty means no file), the kinds to write, and the
    // exact text expected after writing.
    void theFocusIsWrittenKeepingTheTeachersLines_data() {
        QTest::addColumn<QString>("voor");
        QTest::addColumn<QList<int>>("soorten");
        QTest::addColumn<QString>("na");

        // Kinds are written sorted, so 5,1 becomes 1,5, and the missing file is created.
        QTest::newRow("a new file") << "" << QList<int>{5, 1} << "[oefenen]\nwoordsoorten=1,5\n";
        // A new section is added after one blank line; comments and other sections stay as they
        // were.
        QTest::newRow("added to other sections, comments kept")
            << "; door de ict-coördinator\n[klas]\nmap=/srv/klas5b\n"
            << QList<int>{1, 5}
            << "; door de ict-coördinator\n[klas]\nmap=/srv/klas5b\n\n[oefenen]\nwoordsoorten=1,5\n";
        // An existing key is replaced in place, keeping the comment above it and the section after
        // it.
        QTest::newRow("replaced where it stands")
            << "[oefenen]\n; deze week\nwoordsoorten=0,2\n\n[resultaten]\nbewaar_dagen=365\n"
            << QList<int>{3, 7, 8} << "[oefenen]\n; deze week\nwoordsoorten=3,7,8\n\n[resultaten]\nbewaar_dagen=365\n";
        QTest::newRow("an empty section gets the key")
            << "[oefenen]\n\n[klas]\nmap=/x\n"
            << QList<int>{1, 5} << "[oefenen]\nwoordsoorten=1,5\n\n[klas]\nmap=/x\n";
        // An empty list removes the key but keeps the section header.
        QTest::newRow("removed, the rest stays") << "[klas]\nmap=/x\n[oefenen]\nwoordsoorten=1,5\n"
                                                 << QList<int>{} << "[klas]\nmap=/x\n[oefenen]\n";
    }
    void theFocusIsWrittenKeepingTheTeachersLines() {
        QFETCH(QString, voor);
        QFETCH(QList<int>, soorten);
        QFETCH(QString, na);
        const QString pad = map(QStringLiteral("conf/taalpit.conf"));
        // Nothing is written for an empty "before", so the first row also needs the conf folder to
        // be made by the write.
        if (!voor.isEmpty())
            schrijf(pad, voor.toUtf8());
        QString fout;
        QVERIFY2(KlasInstellingen::schrijfOefenSoorten(pad, soorten, &fout), qPrintable(fout));
        QCOMPARE(QString::fromUtf8(lees(pad)), na);
        // Reading back gives the kinds sorted, whatever order they were written in.
        QList<int> gesorteerd = soorten;
        std::sort(gesorteerd.begin(), gesorteerd.end());
        QCOMPARE(KlasInstellingen::leesOefenSoorten(pad), gesorteerd);
    }

    // A machine file names the class folder and a user file sets kinds 2,3; a focus written later
    // into the class folder must override the user's.
    void theClassFoldersFocusReachesEveryPupil() {
        const QString klasMap = map(QStringLiteral("klas"));
        const QString machine = map(QStringLiteral("etc/taalpit.conf"));
        const QString gebruiker = map(QStringLiteral("home/taalpit.conf"));
        schrijf(machine, QStringLiteral("[klas]\nmap=%1\n").arg(klasMap).toUtf8());
        schrijf(gebruiker, "[oefenen]\nwoordsoorten=2,3\n");
        QVERIFY(QDir().mkpath(klasMap));
        KlasInstellingen klas = KlasInstellingen::lees({machine, gebruiker});
        QCOMPARE(klas.oefenSoorten, (QList<int>{2, 3}));
        // The overview writes into the class folder; that wins over the pupil's own file.
        QCOMPARE(klas.oefenBestand(), QDir(klasMap).filePath(QStringLiteral("taalpit.conf")));
        // Writing 1,5 into the class folder's file makes it win over the user's 2,3 on the next
        // read.
        QVERIFY(KlasInstellingen::schrijfOefenSoorten(klas.oefenBestand(), {1, 5}));
        QCOMPARE(KlasInstellingen::lees({machine, gebruiker}).oefenSoorten, (QList<int>{1, 5}));
        // Made for the class's group, not for everyone.
        QCOMPARE(QFile::permissions(klas.oefenBestand()) & (QFile::ReadOther | QFile::WriteOther),
                 QFileDevice::Permissions());
        QVERIFY(QFile::permissions(klas.oefenBestand()) & QFile::WriteGroup);
        // Only the focus is taken from the class folder's file, which pupils can write.
        schrijf(klas.oefenBestand(), "[oefenen]\nwoordsoorten=1,5\n[resultaten]\ndatabase=postgresql\nservice=boos\n");
        const KlasInstellingen opnieuw = KlasInstellingen::lees({machine, gebruiker});
        // An empty serverService shows that the [resultaten] lines from the class folder's file
        // were ignored.
        QVERIFY(opnieuw.serverService().isEmpty());
        // Without a class folder the user's own file is the place.
        QCOMPARE(KlasInstellingen{}.oefenBestand(), KlasInstellingen::standaardBestanden().constLast());
    }
};

// Generates main, which runs every private test slot in order with init and cleanup around each.
// The moc include supplies the Q_OBJECT code for a class defined in a .cpp file.
QTEST_MAIN(TestLeerling)
#include "tst_leerling.moc"
