// The printed reports: the pupil's report and the class report rendered to PDF from a small store
// and read back with poppler's pdftotext, pdfinfo and pdffonts, as a teacher's PDF viewer would.
#include "help/Verwarringen.h"
#include "platform/Inhoud.h"
#include "results/Rapport.h"
#include "results/ResultatenOpslag.h"
#include "results/ResultatenTabel.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

namespace {

// A Wednesday noon, local time; the period starts on the Monday.
const QDateTime kNu(QDate(2024, 3, 6), QTime(12, 0));
const QDateTime kVan(QDate(2024, 3, 4), QTime(0, 0));

// Three pupils. Zoë typed her name twice in two ways; her answers before the period are the
// report's comparison. One practice answer, which the shares leave out.
void vul(ResultatenOpslag& opslag) {
    int n = 0;
    const auto zet = [&](const QString& naam, const QDateTime& tijd, int gevraagd, int gekozen, bool oefenen = false) {
        Antwoord a;
        a.naam = naam;
        a.tijd = tijd.toUTC().addSecs(n);
        a.niveau = 1;
        a.bank = QStringLiteral("zinnen1.txt");
        a.regel = ++n;
        a.woord = QStringLiteral("woord%1").arg(n);
        a.zin = QStringLiteral("Zin %1 met woord%1.").arg(n);
        a.gevraagd = gevraagd;
        a.gekozen = gekozen;
        a.goed = gevraagd == gekozen;
        a.oefenen = oefenen;
        QVERIFY(opslag.bewaar(a));
    };
    const QDateTime eerder(QDate(2024, 2, 20), QTime(10, 0));
    for (int i = 0; i < 4; ++i)
        zet(QStringLiteral("Zoë"), eerder, 1, i == 0 ? 1 : 5);
    const QDateTime dinsdag(QDate(2024, 3, 5), QTime(10, 0));
    for (int i = 0; i < 4; ++i)
        zet(QStringLiteral("zoë "), dinsdag, 1, i < 3 ? 1 : 5);
    for (int i = 0; i < 2; ++i)
        zet(QStringLiteral("zoë "), dinsdag, 5, 1);
    for (int i = 0; i < 5; ++i)
        zet(QStringLiteral("Zoë"), dinsdag, 0, 0);
    zet(QStringLiteral("Zoë"), dinsdag, 2, 2, true);
    for (int i = 0; i < 2; ++i)
        zet(QStringLiteral("Daan"), dinsdag, 3, 3);
    zet(QStringLiteral("Daan"), dinsdag, 7, 7);
    zet(QStringLiteral("Daan"), dinsdag, 7, 3);
    for (int i = 0; i < 3; ++i)
        zet(QStringLiteral("noor"), dinsdag, 2, i == 0 ? 2 : 0);
}

QString poppler(const QString& programma, const QStringList& argumenten) {
    QProcess p;
    p.start(programma, argumenten);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF in the order it was drawn, blanks and line ends as single blanks, a word
// broken over two lines ("voor-" "naamwoord") whole again.
QString tekst(const QString& pdf) {
    return poppler(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
        .simplified()
        .replace(QStringLiteral("- "), QString());
}

QString info(const QString& pdf, const QString& veld) {
    const QString uit = poppler(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression r(QStringLiteral("^%1:\\s*(.*)$").arg(veld), QRegularExpression::MultilineOption);
    return r.match(uit).captured(1).trimmed();
}

} // namespace

class TestRapport : public QObject {
    Q_OBJECT

    QTemporaryDir* m_map = nullptr;
    ResultatenOpslag* m_opslag = nullptr;

    QString pad(const QString& naam) const { return m_map->filePath(naam); }

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        // The shipped content, with its file of mixed-up pairs.
        Inhoud::zetWortel(QStringLiteral(TAALPIT_BRONMAP "/data"));
        for (const char* p : {"pdftotext", "pdfinfo", "pdffonts"})
            QVERIFY2(!QStandardPaths::findExecutable(QLatin1String(p)).isEmpty(),
                     "poppler-utils is needed to read the reports back");
    }

    void init() {
        m_map = new QTemporaryDir;
        QVERIFY(m_map->isValid());
        m_opslag = new ResultatenOpslag(m_map->path());
        vul(*m_opslag);
    }

    void cleanup() {
        delete m_opslag;
        delete m_map;
    }

    void thePupilsReportIsOneA4PageWithHerNamePeriodTypesSharesAndMixUps() {
        const QList<Antwoord> antwoorden = m_opslag->antwoordenVan(QStringLiteral("ZOË"));
        QCOMPARE(antwoorden.size(), 16);
        const auto rapport = Rapport::leerlingrapport(QStringLiteral("ZOË"), antwoorden, kVan, kNu);
        QString fout;
        QVERIFY2(Rapport::pdfLeerling(pad(QStringLiteral("zoe.pdf")), rapport, &fout), qPrintable(fout));

        QCOMPARE(info(pad(QStringLiteral("zoe.pdf")), QStringLiteral("Pages")), QStringLiteral("1"));
        // A4 portrait: 595 x 842 points.
        QVERIFY2(info(pad(QStringLiteral("zoe.pdf")), QStringLiteral("Page size")).startsWith(QLatin1String("595")),
                 qPrintable(info(pad(QStringLiteral("zoe.pdf")), QStringLiteral("Page size"))));
        const QString t = tekst(pad(QStringLiteral("zoe.pdf")));
        const QStringList moet{
            // Her name as she typed it first, with its accent.
            QStringLiteral("Rapport woordsoorten Zoë"),
            QStringLiteral("Periode: 4 maart 2024 tot en met 6 maart 2024"),
            // Eleven drill answers; the practice answer is said apart.
            QStringLiteral("Aantal antwoorden: 11 (en 1 bij het oefenen van eigen fouten"),
            // Every bar has its value beside it: this period, then the answers before it.
            QStringLiteral("zelfstandig naamwoord 100% (5 van 5 goed) geen antwoorden"),
            QStringLiteral("bijvoeglijk naamwoord 75% (3 van 4 goed) 25% (1 van 4 goed)"),
            QStringLiteral("werkwoord geen antwoorden geen antwoorden"),
            QStringLiteral("bijwoord 0% (0 van 2 goed) geen antwoorden"),
            QStringLiteral("Alle woordsoorten samen: 73% (8 van 11 goed)"),
            // The mix-ups of the period, most frequent first.
            // Each with the test of its pair from the content file.
            QStringLiteral("1. bijvoeglijk naamwoord gekozen waar het een bijwoord was: 2 keer Zo zie je het verschil: "
                           "Zet het woord vóór het zelfstandig naamwoord waar het iets over zegt"),
            QStringLiteral("2. bijwoord gekozen waar het een bijvoeglijk naamwoord was: 1 keer Zo zie je het verschil: "
                           "Zet het woord vóór"),
            QStringLiteral("Gemaakt op 6 maart 2024"),
        };
        for (const QString& m : moet)
            QVERIFY2(t.contains(m), qPrintable(m + QStringLiteral("\n-- in --\n") + t));
        for (const char* soort : {"lidwoord", "voorzetsel", "voegwoord", "voornaamwoord", "telwoord", "tussenwerpsel"})
            QVERIFY2(t.contains(QLatin1String(soort) + QStringLiteral(" geen antwoorden geen antwoorden")), soort);
        QVERIFY(!t.contains(QStringLiteral("Daan")));
    }

    void theClassReportHasEveryPupilByNameEveryTypeTotalsAndTheMixUp() {
        const auto rapport = Rapport::klasrapport(m_opslag->overzicht(kVan), m_opslag->antwoorden(kVan), kVan, kNu);
        QString fout;
        QVERIFY2(Rapport::pdfKlas(pad(QStringLiteral("klas.pdf")), rapport, &fout), qPrintable(fout));
        QCOMPARE(info(pad(QStringLiteral("klas.pdf")), QStringLiteral("Pages")), QStringLiteral("1"));
        // A4 landscape.
        QVERIFY(info(pad(QStringLiteral("klas.pdf")), QStringLiteral("Page size")).startsWith(QLatin1String("842")));
        const QString t = tekst(pad(QStringLiteral("klas.pdf")));
        const QString kop = QStringLiteral("Leerling zelfstandig naamwoord bijvoeglijk naamwoord werkwoord lidwoord "
                                           "voorzetsel bijwoord voegwoord voornaamwoord telwoord tussenwerpsel alle "
                                           "soorten");
        const QStringList moet{
            QStringLiteral("Klasrapport woordsoorten"),
            QStringLiteral("Periode: 4 maart 2024 tot en met 6 maart 2024"),
            QStringLiteral("3 leerlingen, 18 antwoorden."),
            kop,
            // Sorted by name as a Dutch reader sorts: case does not count. Empty cells show a dash.
            QStringLiteral("Daan – – – 100% (2) – – – 50% (2) – – 75% (4)"),
            QStringLiteral("noor – – 33% (3) – – – – – – – 33% (3)"),
            QStringLiteral("Zoë 100% (5) 75% (4) – – – 0% (2) – – – – 73% (11)"),
            QStringLiteral("Hele klas 100% (5) 75% (4) 33% (3) 100% (2) – 0% (2) – 50% (2) – – 67% (18)"),
            QStringLiteral("Het vaakst door elkaar gehaald in de klas: bijvoeglijk naamwoord en bijwoord: 3 keer door "
                           "elkaar gehaald (1 keer bijwoord gekozen voor een bijvoeglijk naamwoord, 2 keer andersom)."),
            QStringLiteral("Gemaakt op 6 maart 2024"),
        };
        for (const QString& m : moet)
            QVERIFY2(t.contains(m), qPrintable(m + QStringLiteral("\n-- in --\n") + t));
        QVERIFY(t.indexOf(QStringLiteral("Daan")) < t.indexOf(QStringLiteral("noor")));
        QVERIFY(t.indexOf(QStringLiteral("noor")) < t.indexOf(QStringLiteral("Zoë")));
    }

    void aLargeClassContinuesOnAnotherPageWithItsHeadings() {
        QList<ResultatenBron::Leerling> klas;
        for (int i = 1; i <= 45; ++i) {
            ResultatenBron::Leerling l;
            l.naam = QStringLiteral("Leerling %1").arg(i, 2, 10, QLatin1Char('0'));
            l.soorten[i % 10] = {4, i % 5};
            klas << l;
        }
        QVERIFY(Rapport::pdfKlas(pad(QStringLiteral("groot.pdf")), Rapport::klasrapport(klas, {}, kVan, kNu)));
        const int paginas = info(pad(QStringLiteral("groot.pdf")), QStringLiteral("Pages")).toInt();
        QVERIFY2(paginas >= 2, qPrintable(QString::number(paginas)));
        const QString t = tekst(pad(QStringLiteral("groot.pdf")));
        // Every pupil once, the headings on every page, the totals once at the end.
        for (int i = 1; i <= 45; ++i)
            QCOMPARE(t.count(QStringLiteral("Leerling %1 ").arg(i, 2, 10, QLatin1Char('0'))), 1);
        QCOMPARE(t.count(QStringLiteral("Leerling zelfstandig naamwoord")), paginas);
        QCOMPARE(t.count(QStringLiteral("Hele klas")), 1);
        QVERIFY(t.contains(QStringLiteral("blad %1 van %1").arg(paginas)));
        QVERIFY(t.indexOf(QStringLiteral("Hele klas")) > t.indexOf(QStringLiteral("Leerling 45")));
    }

    // The three mix-ups whose tests are the longest in the content file, a comparison period and
    // practice answers: every word of the page still ends above the rule over the foot.
    void thePupilsMixUpsEndAboveTheFootWhateverTheirTests() {
        QList<std::pair<int, int>> paren;
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b)
                if (a != b && Verwarringen::gedeeld().heeftPaar(a, b))
                    paren << std::pair{a, b};
        std::sort(paren.begin(), paren.end(), [](auto x, auto y) {
            return Verwarringen::gedeeld().toets(x.first, x.second).size() >
                   Verwarringen::gedeeld().toets(y.first, y.second).size();
        });
        QVERIFY(paren.size() >= 3);
        QList<Antwoord> antwoorden;
        const auto zet = [&](const QDateTime& tijd, int gevraagd, int gekozen, bool oefenen = false) {
            Antwoord a;
            a.naam = QStringLiteral("Lotte");
            a.tijd = tijd.toUTC();
            a.gevraagd = gevraagd;
            a.gekozen = gekozen;
            a.goed = gevraagd == gekozen;
            a.oefenen = oefenen;
            antwoorden << a;
        };
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 3 - i; ++k)
                zet(QDateTime(QDate(2024, 3, 5), QTime(10, i * 10 + k)), paren[i].first, paren[i].second);
        for (int s = 0; s < 10; ++s) {
            zet(QDateTime(QDate(2024, 2, 5), QTime(10, s)), s, s);
            zet(QDateTime(QDate(2024, 3, 5), QTime(11, s)), s, s);
        }
        zet(QDateTime(QDate(2024, 3, 5), QTime(12, 0)), 2, 2, true);
        const QString pdf = pad(QStringLiteral("lotte.pdf"));
        QVERIFY(Rapport::pdfLeerling(pdf, Rapport::leerlingrapport(QStringLiteral("Lotte"), antwoorden, kVan, kNu)));
        QCOMPARE(info(pdf, QStringLiteral("Pages")), QStringLiteral("1"));
        // Every word with its box, in points from the top of the page.
        const QString html = poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
        const QRegularExpression woord(
            QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)<"));
        double voet = 0, laagste = 0;
        int woorden = 0;
        for (auto m = woord.globalMatch(html); m.hasNext();) {
            const auto w = m.next();
            if (w.captured(3) == QLatin1String("Gemaakt"))
                voet = w.captured(1).toDouble();
            else if (voet == 0)
                laagste = std::max(laagste, w.captured(2).toDouble());
            ++woorden;
        }
        QVERIFY2(woorden > 100 && voet > 700, qPrintable(html.left(400)));
        // The rule lies 1.5 mm (4.3 pt) above the foot's text.
        QVERIFY2(
            laagste < voet - 4.3,
            qPrintable(
                QStringLiteral("lowest word ends at %1 pt, the foot's text begins at %2 pt").arg(laagste).arg(voet)));
        // And the mix-ups still carry a test.
        QCOMPARE(tekst(pdf).count(QStringLiteral("Zo zie je het verschil: ")), 3);
    }

    void theFontsAreEmbedded() {
        const auto rapport =
            Rapport::leerlingrapport(QStringLiteral("Zoë"), m_opslag->antwoordenVan(QStringLiteral("Zoë")), kVan, kNu);
        QVERIFY(Rapport::pdfLeerling(pad(QStringLiteral("zoe.pdf")), rapport));
        const QStringList regels =
            poppler(QStringLiteral("pdffonts"), {pad(QStringLiteral("zoe.pdf"))}).split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(regels.size() >= 3, qPrintable(regels.join(u'\n'))); // two heading lines and a font
        for (const QString& regel : regels.mid(2)) {
            // name type encoding emb sub uni object ID: "emb" is the fifth column from the end.
            const QStringList kolommen = regel.split(u' ', Qt::SkipEmptyParts);
            QVERIFY2(kolommen.size() >= 6 && kolommen.at(kolommen.size() - 5) == u"yes", qPrintable(regel));
        }
    }

    void aFileThatCannotBeWrittenIsSaidAndLeavesNothing() {
        const QString fout = pad(QStringLiteral("bestaat-niet/klas.pdf"));
        QString reden;
        QVERIFY(!Rapport::pdfKlas(fout, Rapport::klasrapport(m_opslag->overzicht(), {}, {}, kNu), &reden));
        QVERIFY(!reden.isEmpty());
        QVERIFY(!QFile::exists(fout));
    }

    void theToolWritesEitherReportAsPdf_data() {
        QTest::addColumn<QStringList>("opties");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("inhoud");

        QTest::newRow("the class") << QStringList{} << 0 << "Klasrapport woordsoorten";
        QTest::newRow("one pupil, any spelling of her name")
            << QStringList{"--leerling", " zoë"} << 0 << "Rapport woordsoorten Zoë";
        QTest::newRow("since a date") << QStringList{"--leerling", "Zoë", "--sinds", "2024-03-04"} << 0
                                      << "Periode: 4 maart 2024 tot en met";
        QTest::newRow("a pupil without answers") << QStringList{"--leerling", "Onbekend"} << 1 << "";
    }
    void theToolWritesEitherReportAsPdf() {
        QFETCH(QStringList, opties);
        QFETCH(int, status);
        QFETCH(QString, inhoud);

        const QString pdf = pad(QStringLiteral("uit.pdf"));
        QString uit, fout;
        QTextStream uitStroom(&uit), foutStroom(&fout);
        const QStringList argumenten = QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--map"), m_map->path()}
                                       << opties;
        QCOMPARE(ResultatenTabel::opdracht(argumenten, uitStroom, foutStroom), status);
        if (status != 0) {
            QVERIFY(!QFile::exists(pdf));
            QVERIFY(!fout.isEmpty());
            return;
        }
        QVERIFY(uit.contains(QStringLiteral("uit.pdf")));
        QVERIFY2(tekst(pdf).contains(inhoud), qPrintable(tekst(pdf)));
    }

    // A report that cannot be written is no success, nor "no results": the results could not be
    // written out.
    void theToolSaysWhenTheReportCannotBeWritten() {
        const QString pdf = pad(QStringLiteral("geen-map/uit.pdf"));
        QString uit, fout;
        QTextStream uitStroom(&uit), foutStroom(&fout);
        QCOMPARE(ResultatenTabel::opdracht({QStringLiteral("--pdf"), pdf, QStringLiteral("--map"), m_map->path()},
                                           uitStroom, foutStroom),
                 int(ResultatenTabel::NietGelezen));
        QVERIFY2(fout.contains(QStringLiteral("kan niet worden bewaard")), qPrintable(fout));
        QVERIFY(!QFile::exists(pdf));
    }
};

QTEST_MAIN(TestRapport)
#include "tst_rapport.moc"
