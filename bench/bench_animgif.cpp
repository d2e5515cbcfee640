// The owl's frame split as the exercise window does it on every Load: read, cut, decode 15 frames.
#include "media/AnimGif.h"
#include "platform/Dialogen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

class StilleDialogen : public Dialogen {
public:
    int meldingen = 0;
    void melding(QWidget*, const QString&, const QString&, Pictogram) override { ++meldingen; }
    Antwoord vraagJaNee(QWidget*, const QString&, const QString&, Pictogram) override { return Antwoord::Ja; }
    QString invoer(QWidget*, const QString&, const QString&) override { return QString(); }
};

// The committed owl, found beside the sources (or named by TAALPIT_UIL).
QString uilPad() {
    const QStringList kandidaten = {
        qEnvironmentVariable("TAALPIT_UIL"),
        QFileInfo(QStringLiteral(__FILE__)).absoluteDir().filePath(QStringLiteral("../data/Beeld/uil.gif")),
        QDir::current().filePath(QStringLiteral("data/Beeld/uil.gif")),
    };
    for (const QString& k : kandidaten)
        if (!k.isEmpty() && QFileInfo(k).isFile())
            return QFileInfo(k).absoluteFilePath();
    return QString();
}

void laadUil(benchmark::State& state) {
    const QString pad = uilPad();
    if (pad.isEmpty()) {
        state.SkipWithError("uil.gif not found; set TAALPIT_UIL");
        return;
    }
    QWidget venster;
    auto* element0 = new QLabel(&venster);
    element0->setGeometry(16, 304, 105, 180);
    element0->setScaledContents(true);
    AnimGifReeks reeks(element0);
    StilleDialogen dialogen;
    for (auto _ : state) {
        const bool gelukt = AnimGif::LaadAnimGif(pad, reeks, dialogen);
        benchmark::DoNotOptimize(gelukt);
    }
    if (dialogen.meldingen > 0)
        state.SkipWithError("the owl did not split");
    state.counters["frames"] = reeks.aantal();
}
BENCHMARK(laadUil)->Unit(benchmark::kMillisecond);

void snijUil(benchmark::State& state) {
    QFile f(uilPad());
    if (!f.open(QIODevice::ReadOnly)) {
        state.SkipWithError("uil.gif not found; set TAALPIT_UIL");
        return;
    }
    const QByteArray gif = f.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(AnimGif::frameBestanden(gif));
    state.SetBytesProcessed(state.iterations() * gif.size());
}
BENCHMARK(snijUil)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
