// One step of the rolling help with a full help text of 3000 lines, on the offscreen platform.
// The roll ticks every 100 ms; a step should stay far below 2 ms.
#include "help/frmHelp.h"
#include "platform/Cp1252.h"
#include "platform/Inhoud.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

QStringList helpTekst() {
    QStringList regels;
    for (int i = 1; i <= frmHelp::MaxRegels; ++i)
        regels << (i % 7 == 0 ? QString() : QStringLiteral("Regel %1: zo werkt een oefening in Taalpit").arg(i));
    return regels;
}

struct Rol {
    QTemporaryDir map;
    frmHelp* venster = nullptr;
    Rol() {
        QDir(map.path()).mkpath(QStringLiteral("Data"));
        QFile f(map.path() + QStringLiteral("/Data/Help.txt"));
        f.open(QIODevice::WriteOnly);
        f.write(Cp1252::codeer(helpTekst().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")));
        f.close();
        Inhoud::zetWortel(map.path());
        venster = frmHelp::toon();
        venster->tmrVeld->stop();
        // Roll on until the panel is full of text.
        for (int k = 0; k < 400; ++k)
            venster->tik();
    }
    ~Rol() {
        frmHelp::sluitVerzoek();
        Inhoud::zetWortel(QString());
    }
};

void BM_HelpTik3000Regels(benchmark::State& state) {
    Rol rol;
    for (auto _ : state) {
        rol.venster->tik();
        benchmark::DoNotOptimize(rol.venster->buffer().constBits());
    }
    state.counters["HelpY"] = rol.venster->helpY();
}
BENCHMARK(BM_HelpTik3000Regels)->Unit(benchmark::kMicrosecond);

// For comparison: a frame on which every one of the 3000 lines is measured and drawn.
void BM_AlleRegelsTekenen(benchmark::State& state) {
    Rol rol;
    const QStringList regels = rol.venster->helpRegels();
    QImage beeld = rol.venster->achtergrond().copy();
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    f.setBold(true);
    int helpY = rol.venster->helpY();
    for (auto _ : state) {
        beeld = rol.venster->achtergrond().copy();
        QPainter p(&beeld);
        p.setFont(f);
        const QFontMetricsF maat(f, &beeld);
        for (int i = 1; i <= regels.size(); ++i) {
            const int y = 18 * i + helpY;
            const qreal x = beeld.width() / 2.0 - maat.horizontalAdvance(regels.at(i - 1)) / 2;
            p.setPen(frmHelp::kleurVoorY(y));
            p.drawText(QPointF(std::round(x), y + maat.ascent()), regels.at(i - 1));
        }
        --helpY;
        benchmark::DoNotOptimize(beeld.constBits());
    }
}
BENCHMARK(BM_AlleRegelsTekenen)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
