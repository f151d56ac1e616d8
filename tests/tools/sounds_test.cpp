// The wave effects made by tools/sounds: every file the game plays exists,
// is a plain 16-bit PCM WAV, and is a clean, well-levelled sound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../tools/sounds/synth.h"

namespace {

const std::string kSoundDir = std::string(MORVAINE_WORLD_DIR) + "/sound/";

// Holds the fmt fields as read plus all the data as one flat run of 16-bit values. ReadWav fills
// samples the same way whatever bits says, so the test has to check format, channels and bits
// itself.
struct Wav {
    int channels = 0, rate = 0, bits = 0, format = 0;
    std::vector<int16_t> samples;
};

// Builds a little-endian number, low byte first: the bytes 0x10 0x27 give 0x2710, 10000. There is
// no bounds check, so each caller must first know that at + bytes lies inside b; bytes may be 4 at
// most.
uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(b[at + i]) << (8 * i);
    return v;
}

// Walks the RIFF chunks; any inconsistency in sizes is a failure.
bool ReadWav(const std::string& path, Wav& wav, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) { why = "missing"; return false; }
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The length test comes first, so that both compares stay inside the buffer.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        why = "not a RIFF WAVE file";
        return false;
    }
    // The RIFF size leaves out the first eight bytes, the tag and the size itself: a 144-byte file
    // must say 136.
    if (Le(b, 4, 4) + 8 != b.size()) { why = "RIFF size does not match the file size"; return false; }
    bool haveFmt = false, haveData = false;
    for (size_t at = 12; at < b.size();) {
        if (at + 8 > b.size()) { why = "truncated chunk header"; return false; }
        const uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) { why = "chunk runs past the end"; return false; }
        if (!std::memcmp(b.data() + at, "fmt ", 4)) {
            if (size < 16) { why = "short fmt chunk"; return false; }
            wav.format = static_cast<int>(Le(b, at + 8, 2));
            wav.channels = static_cast<int>(Le(b, at + 10, 2));
            wav.rate = static_cast<int>(Le(b, at + 12, 4));
            wav.bits = static_cast<int>(Le(b, at + 22, 2));
            // Both derived fields must agree with the basic ones: 22050 Hz, mono, 16 bits needs a
            // byte rate of 44100 and a block align of 2.
            if (Le(b, at + 16, 4) != static_cast<uint32_t>(wav.rate * wav.channels * wav.bits / 8) ||
                Le(b, at + 20, 2) != static_cast<uint32_t>(wav.channels * wav.bits / 8)) {
                why = "byte rate or block align wrong";
                return false;
            }
            haveFmt = true;
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            if (size % 2) { why = "odd data size"; return false; }
            for (size_t i = 0; i < size; i += 2)
                wav.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)));
            haveData = true;
        }
        // Chunks start on even offsets, so an odd one has a pad byte that its size leaves out:
        // size 5 moves on by 14. Chunks of other kinds are stepped over here too.
        at += 8 + size + (size & 1);
    }
    if (!haveFmt || !haveData) { why = "fmt or data chunk missing"; return false; }
    return true;
}

// The longest each effect may last, in seconds: short effects for frequent moments.
std::map<std::string, double> ExpectedEffects() {
    std::map<std::string, double> e = {
        {"click", 0.15}, {"walk", 0.15},   {"waterwalk", 0.15}, {"drop", 0.6},  {"cash", 0.6},
        {"drink", 0.6},  {"cheat", 0.6},   {"text", 0.6},       {"elect", 0.6}, {"fire", 0.6},
        {"cold", 0.6},   {"gas", 0.6},     {"laser", 0.6},      {"hit", 0.6},   {"miss", 0.6},
        {"monsterdie", 0.7}, {"splat", 0.6}, {"alien", 0.7},    {"nuke", 2.1}};
    for (int n = 0; n <= 99; ++n) e["order" + std::to_string(n)] = 0.6;  // the editor allows 0..99
    return e;
}

TEST(Sounds, EveryEffectIsACleanPcmWave) {
    // Lives across the whole loop, so each effect is compared, sample for sample, with those
    // before it.
    std::set<std::vector<int16_t>> seen;
    for (const auto& [name, maxSeconds] : ExpectedEffects()) {
        SCOPED_TRACE(name);
        Wav w;
        std::string why;
        ASSERT_TRUE(ReadWav(kSoundDir + name + ".wav", w, why)) << why;
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.bits, 16);
        // Fatal, because the rate is a divisor below and must give a tail of some length: 8000 Hz
        // gives 40 samples.
        ASSERT_GE(w.rate, 8000);
        const double seconds = static_cast<double>(w.samples.size()) / w.rate;
        EXPECT_GE(seconds, 0.015);
        EXPECT_LE(seconds, maxSeconds);

        double peak = 0, sum = 0;
        int clipped = 0;
        for (int16_t s : w.samples) {
            peak = std::max(peak, std::fabs(s / 32768.0));
            sum += s;
            // Counts -32767 as well as -32768, so that both ends of the range are treated alike.
            if (s >= 32767 || s <= -32767) ++clipped;
        }
        EXPECT_EQ(clipped, 0) << "samples at full scale";
        EXPECT_GE(peak, 0.2) << "too quiet to hear";
        EXPECT_LE(peak, 0.95);
        // The mean may be off zero by about 327 of 32768 steps.
        EXPECT_LT(std::fabs(sum / w.samples.size() / 32768.0), 0.01) << "DC offset";
        // The sound dies away: silent last sample and a quiet last 5 ms.
        EXPECT_EQ(w.samples.back(), 0);
        // A 200th of a second is 5 ms: 110 samples at 22050 Hz.
        const size_t tail = static_cast<size_t>(w.rate / 200);
        double tailEnergy = 0;
        for (size_t i = w.samples.size() - tail; i < w.samples.size(); ++i)
            tailEnergy += (w.samples[i] / 32768.0) * (w.samples[i] / 32768.0);
        EXPECT_LT(std::sqrt(tailEnergy / tail), 0.01) << "does not end at silence";
        EXPECT_TRUE(seen.insert(w.samples).second) << "same sound as another effect";
    }
}

TEST(Sounds, DescriptionErrorsNameTheLine) {
    struct Case { const char* text; int line; const char* says; };
    // An unclosed effect is reported on the last line of the text, not on the line that opened it.
    // In the attack case 0.08 + 0.05 = 0.13 is longer than the 0.1 of the voice.
    const Case cases[] = {
        {"effect a\n  sine freq=440 dur=0.1\n", 2, "not closed"},
        {"effect a\n  sine freq=440 volume=1\nend\n", 2, "unknown key 'volume'"},
        {"effect a\n  sine freq=40000\nend\n", 2, "'freq' is 40000"},
        {"effect a\n  sine dur=0.1 attack=0.08 release=0.05\nend\n", 2, "attack plus release"},
        {"# comment\n  sine freq=440\n", 2, "voice outside an effect"},
        {"effect a\n  hum freq=440\nend\n", 2, "unknown word 'hum'"},
        {"effect a\n  sine\nend\neffect a\n  sine\nend\n", 6, "already defined on line 3"},
        {"effect a\nend\n", 2, "has no voices"},
        {"series o 5 2\n  sine\nend\n", 1, "first <= last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<sfx::Effect> out;
        std::string error;
        EXPECT_FALSE(sfx::ParseEffects(c.text, out, error));
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(Sounds, SeriesMembersArePitchedApart) {
    std::vector<sfx::Effect> out;
    std::string error;
    // The pitch list is in semitones and is picked by the member's own number, not its place in
    // the series: tone1 takes entry 1 and so gets 800, tone2 takes entry 0 and stays at 400.
    ASSERT_TRUE(sfx::ParseEffects("series tone 1 3 pitch=0,12\n  sine freq=400 fm=1 index=1\nend\n", out, error))
        << error;
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].name, "tone1");
    EXPECT_DOUBLE_EQ(out[0].voices[0].freq, 800);  // 1 % 2 = 1: an octave up
    EXPECT_DOUBLE_EQ(out[1].voices[0].freq, 400);
    EXPECT_DOUBLE_EQ(out[2].voices[0].freq, 800);
}

}  // namespace
