#include "media/Muziek.h"
#include "platform/Inhoud.h"
#include "platform/MediaSpeler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {

const QString geluidMap = QStringLiteral(TAALPIT_BRONMAP "/data/Geluid");
const QString eigenKlankbank = QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2");
// Two seconds of piano whose notes ring on into the next pass (made by maak_rondje.py).
const QString rondje = QStringLiteral(TAALPIT_FIXTURES "/muziek/rondje.mid");
const QString halveSeconde = QStringLiteral(TAALPIT_FIXTURES "/muziek/halve_seconde.mid");
constexpr int frequentie = EchteMediaSpeler::frequentie;

// The real FluidSynth player without a sound card; it records what the procedures ask of it.
class OpnameSpeler : public MediaSpeler {
public:
    EchteMediaSpeler echt{EchteMediaSpeler::Uitvoer::Geen};
    QStringList oproepen;
    QStringList* naOntladen = nullptr; // receives the calls once the player is gone

    ~OpnameSpeler() override {
        if (naOntladen)
            *naOntladen = oproepen;
    }

    void zetBestand(const QString& pad) override {
        oproepen << "zetBestand " + QFileInfo(pad).fileName();
        echt.zetBestand(pad);
    }
    void zetHerhalingen(int aantal) override {
        oproepen << "zetHerhalingen " + QString::number(aantal);
        echt.zetHerhalingen(aantal);
    }
    int speelStatus() const override { return echt.speelStatus(); }
    void speel() override {
        oproepen << "speel";
        echt.speel();
    }
    void pauzeer() override {
        oproepen << "pauzeer";
        echt.pauzeer();
    }
};

// Renders this many seconds of PCM, as the sound card would pull it.
QVector<qint16> luister(EchteMediaSpeler& speler, double seconden) {
    QVector<qint16> pcm(qsizetype(seconden * frequentie) * 2);
    QIODevice* bron = speler.pcmBron();
    qint64 klaar = 0;
    const qint64 totaal = pcm.size() * 2;
    while (klaar < totaal) {
        const qint64 stuk = qMin<qint64>(totaal - klaar, 4410 * 4);
        const qint64 n = bron->read(reinterpret_cast<char*>(pcm.data()) + klaar, stuk);
        if (n <= 0)
            break;
        klaar += n;
    }
    return pcm;
}

double niveauDb(const QVector<qint16>& pcm, qsizetype van = 0, qsizetype tot = -1) {
    if (tot < 0)
        tot = pcm.size();
    double som = 0;
    for (qsizetype i = van; i < tot; ++i)
        som += double(pcm[i]) * pcm[i];
    const double rms = std::sqrt(som / double(qMax<qsizetype>(1, tot - van))) / 32768.0;
    return 20 * std::log10(qMax(rms, 1e-9));
}

// Renders in 10 ms steps until the player stops, at most 'grens' seconds; returns the seconds.
double speelUit(EchteMediaSpeler& speler, double grens, QVector<qint16>* alles = nullptr) {
    double tijd = 0;
    while (speler.speelStatus() != MediaSpeler::Gestopt && tijd < grens) {
        const auto stuk = luister(speler, 0.01);
        if (alles)
            *alles += stuk;
        tijd += 0.01;
    }
    return tijd;
}

// The whole of a tune played through to its end, with a second of what rings on after it.
QVector<qint16> speelHeel(EchteMediaSpeler& speler, int passen) {
    speler.zetHerhalingen(passen);
    speler.zetBestand(rondje);
    speler.speel();
    QVector<qint16> pcm;
    speelUit(speler, 60, &pcm);
    pcm += luister(speler, 1.0);
    return pcm;
}

// The largest bend between three samples in a row (second difference): smooth music bends little,
// a click (a jump in the wave) bends as much as it jumps.
int grootsteStap(const QVector<qint16>& pcm) {
    int stap = 0;
    for (qsizetype i = 4; i < pcm.size(); ++i)
        stap = qMax(stap, std::abs(int(pcm[i]) - 2 * int(pcm[i - 2]) + int(pcm[i - 4])));
    return stap;
}

constexpr qsizetype tienMs = frequentie / 100 * 2;

// Where the music is last heard: the end of the last 10 ms window above -60 dBFS, in samples.
qsizetype klinktTot(const QVector<qint16>& pcm) {
    qsizetype tot = 0;
    for (qsizetype b = 0; b + tienMs <= pcm.size(); b += tienMs)
        if (niveauDb(pcm, b, b + tienMs) > -60)
            tot = b + tienMs;
    return tot;
}

// The longest run of 10 ms windows below -50 dBFS while the music is heard.
int langsteStilte(const QVector<qint16>& pcm) {
    const qsizetype venster = tienMs;
    const qsizetype tot = klinktTot(pcm);
    int loop = 0, langste = 0;
    for (qsizetype b = 0; b + venster <= tot; b += venster) {
        loop = niveauDb(pcm, b, b + venster) < -50 ? loop + 1 : 0;
        langste = qMax(langste, loop);
    }
    return langste;
}

QStringList opnamen(const QString& map) {
    return QDir(map).entryList(QDir::Files | QDir::Hidden);
}

// For every half second: 1 when a note starts there (the level jumps up), else 0.
QList<int> inzetten(const QVector<qint16>& pcm) {
    QList<int> uit;
    const qsizetype stap = frequentie; // half a second of stereo samples
    const qsizetype venster = frequentie / 5;
    for (qsizetype begin = 0; begin + venster <= pcm.size(); begin += stap) {
        const double voor = begin == 0 ? -120 : niveauDb(pcm, begin - venster, begin);
        uit << (niveauDb(pcm, begin, begin + venster) > voor + 6 ? 1 : 0);
    }
    return uit;
}

} // namespace

class TestMuziek : public QObject {
    Q_OBJECT

    OpnameSpeler* speler() { return static_cast<OpnameSpeler*>(frmMuziek::instantie()->MediaPlayer1.get()); }
    void laadMetOpname() { frmMuziek::laad(std::make_unique<OpnameSpeler>()); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(leeg.isValid());
        // The tunes are found in the content root, not through some Geluid folder where ctest runs.
        QDir::setCurrent(leeg.path());
        // The levels and lengths below were measured with the program's own SoundFont.
        QCOMPARE(EchteMediaSpeler(EchteMediaSpeler::Uitvoer::Geen).klankbank(), eigenKlankbank);
    }
    void init() { Inhoud::zetWortel(TAALPIT_BRONMAP "/data"); }
    void cleanup() { frmMuziek::ontlaad(); }
    void cleanupTestCase() { Inhoud::zetWortel(QString()); }

    void theStartSequenceLeavesTheDefaultTunePlaying() {
        laadMetOpname();
        QCOMPARE(frmMuziek::instantie()->txtMuziek(), QStringLiteral("7"));
        // Both switches saw the waiting state and did nothing.
        QCOMPARE(speler()->oproepen, QStringList({"zetHerhalingen 20", "zetBestand cooleys.mid", "speel"}));
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Wacht));
        const auto pcm = luister(speler()->echt, 2.0);
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Speelt));
        QVERIFY2(niveauDb(pcm) > -40, qPrintable(QString::number(niveauDb(pcm))));
    }

    void theMusicSwitchPausesResumesAndPausesAgain() {
        laadMetOpname();
        luister(speler()->echt, 1.0);
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Speelt));

        MuziekAanUit();
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Gepauzeerd));
        const auto stilte = luister(speler()->echt, 3.0);
        // The notes are released at once; after the reverb has died away nothing sounds.
        QVERIFY2(niveauDb(stilte, stilte.size() / 2) < -70,
                 qPrintable(QString::number(niveauDb(stilte, stilte.size() / 2))));

        MuziekAanUit();
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Speelt));
        const auto weer = luister(speler()->echt, 1.0);
        QVERIFY(niveauDb(weer) > -40);

        MuziekAanUit();
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Gepauzeerd));
    }

    void aTunePlaysTwentyTimesThenStopsAndTheSwitchStartsItAgain() {
        laadMetOpname();
        EchteMediaSpeler& echt = speler()->echt;
        speler()->zetBestand(halveSeconde);
        speler()->speel();
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Wacht));
        QVector<qint16> pcm;
        // Twenty passes of half a second; the player stops once the last note has rung out.
        const double lengte = speelUit(echt, 30, &pcm);
        QVERIFY2(lengte >= 10.0 && lengte < 14.0, qPrintable(QString::number(lengte)));
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Gestopt));
        const QList<int> noten = inzetten(pcm);
        QCOMPARE(noten.mid(0, 20), QList<int>(20, 1));
        QVERIFY(!noten.mid(20).contains(1));

        // The switch starts the stopped tune for another twenty passes.
        MuziekAanUit();
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Wacht));
        pcm.clear();
        QCOMPARE(qRound(speelUit(echt, 30, &pcm)), qRound(lengte));
        QCOMPARE(inzetten(pcm).mid(0, 21), QList<int>(20, 1) + QList<int>{0});
    }

    void choosingTuneFivePlaysDuitsFromItsStart() {
        laadMetOpname();
        luister(speler()->echt, 1.5);
        MuziekAanUit();
        luister(speler()->echt, 6.0); // let the reverb of the old tune die away
        speler()->oproepen.clear();

        frmMuziek::instantie()->zetTxtMuziek("5");
        KiesMuziek();
        QCOMPARE(speler()->oproepen, QStringList({"pauzeer", "zetBestand duits.mid", "zetHerhalingen 20", "speel"}));
        const auto gekozen = luister(speler()->echt, 2.0);
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Speelt));

        // The same as a fresh player gives for the first two seconds of duits.mid.
        EchteMediaSpeler vers(EchteMediaSpeler::Uitvoer::Geen);
        vers.zetBestand(geluidMap + "/duits.mid");
        vers.speel();
        const auto verwacht = luister(vers, 2.0);
        // The synthesiser renders in blocks of 64 frames, so the old tune may leave the new one a few
        // frames out of step, and its reverb runs on from where it was; at the best offset the
        // difference is still far below the music (another point of the tune would be as loud).
        double kleinsteFout = 1e9;
        for (int verschuiving = -64; verschuiving <= 64; ++verschuiving) {
            double fout = 0, signaal = 0;
            for (qsizetype i = 256; i < verwacht.size() - 256; ++i) {
                const double v = double(gekozen[i + 2 * verschuiving]) - verwacht[i];
                fout += v * v;
                signaal += double(verwacht[i]) * verwacht[i];
            }
            kleinsteFout = qMin(kleinsteFout, 10 * std::log10(fout / signaal));
        }
        QVERIFY2(kleinsteFout < -10, qPrintable(QString::number(kleinsteFout)));
        QVERIFY(niveauDb(gekozen) > -40);
    }

    void aNumberOutsideOneToEightKeepsTheTuneAndPlaysOn_data() {
        QTest::addColumn<QString>("tekst");
        QTest::newRow("nine") << "9";
        QTest::newRow("zero") << "0";
        QTest::newRow("not a number") << "tien";
        QTest::newRow("empty") << "";
    }
    void aNumberOutsideOneToEightKeepsTheTuneAndPlaysOn() {
        QFETCH(QString, tekst);
        laadMetOpname();
        luister(speler()->echt, 1.0);
        MuziekAanUit();
        speler()->oproepen.clear();
        frmMuziek::instantie()->zetTxtMuziek(tekst);
        KiesMuziek();
        QCOMPARE(speler()->oproepen, QStringList({"pauzeer", "zetHerhalingen 20", "speel"}));
        // Played on from the paused point: it sounds at once, without waiting for a new file.
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Speelt));
        QVERIFY(niveauDb(luister(speler()->echt, 1.0)) > -40);
    }

    void unloadingPausesAPlayingTune_data() {
        QTest::addColumn<bool>("speelt");
        QTest::newRow("playing") << true;
        QTest::newRow("paused") << false;
    }
    void unloadingPausesAPlayingTune() {
        QFETCH(bool, speelt);
        laadMetOpname();
        luister(speler()->echt, 0.5);
        if (!speelt)
            MuziekAanUit();
        QStringList oproepen;
        speler()->naOntladen = &oproepen;
        speler()->oproepen.clear();
        frmMuziek::ontlaad();
        QVERIFY(!frmMuziek::instantie());
        QCOMPARE(oproepen, speelt ? QStringList{"pauzeer"} : QStringList{});
    }

    void okWithoutAChoicePlaysTuneSeven() {
        laadMetOpname();
        speler()->oproepen.clear();
        KiesMuziek();
        QCOMPARE(speler()->oproepen, QStringList({"pauzeer", "zetBestand pipeswed.mid", "zetHerhalingen 20", "speel"}));
    }

    void withoutTheTunesTheMusicIsSilentAndNeverHangs() {
        Inhoud::zetWortel(leeg.path());
        QElapsedTimer klok;
        klok.start();
        laadMetOpname();
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Gestopt));
        MuziekAanUit();
        frmMuziek::instantie()->zetTxtMuziek("5");
        KiesMuziek();
        const auto pcm = luister(speler()->echt, 1.0);
        QCOMPARE(speler()->speelStatus(), int(MediaSpeler::Gestopt));
        QVERIFY(std::all_of(pcm.begin(), pcm.end(), [](qint16 m) { return m == 0; }));
        QVERIFY(klok.elapsed() < 5000);
    }

    // Which SoundFont is loaded, from a folder laid out as /usr/share/sounds/sf2 with the files
    // given (each a link to a real SoundFont, or "kapot": a file that is none) and a setting.
    void theProgramsOwnSoundFontWinsOverTheSystemDefault_data() {
        QTest::addColumn<QStringList>("bestanden");
        QTest::addColumn<QString>("instelling");
        QTest::addColumn<QString>("verwacht");
        // Debian points default-GM at FluidR3 (148 MB) once fluidsynth is installed.
        QTest::newRow("default-GM points at a foreign one")
            << QStringList{"FluidR3_GM.sf2", "default-GM.sf2>FluidR3_GM.sf2", "TimGM6mb.sf2"} << "" << "TimGM6mb.sf2";
        QTest::newRow("only default-GM") << QStringList{"default-GM.sf2"} << "" << "default-GM.sf2";
        QTest::newRow("a setting names one") << QStringList{"TimGM6mb.sf2", "eigen.sf2"} << "eigen.sf2" << "eigen.sf2";
        QTest::newRow("a setting names no SoundFont")
            << QStringList{"TimGM6mb.sf2", "kapot.sf2=kapot"} << "kapot.sf2" << "TimGM6mb.sf2";
        QTest::newRow("a setting names a missing file") << QStringList{"TimGM6mb.sf2"} << "weg.sf2" << "TimGM6mb.sf2";
        QTest::newRow("none at all") << QStringList{} << "" << "";
    }
    void theProgramsOwnSoundFontWinsOverTheSystemDefault() {
        QFETCH(QStringList, bestanden);
        QFETCH(QString, instelling);
        QFETCH(QString, verwacht);
        QTemporaryDir map;
        for (const QString& b : bestanden) {
            const QString naam = b.section(QRegularExpression("[>=]"), 0, 0);
            if (b.contains('=')) {
                QFile f(map.filePath(naam));
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write("Dit is geen SoundFont.\n");
            } else if (b.contains('>')) {
                QVERIFY(QFile::link(map.filePath(b.section('>', 1)), map.filePath(naam)));
            } else {
                QVERIFY(QFile::link(eigenKlankbank, map.filePath(naam)));
            }
        }
        const QString ingesteld = instelling.isEmpty() ? QString() : map.filePath(instelling);
        EchteMediaSpeler s(EchteMediaSpeler::Uitvoer::Geen, EchteMediaSpeler::klankbankVolgorde(ingesteld, map.path()));
        QCOMPARE(s.klankbank(), verwacht.isEmpty() ? QString() : map.filePath(verwacht));
        QCOMPARE(s.heeftKlanken(), !verwacht.isEmpty());
    }

    // The first pass is synthesised and recorded; the passes after it come from the recording,
    // with no synthesis, and sound as the synthesised ones: as long, no gap, no click at a turn.
    void aTuneIsRecordedOnceAndPlaysOnFromItsRecording() {
        EchteMediaSpeler live(EchteMediaSpeler::Uitvoer::Geen);
        const QVector<qint16> gesynthetiseerd = speelHeel(live, 4);
        QTemporaryDir cache;
        EchteMediaSpeler opnemend(EchteMediaSpeler::Uitvoer::Geen);
        opnemend.zetOpnameMap(cache.path());
        opnemend.zetHerhalingen(4);
        opnemend.zetBestand(rondje);
        opnemend.speel();
        QVector<qint16> pcm = luister(opnemend, 1.5);
        QVERIFY(!opnemend.speeltVanOpname());
        QVERIFY(opnamen(cache.path()).size() == 1 && opnamen(cache.path())[0].contains(".pcm."));
        speelUit(opnemend, 60, &pcm);
        pcm += luister(opnemend, 1.0);
        QVERIFY(opnemend.speeltVanOpname());
        QCOMPARE(opnamen(cache.path()).size(), 1);
        QVERIFY(opnamen(cache.path())[0].endsWith(".pcm"));

        qDebug() << "te horen" << klinktTot(pcm) / 2 << "tegen" << klinktTot(gesynthetiseerd) / 2
                 << "frames; grootste stap" << grootsteStap(pcm) << "tegen" << grootsteStap(gesynthetiseerd)
                 << "; langste stilte" << langsteStilte(pcm) << "tegen" << langsteStilte(gesynthetiseerd) << "x 10 ms";
        // All four passes; only the ring-out of the very last note is shorter (faded in 50 ms).
        QVERIFY(klinktTot(pcm) >= 4 * 2 * frequentie * 2);
        QVERIFY(klinktTot(pcm) <= klinktTot(gesynthetiseerd));
        QVERIFY(grootsteStap(pcm) <= grootsteStap(gesynthetiseerd) * 5 / 4);
        QVERIFY(langsteStilte(pcm) <= langsteStilte(gesynthetiseerd) + 1);
        QVERIFY(niveauDb(pcm, pcm.size() - 4 * frequentie, pcm.size() - 2 * frequentie) > -40); // the last pass sounds
    }

    // A later start plays the recording from its first note: the same samples as the first pass.
    void aLaterStartPlaysTheRecordingFromItsFirstNote() {
        QTemporaryDir cache;
        EchteMediaSpeler eerste(EchteMediaSpeler::Uitvoer::Geen);
        eerste.zetOpnameMap(cache.path());
        const QVector<qint16> eerder = speelHeel(eerste, 2);
        EchteMediaSpeler later(EchteMediaSpeler::Uitvoer::Geen);
        later.zetOpnameMap(cache.path());
        later.zetHerhalingen(3);
        later.zetBestand(rondje);
        QVERIFY(later.speeltVanOpname());
        later.speel();
        const QVector<qint16> pcm = luister(later, 2.0);
        QCOMPARE(later.speelStatus(), int(MediaSpeler::Speelt));
        QVERIFY(pcm == eerder.mid(0, pcm.size()));
        // Paused, silent within 10 ms; played again, it sounds at once.
        later.pauzeer();
        const QVector<qint16> pauze = luister(later, 0.2);
        QVERIFY(std::all_of(pauze.begin() + frequentie / 100 * 2, pauze.end(), [](qint16 m) { return m == 0; }));
        later.speel();
        QVERIFY(niveauDb(luister(later, 0.1)) > -40);
        QCOMPARE(later.speelStatus(), int(MediaSpeler::Speelt));
        // Run out, the switch plays it again from its first note.
        speelUit(later, 20);
        QCOMPARE(later.speelStatus(), int(MediaSpeler::Gestopt));
        luister(later, 0.5);
        later.speel();
        const QVector<qint16> opnieuw = luister(later, 2.0);
        QVERIFY(opnieuw == eerder.mid(0, opnieuw.size()));
    }

    // Paused while synthesised live, the music fades out in 10 ms and the released notes do not
    // ring on (the piano of the fixture would); played again, the tune goes on.
    void aLivePauseIsSilentWithinTenMsAndTheTuneGoesOn() {
        EchteMediaSpeler speler(EchteMediaSpeler::Uitvoer::Geen);
        speler.zetOpnameMap(QString());
        speler.zetHerhalingen(3);
        speler.zetBestand(rondje);
        QVERIFY(!speler.speeltVanOpname());
        speler.speel();
        QVERIFY(niveauDb(luister(speler, 0.5)) > -40);
        speler.pauzeer();
        const QVector<qint16> pauze = luister(speler, 0.3);
        QVERIFY(niveauDb(pauze, 0, tienMs / 2) > -40); // the fade begins where the music was
        QVERIFY(std::all_of(pauze.begin() + tienMs, pauze.end(), [](qint16 m) { return m == 0; }));
        speler.speel();
        QCOMPARE(speler.speelStatus(), int(MediaSpeler::Speelt));
        QVERIFY(niveauDb(luister(speler, 1.0)) > -40);
    }

    // The folder keeps sixteen recordings, the newest: those of tunes or SoundFonts that changed go.
    void oldRecordingsMakeWayForNewOnes() {
        QTemporaryDir cache;
        for (int i = 0; i < 20; ++i) {
            QFile f(cache.filePath(QStringLiteral("oud%1.pcm").arg(i)));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("oud");
            f.flush();
            f.setFileTime(QDateTime::currentDateTime().addDays(-100 + i), QFileDevice::FileModificationTime);
        }
        EchteMediaSpeler s(EchteMediaSpeler::Uitvoer::Geen);
        s.zetOpnameMap(cache.path());
        speelHeel(s, 2);
        const QStringList over = opnamen(cache.path());
        QCOMPARE(over.size(), 16);
        QVERIFY(over.contains("oud19.pcm") && !over.contains("oud4.pcm") && over.contains("oud5.pcm"));
    }

    // A recording that is not whole or not this tune's is removed and the tune is synthesised
    // (and recorded again); so is the music without a usable cache folder.
    void aDamagedRecordingIsIgnoredAndTheTuneStillSounds_data() {
        QTest::addColumn<QString>("schade");
        for (const char* s : {"a byte changed", "cut short", "empty", "another key", "absurd lengths", "no folder"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }
    void aDamagedRecordingIsIgnoredAndTheTuneStillSounds() {
        QFETCH(QString, schade);
        QTemporaryDir cache;
        {
            EchteMediaSpeler eerste(EchteMediaSpeler::Uitvoer::Geen);
            eerste.zetOpnameMap(cache.path());
            speelHeel(eerste, 2);
        }
        QCOMPARE(opnamen(cache.path()).size(), 1);
        const QString pad = cache.filePath(opnamen(cache.path())[0]);
        QString map = cache.path();
        QFile f(pad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 grootte = f.size();
        if (schade == u"a byte changed") {
            f.seek(grootte / 2);
            f.write("\x55\xAA");
        } else if (schade == u"cut short") {
            f.resize(grootte - 1000);
        } else if (schade == u"empty") {
            f.resize(0);
        } else if (schade == u"another key") {
            f.seek(grootte - 64 + 8);
            f.write("andere");
        } else if (schade == u"absurd lengths") {
            f.seek(grootte - 64 + 40);
            f.write(QByteArray(16, '\xFF'));
        } else {
            map = pad; // a file where the folder should be
        }
        f.close();
        EchteMediaSpeler later(EchteMediaSpeler::Uitvoer::Geen);
        later.zetOpnameMap(map);
        later.zetHerhalingen(2);
        later.zetBestand(rondje);
        QVERIFY(!later.speeltVanOpname());
        later.speel();
        const QVector<qint16> pcm = luister(later, 3.0);
        QVERIFY(niveauDb(pcm, 0, frequentie * 2) > -40);
        QVERIFY(niveauDb(pcm, frequentie * 4) > -40);
        if (schade == u"no folder") {
            QVERIFY(!later.speeltVanOpname());
            QCOMPARE(opnamen(cache.path()).size(), 1);
        } else {
            // Recorded again, whole this time.
            QVERIFY(later.speeltVanOpname());
            QCOMPARE(opnamen(cache.path()).size(), 1);
            EchteMediaSpeler derde(EchteMediaSpeler::Uitvoer::Geen);
            derde.zetOpnameMap(map);
            derde.zetBestand(rondje);
            QVERIFY(derde.speeltVanOpname());
        }
    }

    void aFileThatIsNoMidiFileIsSilent() {
        EchteMediaSpeler s(EchteMediaSpeler::Uitvoer::Geen);
        s.zetBestand(geluidMap + "/goed.wav");
        s.speel();
        QCOMPARE(s.speelStatus(), int(MediaSpeler::Gestopt));
        const auto pcm = luister(s, 0.5);
        QVERIFY(std::all_of(pcm.begin(), pcm.end(), [](qint16 m) { return m == 0; }));
    }

    void everyShippedTuneSoundsForThirtyToNinetySeconds_data() {
        QTest::addColumn<QString>("naam");
        for (int nummer = 1; nummer <= 8; ++nummer)
            QTest::newRow(qPrintable(muziekBestand(nummer))) << muziekBestand(nummer);
    }
    void everyShippedTuneSoundsForThirtyToNinetySeconds() {
        QFETCH(QString, naam);
        EchteMediaSpeler s(EchteMediaSpeler::Uitvoer::Geen);
        s.zetHerhalingen(1);
        s.zetBestand(geluidMap + '/' + naam);
        s.speel();
        QElapsedTimer klok;
        klok.start();
        QVector<qint16> pcm;
        const double lengte = speelUit(s, 100, &pcm);
        QVERIFY2(lengte >= 30 && lengte <= 90, qPrintable(QString::number(lengte)));
        QVERIFY2(klok.elapsed() < lengte * 1000 / 2, "rendering is not well faster than real time");
        QVERIFY2(niveauDb(pcm) > -35, qPrintable(QString::number(niveauDb(pcm))));
        // Not silent for long anywhere before the last notes ring out: every two seconds hold music.
        const qsizetype tweeSeconden = 2 * frequentie * 2;
        for (qsizetype begin = 0; begin + tweeSeconden <= pcm.size() - 2 * tweeSeconden; begin += tweeSeconden)
            QVERIFY2(niveauDb(pcm, begin, begin + 2 * frequentie * 2) > -45, qPrintable(QString::number(begin)));
        const int piek =
            *std::max_element(pcm.begin(), pcm.end(), [](qint16 a, qint16 b) { return qAbs(a) < qAbs(b); });
        QVERIFY2(qAbs(piek) < 32000, "clipped");
        // No note hangs on after the end.
        const auto staart = luister(s, 4.0);
        QVERIFY2(niveauDb(staart, staart.size() / 2) < -70,
                 qPrintable(QString::number(niveauDb(staart, staart.size() / 2))));
    }

private:
    QTemporaryDir leeg;
};

QTEST_MAIN(TestMuziek)
#include "tst_muziek.moc"
