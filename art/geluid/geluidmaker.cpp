// Makes the sound content of the program: the two verdict sounds, synthesised here, and the eight
// background tunes, built as Standard MIDI Files from the note lists in deuntjes/.
//
// A note list is a small text file: header lines "sleutel: waarde", parts written in a subset of
// ABC notation ("naam: noten", a second voice as "naam/2: noten") and a line "vorm:" with the
// order of the parts. Chord names in double quotes drive a generated accompaniment of bass and
// chords in the style the header names.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- WAV

constexpr int wavFrequentie = 44100;

void schrijfWav(const fs::path& pad, const std::vector<double>& monsters) {
    std::vector<std::uint8_t> b;
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto le16 = [&](std::uint16_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    auto tekst = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    const std::uint32_t dataBytes = std::uint32_t(monsters.size() * 2);
    tekst("RIFF");
    le32(36 + dataBytes);
    tekst("WAVE");
    tekst("fmt ");
    le32(16);
    le16(1); // PCM
    le16(1); // mono
    le32(wavFrequentie);
    le32(wavFrequentie * 2);
    le16(2);
    le16(16);
    tekst("data");
    le32(dataBytes);
    for (double m : monsters)
        le16(std::uint16_t(std::int16_t(std::lround(std::clamp(m, -1.0, 1.0) * 32767))));
    std::ofstream uit(pad, std::ios::binary);
    uit.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Brings the sound to the given RMS (over the part that is not near silence), fades the last
// 30 ms to zero and reports the levels.
void regelNiveau(std::vector<double>& m, double doelRmsDb, const char* naam) {
    double som = 0;
    std::size_t n = 0;
    double piek = 0;
    for (double x : m)
        piek = std::max(piek, std::abs(x));
    for (double x : m)
        if (std::abs(x) > piek * 0.01) {
            som += x * x;
            ++n;
        }
    const double rms = std::sqrt(som / double(std::max<std::size_t>(n, 1)));
    const double factor = std::pow(10.0, doelRmsDb / 20) / rms;
    for (double& x : m)
        x *= factor;
    const std::size_t staart = wavFrequentie * 30 / 1000;
    for (std::size_t i = 0; i < staart && i < m.size(); ++i)
        m[m.size() - 1 - i] *= double(i) / double(staart);
    std::printf("%-9s %.3f s, rms %.1f dBFS, piek %.1f dBFS\n", naam, double(m.size()) / wavFrequentie, doelRmsDb,
                20 * std::log10(piek * factor));
}

// A bright rising chime: three bell tones a major triad apart, each with a soft 4 ms attack and a
// long exponential decay.
std::vector<double> maakGoed() {
    const double duur = 0.85;
    std::vector<double> m(std::size_t(duur * wavFrequentie), 0.0);
    const double tonen[] = {1046.50, 1318.51, 1567.98, 2093.00};
    const double inzet[] = {0.0, 0.075, 0.15, 0.225};
    for (int t = 0; t < 4; ++t) {
        const double sterkte = t == 3 ? 0.8 : 1.0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double tijd = double(i) / wavFrequentie - inzet[t];
            if (tijd < 0)
                continue;
            const double aanslag = std::min(1.0, tijd / 0.004);
            const double verval = std::exp(-tijd / (t == 3 ? 0.22 : 0.16));
            const double w = 2 * std::numbers::pi * tonen[t] * tijd;
            // Partials of a small bell: the fundamental, a soft octave and an inharmonic shimmer.
            const double klank = std::sin(w) + 0.25 * std::sin(2 * w) * std::exp(-tijd / 0.05) +
                                 0.12 * std::sin(2.76 * w) * std::exp(-tijd / 0.03);
            m[i] += sterkte * aanslag * verval * klank;
        }
    }
    return m;
}

// A soft falling "bonk": two round, woody tones that drop in pitch, the second lower.
std::vector<double> maakFout() {
    const double duur = 0.62;
    std::vector<double> m(std::size_t(duur * wavFrequentie), 0.0);
    struct Bonk {
        double inzet, van, naar;
    };
    const Bonk bonken[] = {{0.0, 262.0, 233.0}, {0.2, 196.0, 165.0}};
    for (const Bonk& b : bonken) {
        double fase = 0;
        for (std::size_t i = 0; i < m.size(); ++i) {
            const double tijd = double(i) / wavFrequentie - b.inzet;
            if (tijd < 0)
                continue;
            const double f = b.naar + (b.van - b.naar) * std::exp(-tijd / 0.08);
            fase += 2 * std::numbers::pi * f / wavFrequentie;
            const double aanslag = std::min(1.0, tijd / 0.008);
            const double verval = std::exp(-tijd / 0.11);
            const double klank = std::sin(fase) + 0.3 * std::sin(2 * fase) * std::exp(-tijd / 0.04) +
                                 0.08 * std::sin(3 * fase) * std::exp(-tijd / 0.02);
            m[i] += aanslag * verval * klank;
        }
    }
    return m;
}

// ---------------------------------------------------------------- MIDI

constexpr int tikkenPerKwart = 480;

struct Noot {
    long begin = 0;
    long duur = 0;
    int toon = 0;
    int sterkte = 90;
    int kanaal = 0;
};

struct MidiGebeurtenis {
    long tijd;
    int volgorde; // note-offs before note-ons at the same time
    std::vector<std::uint8_t> bytes;
};

void schrijfVlq(std::vector<std::uint8_t>& b, std::uint32_t v) {
    std::uint8_t tmp[5];
    int n = 0;
    tmp[n++] = v & 0x7F;
    while (v >>= 7)
        tmp[n++] = std::uint8_t(0x80 | (v & 0x7F));
    while (n)
        b.push_back(tmp[--n]);
}

std::vector<std::uint8_t> spoor(std::vector<MidiGebeurtenis> g, long einde) {
    std::stable_sort(g.begin(), g.end(), [](const MidiGebeurtenis& a, const MidiGebeurtenis& b) {
        return a.tijd != b.tijd ? a.tijd < b.tijd : a.volgorde < b.volgorde;
    });
    std::vector<std::uint8_t> b;
    long nu = 0;
    for (const MidiGebeurtenis& e : g) {
        schrijfVlq(b, std::uint32_t(e.tijd - nu));
        nu = e.tijd;
        b.insert(b.end(), e.bytes.begin(), e.bytes.end());
    }
    schrijfVlq(b, std::uint32_t(std::max(0L, einde - nu)));
    b.insert(b.end(), {0xFF, 0x2F, 0x00});
    return b;
}

// ---------------------------------------------------------------- note lists

struct Akkoord {
    int grondtoon = 0;            // pitch class
    std::vector<int> intervallen; // from the root
};

struct Maat {
    long begin = 0;
    long lengte = 0;
};

struct Stem {
    std::vector<Noot> noten;
    long lengte = 0;
};

struct Deel {
    Stem stemmen[2];
    std::vector<std::pair<long, Akkoord>> akkoorden;
    std::vector<Maat> maten;
    long lengte() const { return std::max(stemmen[0].lengte, stemmen[1].lengte); }
};

struct Instrument {
    int programma = 0;
    int volume = 100;
    int pan = 64;
};

struct Deuntje {
    std::map<std::string, std::string> kop;
    std::map<std::string, Deel> delen;
    std::vector<std::string> vorm;
};

std::string trim(const std::string& s) {
    const auto a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return {};
    const auto z = s.find_last_not_of(" \t\r");
    return s.substr(a, z - a + 1);
}

Instrument leesInstrument(const std::string& s, int pan) {
    Instrument i;
    i.pan = pan;
    std::istringstream in(s);
    in >> i.programma >> i.volume;
    if (!in)
        throw std::runtime_error("instrument verwacht 'programma volume': " + s);
    int p;
    if (in >> p)
        i.pan = p;
    return i;
}

int toonklasse(char letter) {
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    }
    throw std::runtime_error(std::string("onbekende toon ") + letter);
}

Akkoord leesAkkoord(const std::string& naam) {
    if (naam.empty())
        throw std::runtime_error("leeg akkoord");
    Akkoord a;
    std::size_t i = 0;
    a.grondtoon = toonklasse(naam[i++]);
    if (i < naam.size() && (naam[i] == '#' || naam[i] == 'b'))
        a.grondtoon = (a.grondtoon + (naam[i++] == '#' ? 1 : 11)) % 12;
    const std::string soort = naam.substr(i);
    if (soort.empty())
        a.intervallen = {0, 4, 7};
    else if (soort == "m")
        a.intervallen = {0, 3, 7};
    else if (soort == "7")
        a.intervallen = {0, 4, 7, 10};
    else if (soort == "m7")
        a.intervallen = {0, 3, 7, 10};
    else if (soort == "dim")
        a.intervallen = {0, 3, 6};
    else
        throw std::runtime_error("onbekend akkoord " + naam);
    return a;
}

// Key signature "2#" or "1b": the altered letters.
std::map<char, int> leesVoortekens(const std::string& s) {
    std::map<char, int> v;
    if (s.empty() || s == "0")
        return v;
    const int aantal = std::stoi(s);
    const bool kruis = s.back() == '#';
    const char* volgorde = kruis ? "FCGDAEB" : "BEADGCF";
    for (int i = 0; i < aantal && i < 7; ++i)
        v[volgorde[i]] = kruis ? 1 : -1;
    return v;
}

// Reads one voice of one part in ABC notation: notes, rests, lengths, accidentals, ties,
// broken rhythm, triplets, bar lines and chord names.
void leesAbc(const std::string& tekst, long eenheid, const std::map<char, int>& voortekens, Stem& stem,
             std::vector<std::pair<long, Akkoord>>* akkoorden, std::vector<Maat>* maten) {
    long tijd = 0;
    long maatBegin = 0;
    std::map<std::pair<char, int>, int> maatTekens;
    double gebrokenVolgende = 1.0;
    int triool = 0;
    bool bindNaVorige = false;
    std::size_t i = 0;
    const std::size_t n = tekst.size();

    auto sluitMaat = [&] {
        if (maten && tijd > maatBegin)
            maten->push_back({maatBegin, tijd - maatBegin});
        maatBegin = tijd;
        maatTekens.clear();
    };

    auto leesLengte = [&](long basis) {
        long teller = 0, noemer = 1;
        while (i < n && std::isdigit(static_cast<unsigned char>(tekst[i])))
            teller = teller * 10 + (tekst[i++] - '0');
        if (teller == 0)
            teller = 1;
        while (i < n && tekst[i] == '/') {
            ++i;
            long d = 0;
            while (i < n && std::isdigit(static_cast<unsigned char>(tekst[i])))
                d = d * 10 + (tekst[i++] - '0');
            noemer *= d == 0 ? 2 : d;
        }
        return double(basis) * double(teller) / double(noemer);
    };

    while (i < n) {
        const char c = tekst[i];
        if (c == ' ' || c == '\t' || c == ':' || c == '~' || c == ']' || c == '[') {
            ++i;
        } else if (c == '|') {
            ++i;
            sluitMaat();
        } else if (c == '"') {
            const auto eind = tekst.find('"', i + 1);
            if (eind == std::string::npos)
                throw std::runtime_error("akkoord zonder slot-aanhalingsteken");
            if (akkoorden)
                akkoorden->push_back({tijd, leesAkkoord(tekst.substr(i + 1, eind - i - 1))});
            i = eind + 1;
        } else if (c == '(' && i + 1 < n && tekst[i + 1] == '3') {
            triool = 3;
            i += 2;
        } else if (c == '-') {
            bindNaVorige = true;
            ++i;
        } else if (c == '>' || c == '<') {
            // Broken rhythm: the note before gets 3/2 (">") or 1/2 ("<"), the next the rest.
            if (stem.noten.empty())
                throw std::runtime_error("'>' zonder noot ervoor");
            Noot& vorige = stem.noten.back();
            const long oud = vorige.duur;
            const long nieuw = c == '>' ? oud * 3 / 2 : oud / 2;
            vorige.duur = nieuw;
            tijd += nieuw - oud;
            gebrokenVolgende = c == '>' ? 0.5 : 1.5;
            ++i;
        } else {
            int verhoging = 0;
            bool eigenTeken = false;
            while (i < n && (tekst[i] == '^' || tekst[i] == '_' || tekst[i] == '=')) {
                eigenTeken = true;
                verhoging += tekst[i] == '^' ? 1 : tekst[i] == '_' ? -1 : 0;
                ++i;
            }
            if (i >= n)
                throw std::runtime_error("teken zonder noot");
            const char l = tekst[i];
            const bool rust = l == 'z' || l == 'x';
            int toon = -1;
            if (!rust) {
                if (!std::isalpha(static_cast<unsigned char>(l)) ||
                    std::string("ABCDEFGabcdefg").find(l) == std::string::npos)
                    throw std::runtime_error(std::string("onverwacht teken '") + l + "' in: " + tekst);
                const char hoofd = char(std::toupper(static_cast<unsigned char>(l)));
                int octaaf = std::islower(static_cast<unsigned char>(l)) ? 5 : 4;
                ++i;
                while (i < n && (tekst[i] == '\'' || tekst[i] == ',')) {
                    octaaf += tekst[i] == '\'' ? 1 : -1;
                    ++i;
                }
                const auto sleutel = std::make_pair(hoofd, octaaf);
                if (eigenTeken)
                    maatTekens[sleutel] = verhoging;
                int teken = 0;
                if (auto it = maatTekens.find(sleutel); it != maatTekens.end())
                    teken = it->second;
                else if (auto v = voortekens.find(hoofd); v != voortekens.end())
                    teken = v->second;
                toon = 12 * (octaaf + 1) + toonklasse(hoofd) + teken;
            } else {
                ++i;
            }
            double lengte = leesLengte(eenheid) * gebrokenVolgende;
            gebrokenVolgende = 1.0;
            if (triool > 0) {
                lengte = lengte * 2 / 3;
                --triool;
            }
            const long duur = std::lround(lengte);
            if (!rust) {
                if (bindNaVorige && !stem.noten.empty() && stem.noten.back().toon == toon &&
                    stem.noten.back().begin + stem.noten.back().duur == tijd)
                    stem.noten.back().duur += duur;
                else
                    stem.noten.push_back({tijd, duur, toon, 90, 0});
            }
            bindNaVorige = false;
            tijd += duur;
        }
    }
    sluitMaat();
    stem.lengte = tijd;
}

Deuntje leesDeuntje(const fs::path& pad) {
    std::ifstream in(pad);
    if (!in)
        throw std::runtime_error("kan niet lezen: " + pad.string());
    Deuntje d;
    std::vector<std::pair<std::string, std::string>> deelRegels;
    std::string regel;
    while (std::getline(in, regel)) {
        if (const auto hekje = regel.find('#'); hekje != std::string::npos && regel.find(':') > hekje)
            continue; // a comment line
        regel = trim(regel);
        if (regel.empty())
            continue;
        const auto dp = regel.find(':');
        if (dp == std::string::npos)
            throw std::runtime_error("regel zonder ':' in " + pad.string() + ": " + regel);
        const std::string sleutel = trim(regel.substr(0, dp));
        const std::string waarde = trim(regel.substr(dp + 1));
        if (sleutel == "vorm") {
            std::istringstream s(waarde);
            std::string stuk;
            while (s >> stuk)
                d.vorm.push_back(stuk);
        } else if (sleutel.rfind("deel ", 0) == 0) {
            deelRegels.push_back({trim(sleutel.substr(5)), waarde});
        } else {
            d.kop[sleutel] = waarde;
        }
    }
    const long eenheid = [&] {
        const std::string e = d.kop.count("eenheid") ? d.kop["eenheid"] : "1/8";
        const int noemer = std::stoi(e.substr(e.find('/') + 1));
        return long(tikkenPerKwart * 4 / noemer);
    }();
    const auto voortekens = leesVoortekens(d.kop["voortekens"]);
    for (const auto& [naam, noten] : deelRegels) {
        // "A" is the melody of part A, "A/2" its second voice; a part's text may run on over
        // several lines with the same name.
        const auto streep = naam.find('/');
        const std::string deelNaam = naam.substr(0, streep);
        const int stem = streep == std::string::npos ? 0 : 1;
        Deel& deel = d.delen[deelNaam];
        Stem los;
        std::vector<std::pair<long, Akkoord>> akk;
        std::vector<Maat> maten;
        leesAbc(noten, eenheid, voortekens, los, stem == 0 ? &akk : nullptr, stem == 0 ? &maten : nullptr);
        const long verschuiving = deel.stemmen[stem].lengte;
        for (Noot nt : los.noten) {
            nt.begin += verschuiving;
            deel.stemmen[stem].noten.push_back(nt);
        }
        for (auto [t, a] : akk)
            deel.akkoorden.push_back({t + verschuiving, a});
        for (Maat m : maten)
            deel.maten.push_back({m.begin + verschuiving, m.lengte});
        deel.stemmen[stem].lengte += los.lengte;
    }
    for (const std::string& v : d.vorm) {
        const std::string naam = v.substr(0, v.find_first_of("*!"));
        if (!d.delen.count(naam))
            throw std::runtime_error("vorm noemt onbekend deel " + naam + " in " + pad.string());
    }
    return d;
}

// Channels: 0 melody, 1 chords, 2 bass, 3 second voice, 4 drone, 5 alternative melody, 9 drums.
enum Kanaal { kMelodie = 0, kAkkoord = 1, kBas = 2, kStem2 = 3, kBourdon = 4, kMelodie2 = 5, kSlag = 9 };

struct Bouwer {
    std::vector<Noot> noten;

    void noot(int kanaal, long begin, long duur, int toon, int sterkte) {
        if (duur <= 0)
            return;
        noten.push_back({begin, duur, std::clamp(toon, 0, 127), std::clamp(sterkte, 1, 127), kanaal});
    }
};

// A chord voiced close, its lowest tone at or above 'vanaf'.
std::vector<int> ligging(const Akkoord& a, int vanaf) {
    std::vector<int> tonen;
    for (int iv : a.intervallen) {
        int t = a.grondtoon + iv;
        while (t < vanaf)
            t += 12;
        while (t >= vanaf + 12)
            t -= 12;
        tonen.push_back(t);
    }
    std::sort(tonen.begin(), tonen.end());
    return tonen;
}

int basToon(int klasse) {
    int t = 36 + klasse; // C2 .. B2, lifted below E2
    if (t < 40)
        t += 12;
    return t;
}

// The fifth above a low root, below a high one, so the bass stays under the chords.
int basKwint(int grond, bool kwint) {
    if (!kwint)
        return grond;
    return grond + 7 <= 52 ? grond + 7 : grond - 5;
}

const Akkoord* akkoordOp(const std::vector<std::pair<long, Akkoord>>& akk, long t) {
    const Akkoord* a = nullptr;
    for (const auto& [tijd, ak] : akk)
        if (tijd <= t)
            a = &ak;
    return a;
}

void begeleid(Bouwer& b, const std::string& stijl, const Maat& maat, long deelBegin, long maatLengte,
              const std::vector<std::pair<long, Akkoord>>& akk, const Akkoord* vorigAkkoord, int maatNummer) {
    if (stijl.empty() || stijl == "geen" || maat.lengte != maatLengte)
        return; // a pickup bar gets no accompaniment
    const long kwart = tikkenPerKwart, achtste = tikkenPerKwart / 2;
    auto op = [&](long plek) -> const Akkoord* {
        const Akkoord* a = akkoordOp(akk, maat.begin + plek);
        return a ? a : vorigAkkoord;
    };
    auto bas = [&](long plek, bool kwint, long duur, int sterkte) {
        if (const Akkoord* a = op(plek))
            b.noot(kBas, deelBegin + maat.begin + plek, duur, basKwint(basToon(a->grondtoon), kwint), sterkte);
    };
    auto akkoord = [&](long plek, long duur, int sterkte) {
        if (const Akkoord* a = op(plek))
            for (int t : ligging(*a, 54))
                b.noot(kAkkoord, deelBegin + maat.begin + plek, duur, t, sterkte);
    };
    if (stijl == "reel") { // 4/4: bass on 1 and 3, chords on 2 and 4
        bas(0, false, kwart, 84);
        akkoord(kwart, achtste, 56);
        bas(2 * kwart, true, kwart, 76);
        akkoord(3 * kwart, achtste, 52);
    } else if (stijl == "jig") { // 6/8: bass on the two beats, chords on the third eighth of each
        bas(0, false, 2 * achtste, 84);
        akkoord(2 * achtste, achtste, 52);
        bas(3 * achtste, true, 2 * achtste, 76);
        akkoord(5 * achtste, achtste, 50);
    } else if (stijl == "wals") { // 3/4: oom-pah-pah, the bass alternating root and fifth
        bas(0, maatNummer % 2 == 1, kwart, 86);
        akkoord(kwart, kwart * 2 / 3, 54);
        akkoord(2 * kwart, kwart * 2 / 3, 50);
    } else if (stijl == "pizz") { // 2/4: plucked root and fifth, a soft held chord
        bas(0, false, achtste, 86);
        bas(kwart, true, achtste, 74);
        akkoord(0, maatLengte - 20, 40);
    } else if (stijl == "regen") { // 4/4: plucked bass, chords dropping on the off-beats
        bas(0, false, achtste, 84);
        bas(2 * kwart, true, achtste, 76);
        for (long p = achtste; p < maatLengte; p += kwart)
            akkoord(p, achtste, p % (2 * kwart) == achtste ? 50 : 44);
    } else {
        throw std::runtime_error("onbekende stijl " + stijl);
    }
}

void slagwerk(Bouwer& b, const Maat& maat, long deelBegin, long maatLengte, int maatNummer) {
    if (maat.lengte != maatLengte)
        return;
    const long kwart = tikkenPerKwart;
    const long t0 = deelBegin + maat.begin;
    b.noot(kSlag, t0, kwart / 2, 36, 80);    // bass drum on the first beat
    const bool roffel = maatNummer % 4 == 3; // a short roll into every fourth bar
    for (long p = kwart; p < maatLengte - (roffel ? kwart : 0); p += kwart)
        b.noot(kSlag, t0 + p, kwart / 4, 38, 44); // soft snare on the other beats
    if (roffel)
        for (int r = 0; r < 4; ++r)
            b.noot(kSlag, t0 + maatLengte - kwart + r * kwart / 4, kwart / 8, 38, 40 + 8 * r);
}

std::vector<std::uint8_t> bouwMidi(Deuntje& d, double& seconden) {
    const std::string maatSoort = d.kop.count("maat") ? d.kop["maat"] : "4/4";
    const int teller = std::stoi(maatSoort.substr(0, maatSoort.find('/')));
    const int noemer = std::stoi(maatSoort.substr(maatSoort.find('/') + 1));
    const long maatLengte = long(tikkenPerKwart) * 4 * teller / noemer;
    const double tempo = std::stod(d.kop.at("tempo")); // quarter notes per minute
    const std::string stijl = d.kop.count("stijl") ? d.kop["stijl"] : "geen";
    const double legato = d.kop.count("legato") ? std::stod(d.kop["legato"]) : 0.9;

    Bouwer b;
    long t = 0;
    int maatNummer = 0;
    const Akkoord* vorig = nullptr;
    for (const std::string& item : d.vorm) {
        const std::string naam = item.substr(0, item.find_first_of("*!"));
        const bool ander = item.find('*') != std::string::npos;
        const bool trom = item.find('!') != std::string::npos;
        const Deel& deel = d.delen.at(naam);
        for (const Noot& n : deel.stemmen[0].noten) {
            // A little weight on the first note of every bar.
            bool opTel = false;
            for (const Maat& m : deel.maten)
                opTel = opTel || (m.begin == n.begin && m.lengte == maatLengte);
            b.noot(ander ? kMelodie2 : kMelodie, t + n.begin, long(double(n.duur) * legato), n.toon, opTel ? 100 : 88);
        }
        for (const Noot& n : deel.stemmen[1].noten)
            b.noot(kStem2, t + n.begin, long(double(n.duur) * legato), n.toon, 72);
        for (const Maat& m : deel.maten) {
            begeleid(b, stijl, m, t, maatLengte, deel.akkoorden, vorig, maatNummer);
            if (trom)
                slagwerk(b, m, t, maatLengte, maatNummer);
            if (m.lengte == maatLengte)
                ++maatNummer;
        }
        if (!deel.akkoorden.empty())
            vorig = &deel.akkoorden.back().second;
        t += deel.lengte();
    }
    const long muziekEinde = t;
    if (d.kop.count("bourdon")) {
        std::istringstream s(d.kop["bourdon"]);
        int toon;
        while (s >> toon)
            b.noot(kBourdon, 0, muziekEinde, toon, 70);
    }
    // A beat of quiet after the last note lets it ring out before the next repeat.
    const long einde = muziekEinde + tikkenPerKwart;
    seconden = double(einde) / tikkenPerKwart * 60.0 / tempo;

    std::map<int, Instrument> instrumenten;
    auto zet = [&](const char* sleutel, int kanaal, int pan) {
        if (d.kop.count(sleutel))
            instrumenten[kanaal] = leesInstrument(d.kop[sleutel], pan);
    };
    zet("melodie", kMelodie, 60);
    zet("melodie2", kMelodie2, 68);
    zet("akkoorden", kAkkoord, 40);
    zet("bas", kBas, 64);
    zet("stem2", kStem2, 80);
    zet("bourdon-instrument", kBourdon, 64);
    zet("slagwerk", kSlag, 70);

    // Track 0: name, tempo, time signature. Then one track per channel.
    std::vector<std::vector<std::uint8_t>> sporen;
    {
        std::vector<MidiGebeurtenis> g;
        const std::string titel = d.kop.count("titel") ? d.kop["titel"] : "Taalpit";
        std::vector<std::uint8_t> naam{0xFF, 0x03};
        schrijfVlq(naam, std::uint32_t(titel.size()));
        naam.insert(naam.end(), titel.begin(), titel.end());
        g.push_back({0, 0, naam});
        const std::uint32_t usPerKwart = std::uint32_t(std::lround(60000000.0 / tempo));
        g.push_back({0,
                     1,
                     {0xFF, 0x51, 0x03, std::uint8_t(usPerKwart >> 16), std::uint8_t(usPerKwart >> 8),
                      std::uint8_t(usPerKwart)}});
        int macht = 0;
        while ((1 << macht) < noemer)
            ++macht;
        g.push_back({0, 2, {0xFF, 0x58, 0x04, std::uint8_t(teller), std::uint8_t(macht), 24, 8}});
        sporen.push_back(spoor(g, einde));
    }
    for (const auto& [kanaal, ins] : instrumenten) {
        std::vector<MidiGebeurtenis> g;
        const std::uint8_t k = std::uint8_t(kanaal);
        if (kanaal != kSlag)
            g.push_back({0, 0, {std::uint8_t(0xC0 | k), std::uint8_t(ins.programma)}});
        g.push_back({0, 1, {std::uint8_t(0xB0 | k), 7, std::uint8_t(ins.volume)}});
        g.push_back({0, 1, {std::uint8_t(0xB0 | k), 10, std::uint8_t(ins.pan)}});
        g.push_back({0, 1, {std::uint8_t(0xB0 | k), 91, 40}}); // some reverb
        int aantal = 0;
        for (const Noot& n : b.noten) {
            if (n.kanaal != kanaal)
                continue;
            ++aantal;
            g.push_back({n.begin, 3, {std::uint8_t(0x90 | k), std::uint8_t(n.toon), std::uint8_t(n.sterkte)}});
            g.push_back({n.begin + n.duur, 2, {std::uint8_t(0x80 | k), std::uint8_t(n.toon), 0}});
        }
        if (aantal == 0)
            continue;
        sporen.push_back(spoor(g, einde));
    }

    std::vector<std::uint8_t> bestand{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    bestand.push_back(std::uint8_t(sporen.size() >> 8));
    bestand.push_back(std::uint8_t(sporen.size()));
    bestand.push_back(std::uint8_t(tikkenPerKwart >> 8));
    bestand.push_back(std::uint8_t(tikkenPerKwart));
    for (const auto& s : sporen) {
        bestand.insert(bestand.end(), {'M', 'T', 'r', 'k'});
        const std::uint32_t l = std::uint32_t(s.size());
        bestand.insert(bestand.end(),
                       {std::uint8_t(l >> 24), std::uint8_t(l >> 16), std::uint8_t(l >> 8), std::uint8_t(l)});
        bestand.insert(bestand.end(), s.begin(), s.end());
    }
    return bestand;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "gebruik: %s <map>\n", argv[0]);
        return 2;
    }
    try {
        const fs::path doel = argv[1];
        fs::create_directories(doel);

        auto goed = maakGoed();
        regelNiveau(goed, -17.0, "goed.wav");
        schrijfWav(doel / "goed.wav", goed);
        // The low bonk needs a little more energy to sound as loud as the high chime.
        auto fout = maakFout();
        regelNiveau(fout, -14.5, "fout.wav");
        schrijfWav(doel / "fout.wav", fout);

        std::vector<fs::path> bronnen;
        for (const auto& e : fs::directory_iterator(TAALPIT_DEUNTJES))
            if (e.path().extension() == ".txt")
                bronnen.push_back(e.path());
        std::sort(bronnen.begin(), bronnen.end());
        for (const fs::path& bron : bronnen) {
            Deuntje d = leesDeuntje(bron);
            double seconden = 0;
            const auto midi = bouwMidi(d, seconden);
            const fs::path uit = doel / (bron.stem().string() + ".mid");
            std::ofstream f(uit, std::ios::binary);
            f.write(reinterpret_cast<const char*>(midi.data()), std::streamsize(midi.size()));
            std::printf("%-16s %5.1f s  %s\n", uit.filename().string().c_str(), seconden,
                        d.kop.count("titel") ? d.kop["titel"].c_str() : "");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fout: %s\n", e.what());
        return 1;
    }
    return 0;
}
