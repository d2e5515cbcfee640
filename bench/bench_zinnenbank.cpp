// A very large sentence bank (TAALPIT_BANK_MB, 50 MB unless set): the Load handler, one new
// exercise (the drawing part of every check cycle) and reading the bank. The peak resident memory
// of the whole run so far is reported as a counter (MiB).
#include "exercise/Zinnenbank.h"
#include "exercise/frmTaalpit.h"
#include "platform/Dialogen.h"
#include "platform/Geluidsuitvoer.h"
#include "platform/Inhoud.h"
#include "platform/Toeval.h"
#include "support/GroteBank.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

struct StilleDialogen : Dialogen {
    void melding(QWidget*, const QString&, const QString&, Pictogram) override {}
    Antwoord vraagJaNee(QWidget*, const QString&, const QString&, Pictogram) override { return Antwoord::Ja; }
    QString invoer(QWidget*, const QString&, const QString&) override { return {}; }
};
struct StilGeluid : Geluidsuitvoer {
    void speel(const QByteArray&) override {}
};

double piekMiB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return r.ru_maxrss / 1024.0;
}

// The big bank lies in Data/ under the current folder, where a teacher's bank is looked for first.
struct Omgeving {
    QTemporaryDir map;
    StilleDialogen dialogen;
    StilGeluid geluid;
    EchtToeval toeval;
    std::unique_ptr<frmTaalpit> scherm;
    Omgeving() {
        const qint64 mb =
            qEnvironmentVariableIsSet("TAALPIT_BANK_MB") ? qEnvironmentVariableIntValue("TAALPIT_BANK_MB") : 50;
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        if (!schrijfGroteBank(map.path() + QStringLiteral("/Data/zinnen1.txt"), mb * 1024 * 1024))
            qFatal("kan de grote bank niet schrijven");
        QDir::setCurrent(map.path());
        scherm = std::make_unique<frmTaalpit>(OefenDiensten{dialogen, geluid, toeval});
    }
};

Omgeving& omgeving() {
    static Omgeving o;
    return o;
}

void BM_GroteBankLaden(benchmark::State& state) {
    auto& o = omgeving();
    for (auto _ : state)
        o.scherm->Laden();
    state.counters["piek_MiB"] = piekMiB();
}
BENCHMARK(BM_GroteBankLaden)->Unit(benchmark::kMillisecond);

void BM_GroteBankNieuweOefening(benchmark::State& state) {
    auto& o = omgeving();
    for (auto _ : state)
        o.scherm->NieuweOefening();
    state.counters["piek_MiB"] = piekMiB();
}
BENCHMARK(BM_GroteBankNieuweOefening)->Unit(benchmark::kMicrosecond);

// Reading the bank itself: what the first exercise, or the first after the file changed, costs.
void BM_GroteBankLezen(benchmark::State& state) {
    auto& o = omgeving();
    const QString pad = o.map.path() + QStringLiteral("/Data/zinnen1.txt");
    for (auto _ : state)
        benchmark::DoNotOptimize(Zinnenbank::leesBank(pad));
    state.counters["piek_MiB"] = piekMiB();
}
BENCHMARK(BM_GroteBankLezen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Pictures, owl and sounds of the source tree; only the bank is the big one.
    Inhoud::zetWortel(QStringLiteral(TAALPIT_BRONMAP "/data"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
