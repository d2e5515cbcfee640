// What recording an answer costs the check cycle: one row in its own transaction, WAL mode,
// synchronous=NORMAL. Also the queries the results windows make on a store of a busy class.

#include "results/ResultatenOpslag.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUuid>
#include <benchmark/benchmark.h>

namespace {

Antwoord antwoord(int i) {
    Antwoord a;
    a.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    a.tijd = QDateTime::currentDateTimeUtc();
    a.naam = QStringLiteral("Leerling %1").arg(i % 25);
    a.niveau = 1 + i % 2;
    a.bank = a.niveau == 1 ? QStringLiteral("zinnen1.txt") : QStringLiteral("zinnen2.txt");
    a.regel = 1 + (i * 7) % 143;
    a.woord = QStringLiteral("woord");
    a.gevraagd = i % 10;
    a.gekozen = (i * 3) % 10;
    a.goed = a.gekozen == a.gevraagd;
    return a;
}

void BM_BewaarAntwoord(benchmark::State& state) {
    QTemporaryDir map;
    ResultatenOpslag opslag(map.path());
    int i = 0;
    for (auto _ : state) {
        if (!opslag.bewaar(antwoord(i++)))
            state.SkipWithError("answer not recorded");
    }
    state.SetItemsProcessed(i);
}
BENCHMARK(BM_BewaarAntwoord)->Unit(benchmark::kMicrosecond);

// A store of 20,000 answers from 25 pupils.
struct VolleOpslag {
    QTemporaryDir map;
    ResultatenOpslag opslag{map.path()};
    VolleOpslag() {
        for (int i = 0; i < 20000; ++i)
            opslag.bewaar(antwoord(i));
    }
};

VolleOpslag& vol() {
    static VolleOpslag v;
    return v;
}

void BM_MijnResultaten(benchmark::State& state) {
    ResultatenOpslag& opslag = vol().opslag;
    const QDateTime sessie = QDateTime::currentDateTimeUtc().addSecs(-600);
    for (auto _ : state) {
        benchmark::DoNotOptimize(opslag.perSoort(QStringLiteral("Leerling 3")));
        benchmark::DoNotOptimize(opslag.perSoort(QStringLiteral("Leerling 3"), sessie));
        benchmark::DoNotOptimize(opslag.verwisselingen(QStringLiteral("Leerling 3")));
        benchmark::DoNotOptimize(opslag.foutRegels(QStringLiteral("Leerling 3"), 2));
    }
}
BENCHMARK(BM_MijnResultaten)->Unit(benchmark::kMicrosecond);

void BM_OverzichtLeerkracht(benchmark::State& state) {
    ResultatenOpslag& opslag = vol().opslag;
    for (auto _ : state)
        benchmark::DoNotOptimize(opslag.overzicht());
}
BENCHMARK(BM_OverzichtLeerkracht)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
