// The exercise window's Load handler and one new exercise, on the shipped content.
#include "exercise/frmTaalpit.h"
#include "platform/Dialogen.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Inhoud.h"
#include "platform/Toeval.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

struct StilleDialogen : Dialogen {
    void melding(QWidget*, const QString&, const QString&, Pictogram) override {}
    Antwoord vraagJaNee(QWidget*, const QString&, const QString&, Pictogram) override { return Antwoord::Ja; }
    QString invoer(QWidget*, const QString&, const QString&) override { return {}; }
};
struct StilGeluid : Geluidsuitvoer {
    void speel(const QByteArray&) override {}
};

struct Omgeving {
    StilleDialogen dialogen;
    StilGeluid geluid;
    EchtToeval toeval;
    frmTaalpit scherm{{dialogen, geluid, toeval}};
};

Omgeving& omgeving() {
    static Omgeving o;
    return o;
}

void BM_Laden(benchmark::State& state) {
    auto& o = omgeving();
    for (auto _ : state)
        o.scherm.Laden();
}
BENCHMARK(BM_Laden)->Unit(benchmark::kMillisecond);

void BM_NieuweOefening(benchmark::State& state) {
    auto& o = omgeving();
    for (auto _ : state)
        o.scherm.NieuweOefening();
}
BENCHMARK(BM_NieuweOefening)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The shipped content of the source tree.
    Inhoud::zetWortel(QStringLiteral(TAALPIT_BRONMAP "/data"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
