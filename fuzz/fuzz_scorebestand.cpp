// Feeds arbitrary bytes to the score-file reader, then writes the table and reads it back.
// Whatever the input, the table has ten entries, the written file has ten CR LF records that
// read back to the same file, and a merge keeps the ranking rules.

#include "scores/TopTien.h"

// The core library is built without coverage instrumentation; compiling the reader's sources
// into this target gives libFuzzer the feedback it needs. The library's copies are then unused.
#include "platform/Cp1252.cpp"
#include "scores/TopTien.cpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void eis(bool voorwaarde) {
    if (!voorwaarde)
        std::abort();
}

bool schoneNaam(const QString& naam) {
    for (QChar c : naam)
        if (c == u'"' || c == u'\r' || c == u'\n' || c == QChar(0xFFFD))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray invoer = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    TopTien tabel;
    const int gelezen = tabel.leesRecords(invoer);
    eis(gelezen >= 0 && gelezen <= TopTien::aantal);
    for (int r = 1; r <= TopTien::aantal; ++r)
        eis(std::isfinite(tabel.score(r)) && std::isfinite(tabel.niveau(r)));

    const QByteArray bestand = tabel.naarBytes();
    eis(bestand.count("\r\n") == TopTien::aantal && bestand.endsWith("\r\n"));
    QList<QByteArray> records = bestand.split('\n');
    eis(records.takeLast().isEmpty());
    eis(records.size() == TopTien::aantal);
    for (const QByteArray& record : records) {
        eis(record.endsWith('\r') && !record.chopped(1).contains('\r'));
        Notering n;
        eis(TopTien::leesRecord(Cp1252::decodeer(record.chopped(1)), n));
    }

    TopTien terug;
    eis(terug.leesRecords(bestand) == TopTien::aantal);
    eis(terug.naarBytes() == bestand);
    for (int r = 1; r <= TopTien::aantal; ++r) {
        eis(terug.score(r) == tabel.score(r) && terug.niveau(r) == tabel.niveau(r));
        if (schoneNaam(tabel.naam(r)))
            eis(terug.naam(r) == tabel.naam(r));
    }

    // Merge a score taken from the input: it enters only above rank 10 and below equal scores.
    double nieuw = 0;
    if (size >= sizeof nieuw)
        std::memcpy(&nieuw, data + size - sizeof nieuw, sizeof nieuw);
    const TopTien voor = tabel;
    const int rang = tabel.voegScoreToe(QStringLiteral("nieuw"), nieuw, 1);
    if (rang == 0) {
        eis(tabel == voor);
        eis(!std::isfinite(nieuw) || !(nieuw > voor.score(TopTien::aantal)));
    } else {
        eis(rang >= 1 && rang <= TopTien::aantal && tabel.score(rang) == nieuw);
        for (int r = 1; r < rang; ++r)
            eis(tabel.notering(r) == voor.notering(r) && !(voor.score(r) < nieuw));
        for (int r = rang + 1; r <= TopTien::aantal; ++r)
            eis(tabel.notering(r) == voor.notering(r - 1));
        eis(voor.score(rang) < nieuw);
    }

    const QStringList regels = tabel.lijstRegels();
    eis(regels.size() == TopTien::aantal);
    for (int r = 1; r <= TopTien::aantal; ++r)
        eis(regels.at(r - 1).startsWith(QString::number(r) + (r < TopTien::aantal ? ". " : ".")));
    return 0;
}
