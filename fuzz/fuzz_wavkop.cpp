// Feeds arbitrary bytes to the WAV header reader. Whatever it accepts must lie wholly inside the
// buffer, in whole frames of a format the player can hand to the sound device.
#include "platform/Geluidsuitvoer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray wav = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const WavKop kop = leesWavKop(wav);
    if (!kop.speelbaar)
        return 0;
    const bool formaatGoed = (kop.kanalen == 1 || kop.kanalen == 2) &&
                             (kop.bitsPerMonster == 8 || kop.bitsPerMonster == 16) && kop.frequentie > 0;
    const bool binnen = kop.dataBegin >= 12 && kop.dataLengte > 0 && kop.dataBegin + kop.dataLengte <= wav.size();
    if (!formaatGoed || !binnen || kop.dataLengte % kop.bytesPerFrame() != 0 || kop.duurUs() < 0)
        __builtin_trap();
    // Read every sample byte the player would copy, so the sanitizer sees any overrun.
    unsigned som = 0;
    for (qsizetype i = kop.dataBegin; i < kop.dataBegin + kop.dataLengte; ++i)
        som += std::uint8_t(wav[i]);
    return som == 0xFFFFFFFFu ? 1 : 0;
}
