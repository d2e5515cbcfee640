#pragma once

#include <QString>
#include <array>

// The ten word types in their fixed order; the index is the answer code of the sentence banks.
namespace Woordsoort {

inline constexpr int Aantal = 10;

inline QString naam(int code) {
    static const std::array<const char*, Aantal> namen = {"zelfstandig naamwoord",
                                                          "bijvoeglijk naamwoord",
                                                          "werkwoord",
                                                          "lidwoord",
                                                          "voorzetsel",
                                                          "bijwoord",
                                                          "voegwoord",
                                                          "voornaamwoord",
                                                          "telwoord",
                                                          "tussenwerpsel"};
    return code >= 0 && code < Aantal ? QString::fromLatin1(namen[code]) : QString();
}

// The abbreviations Dutch grammar books use, for narrow table headings.
inline QString kort(int code) {
    static const std::array<const char*, Aantal> namen = {"zn", "bn", "ww",  "lw",   "vz",
                                                          "bw", "vw", "vnw", "telw", "tussenw"};
    return code >= 0 && code < Aantal ? QString::fromLatin1(namen[code]) : QString();
}

} // namespace Woordsoort
