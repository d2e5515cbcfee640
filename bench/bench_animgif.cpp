// The owl's frame split as the exercise window does it on every Load: read, cut, decode 15 frames.
#include "media/AnimGif.h"
#include "media/FrameSchilder.h"
#include "platform/Dialogen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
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

// One turn of the animation as the window does it: the shown frame hides, the next shows, and the
// window is painted. As in the exercise window the owl overlaps the "Juist ?" button by a pixel.
// Argument 0: the labels paint their frames themselves; 1: the frame painter does. Second
// argument: the layout factor in tenths.
void draaiUil(benchmark::State& state) {
    const QString pad = uilPad();
    if (pad.isEmpty()) {
        state.SkipWithError("uil.gif not found; set TAALPIT_UIL");
        return;
    }
    const double factor = double(state.range(1)) / 10;
    QWidget venster;
    venster.resize(qRound(800 * factor), qRound(600 * factor));
    auto* knop = new QPushButton(QStringLiteral("Juist ?"), &venster);
    knop->setGeometry(qRound(120 * factor), qRound(304 * factor), qRound(105 * factor), qRound(49 * factor));
    auto* element0 = new QLabel(&venster);
    element0->setGeometry(qRound(16 * factor), qRound(304 * factor), qRound(105 * factor) + 1, qRound(180 * factor));
    element0->setScaledContents(true);
    AnimGifReeks reeks(element0);
    StilleDialogen dialogen;
    if (!AnimGif::LaadAnimGif(pad, reeks, dialogen) || reeks.aantal() < 2) {
        state.SkipWithError("the owl did not split");
        return;
    }
    FrameSchilder schilder;
    if (state.range(0))
        schilder.volg(reeks);
    for (int k = 1; k < reeks.aantal(); ++k)
        reeks.element(k)->hide();
    venster.show();
    QApplication::processEvents();
    int huidig = 0;
    for (auto _ : state) {
        reeks.element(huidig)->hide();
        huidig = (huidig + 1) % reeks.aantal();
        reeks.element(huidig)->show();
        QApplication::processEvents();
    }
    state.counters["bewaard_kB"] = double(schilder.bewaardeBytes()) / 1024;
}
BENCHMARK(draaiUil)->ArgsProduct({{0, 1}, {10, 18}})->Unit(benchmark::kMicrosecond);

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
