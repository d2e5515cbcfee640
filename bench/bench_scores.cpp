// What the check cycle does with the top-10 after an answer, without sound and dialog: read the
// file and list it, merge the running score, replace the file atomically, read and list again;
// and the same with the lock a class folder needs and the answer recorded in the results store.

#include "platform/Inhoud.h"
#include "results/Antwoord.h"
#include "results/ResultatenOpslag.h"
#include "scores/ScoreBestand.h"
#include "scores/TopTien.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

QListWidget* lijst = nullptr;

// A content root with a full table, as after a few games.
struct Wortel {
    QTemporaryDir map;
    Wortel() {
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        Inhoud::zetWortel(map.path());
        TopTien t;
        for (int r = 1; r <= TopTien::aantal; ++r)
            t.zet(r, {QStringLiteral("Speler %1").arg(r), double(40 - 3 * r), double(1 + r % 2)});
        ScoreBestand::schrijf(t);
    }
    ~Wortel() { Inhoud::zetWortel(QString()); }
};

void leesEnToon(TopTien& t) {
    lijst->clear();
    ScoreBestand::lees(t);
    lijst->addItems(t.lijstRegels());
}

void BM_ControlecyclusTopTien(benchmark::State& state) {
    Wortel wortel;
    TopTien t;
    double score = 40;
    for (auto _ : state) {
        leesEnToon(t);
        t.voegScoreToe(QStringLiteral("Sanne"), ++score, 1);
        ScoreBestand::schrijf(t);
        leesEnToon(t);
    }
    benchmark::DoNotOptimize(t.score(1));
}
BENCHMARK(BM_ControlecyclusTopTien)->Unit(benchmark::kMicrosecond);

void BM_ControlecyclusMetSlotEnResultaat(benchmark::State& state) {
    Wortel wortel;
    ResultatenOpslag opslag(wortel.map.path() + QStringLiteral("/resultaten"));
    TopTien t;
    double score = 40;
    int regel = 0;
    for (auto _ : state) {
        Antwoord a;
        a.naam = QStringLiteral("Sanne");
        a.niveau = 1;
        a.bank = QStringLiteral("zinnen1.txt");
        a.regel = ++regel % 143 + 1;
        a.woord = QStringLiteral("vaak");
        a.gevraagd = 5;
        a.gekozen = 1;
        benchmark::DoNotOptimize(opslag.bewaar(a));
        ScoreBestand::Slot slot;
        leesEnToon(t);
        t.voegScoreToe(QStringLiteral("Sanne"), ++score, 1);
        ScoreBestand::schrijf(t);
        leesEnToon(t);
    }
    benchmark::DoNotOptimize(t.score(1));
}
BENCHMARK(BM_ControlecyclusMetSlotEnResultaat)->Unit(benchmark::kMicrosecond);

void BM_LeesBestand(benchmark::State& state) {
    Wortel wortel;
    for (auto _ : state) {
        TopTien t;
        benchmark::DoNotOptimize(ScoreBestand::lees(t));
    }
}
BENCHMARK(BM_LeesBestand)->Unit(benchmark::kMicrosecond);

void BM_SchrijfBestand(benchmark::State& state) {
    Wortel wortel;
    TopTien t;
    ScoreBestand::lees(t);
    for (auto _ : state)
        benchmark::DoNotOptimize(ScoreBestand::schrijf(t));
}
BENCHMARK(BM_SchrijfBestand)->Unit(benchmark::kMicrosecond);

void BM_LijstVullen(benchmark::State& state) {
    TopTien t;
    for (int r = 1; r <= TopTien::aantal; ++r)
        t.zet(r, {QStringLiteral("Speler %1").arg(r), double(40 - 3 * r), 1});
    for (auto _ : state) {
        lijst->clear();
        lijst->addItems(t.lijstRegels());
    }
}
BENCHMARK(BM_LijstVullen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // A list widget needs an application but no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    auto widget = std::make_unique<QListWidget>();
    lijst = widget.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
