// Feeds arbitrary bytes to the Windows Metafile player: reading, measuring and drawing.
//
// The player's source is compiled into this target (not taken from taalpit_core) so that it carries
// the fuzzer's coverage instrumentation; the library's copy is then never linked in.
#include "platform/Wmf.cpp"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QPainter>

#include <cstdint>
#include <cstdlib>

namespace {
QGuiApplication* app = nullptr;
}

// fontconfig keeps a few bytes of its pattern cache unreachable; that is not ours to fix.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Text needs fonts and fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLoggingCategory::setFilterRules(QStringLiteral("*.warning=false"));
    static int argc = 1;
    static char naam[] = "fuzz_wmf";
    static char* argv[] = {naam, nullptr};
    // Kept for the whole run and never destroyed: its font caches stay reachable.
    app = new QGuiApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Raw data without a copy, so any read past the input is caught at its real end.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const WmfBeeld beeld = WmfBeeld::lees(bytes);
    if (beeld.isGeldig()) {
        const QRectF venster = beeld.venster();
        if (!(venster.width() > 0 && venster.height() > 0))
            std::abort();
        QImage plaatje(48, 40, QImage::Format_ARGB32_Premultiplied);
        plaatje.fill(Qt::transparent);
        QPainter p(&plaatje);
        p.setPen(Qt::red);
        beeld.teken(p, QRectF(4, 2, 40, 36));
        // The painter must come back as it was given.
        if (p.pen().color() != QColor(Qt::red) || p.hasClipping() || !p.transform().isIdentity())
            std::abort();
        p.end();
    }
    // The convenience call agrees with the reader about what is usable.
    if (Wmf::naarBeeld(bytes, QSize(12, 10)).isNull() == beeld.isGeldig())
        std::abort();
    return 0;
}
