// Feeds arbitrary bytes as "uil.gif" to the frame splitter and checks what it leaves behind.
//
// The splitter's sources are compiled into this target (not taken from taalpit_core) so that they
// carry the fuzzer's coverage instrumentation; the library's copies are then never linked in.
#include "media/AnimGif.cpp"
#include "media/AnimGifReeks.cpp"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Records the boxes instead of showing them.
class OpnemendeDialogen : public Dialogen {
public:
    QStringList meldingen;
    void melding(QWidget*, const QString&, const QString& tekst, Pictogram) override { meldingen.append(tekst); }
    Antwoord vraagJaNee(QWidget*, const QString&, const QString&, Pictogram) override { return Antwoord::Ja; }
    QString invoer(QWidget*, const QString&, const QString&) override { return QString(); }
};

QApplication* app = nullptr;
QWidget* venster = nullptr;
QLabel* element0 = nullptr;
QTemporaryDir* map = nullptr;

[[noreturn]] void breek(const char* wat) {
    std::fprintf(stderr, "fuzz_animgif: %s\n", wat);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char naam[] = "fuzz_animgif";
    static char* argv[] = {naam, nullptr};
    app = new QApplication(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("taalpit.beeld=false\nqt.*=false"));
    // Keeps huge logical screens from costing seconds per input; they are refused like any other
    // picture the decoder cannot take.
    QImageReader::setAllocationLimit(16);
    venster = new QWidget;
    element0 = new QLabel(venster);
    element0->setGeometry(16, 304, 105, 180);
    element0->setScaledContents(true);
    map = new QTemporaryDir;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString pad = map->filePath(QStringLiteral("uil.gif"));
    {
        QFile f(pad);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 0;
    }

    element0->clear();
    element0->setProperty(AnimGifReeks::TagEigenschap, QStringLiteral("oud"));
    AnimGif::LaatsteFrame = -7;
    OpnemendeDialogen dialogen;
    AnimGifReeks reeks(element0);
    const bool gelukt = AnimGif::LaadAnimGif(pad, reeks, dialogen);

    const QList<QByteArray> frames = AnimGif::frameBestanden(bytes);
    if (reeks.element(0) != element0 || reeks.aantal() < 1)
        breek("element 0 lost");
    if (element0->pos() != QPoint(16, 304) || element0->size() != QSize(105, 180))
        breek("element 0 moved");
    if (reeks.aantal() > qMax<qsizetype>(1, frames.size()))
        breek("more elements than frames");
    for (int k = 1; k < reeks.aantal(); ++k) {
        const QLabel* e = reeks.element(k);
        if (!e || !e->isHidden() || e->size() != element0->size() || e->parentWidget() != venster)
            breek("an extra element is not a hidden copy of element 0");
    }
    // Every tag made is the delay bytes of its frame, in milliseconds.
    const qsizetype kop = frames.isEmpty() ? 0 : AnimGif::zoekMarker(bytes, 0) + 2;
    for (int k = 0; k < reeks.aantal() && k < frames.size(); ++k) {
        const QString tag = reeks.tag(k);
        if (tag == QLatin1String("oud"))
            continue;
        const QByteArray& f = frames[k];
        if (f.size() < kop + 5)
            breek("a tag without delay bytes");
        const int vertraging =
            (static_cast<unsigned char>(f[kop + 3]) + 256 * static_cast<unsigned char>(f[kop + 4])) * 10;
        if (tag != QString::number(vertraging))
            breek("a tag that is not the frame's delay");
    }

    if (gelukt) {
        if (!dialogen.meldingen.isEmpty())
            breek("a message on success");
        if (AnimGif::LaatsteFrame != reeks.aantal() - 1)
            breek("LaatsteFrame is not the last index");
        if (reeks.aantal() != qMax<qsizetype>(1, frames.size()))
            breek("a frame was skipped");
    } else {
        if (dialogen.meldingen.size() != 1)
            breek("a failure without exactly one message");
        if (AnimGif::LaatsteFrame != -7)
            breek("LaatsteFrame changed by a failure");
        const QString& m = dialogen.meldingen.first();
        if (m != QLatin1String("This file is not a *.gif file") && !m.startsWith(QLatin1String("Error No. ")))
            breek("an unexpected message");
    }
    if (!QDir(map->path()).entryList(QDir::Files).contains(QStringLiteral("uil.gif")) ||
        QDir(map->path()).entryList(QDir::Files).size() != 1 || QFile::exists(QStringLiteral("temp.gif")))
        breek("a file was written");
    return 0;
}
