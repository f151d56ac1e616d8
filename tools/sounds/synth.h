// Sound effect synthesiser: parses the effect descriptions and renders them
// to 16-bit mono samples. Header-only so the tests can use it directly.
#pragma once

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace sfx {

// Text becomes wave bytes in three stages that share no state beyond the values passed on.
// ParseEffects turns the description into Effect records holding their voices, and expands a
// series into one Effect per number. Render adds every voice into one buffer of doubles through
// RenderVoice, then levels the mix to 16-bit samples, and WavImage puts the header in front. Noise
// comes from stored seeds and not from a clock, so the same description renders the same way on
// each run, which the tool's content comparison relies on.
constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Sine, Square, Triangle, Saw, Noise };
enum class Filter { None, LowPass, BandPass, HighPass };

// The parser enforces the ranges and that attack and release fit in dur. Code that fills a Voice
// directly must keep to them itself.
struct Voice {
    Wave wave = Wave::Sine;
    double at = 0;          // start within the effect, seconds
    double dur = 0.1;       // length of this voice, seconds
    double freq = 440;      // pitch at the start, Hz
    double to = -1;         // pitch at the end (exponential glide), -1 = no glide
    double vol = 0.5;       // level before the effect is normalised
    double attack = 0.002;  // linear rise, seconds
    double decay = 0;       // exponential fall time constant after the attack, 0 = hold
    double release = 0.01;  // linear fade to silence at the end of the voice
    double duty = 0.5;      // square pulse width
    double fm = 0;          // modulator frequency ratio, 0 = no frequency modulation
    double index = 0;       // modulation depth, follows the envelope
    double vib = 0;         // vibrato depth, semitones
    double vibRate = 5;     // vibrato speed, Hz
    double trem = 0;        // tremolo depth 0..1
    double tremRate = 8;    // tremolo speed, Hz
    Filter filter = Filter::None;
    double cut = 1000;      // filter frequency at the start, Hz
    double cutTo = -1;      // filter frequency at the end, -1 = fixed
    double q = 0.7;         // filter resonance
    double crackle = 0;     // noise only: sparse pops per second instead of a hiss
    uint32_t seed = 1;      // noise generator seed
};

struct Effect {
    std::string name;   // file name without extension, lower case
    double peak = 0.7;  // final peak level, 0..1 of full scale
    std::vector<Voice> voices;
    int line = 0;
};

// The cast to unsigned char matters because tolower is undefined for negative char values.
inline std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The whole string must be consumed, so "12x" fails. The finite test also rejects "inf", "nan" and
// overflow such as "1e999". The output may be overwritten even on failure.
inline bool ParseNumber(const std::string& s, double& out) {
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

// An empty item fails, as in "1,,2", but one trailing comma passes because getline yields no last
// empty part. Success guarantees at least one value.
inline bool ParseNumberList(const std::string& s, std::vector<double>& out) {
    out.clear();
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, ',')) {
        double v;
        if (!ParseNumber(part, v)) return false;
        out.push_back(v);
    }
    return !out.empty();
}

// Sets one key=value of a voice; returns false with a message on a bad key or value.
inline bool SetVoiceKey(Voice& v, const std::string& key, const std::string& val, std::string& why) {
    // This key comes before the number parsing because its value is a word.
    if (key == "filter") {
        if (val == "lp") v.filter = Filter::LowPass;
        else if (val == "bp") v.filter = Filter::BandPass;
        else if (val == "hp") v.filter = Filter::HighPass;
        else if (val == "none") v.filter = Filter::None;
        else { why = "filter must be lp, bp, hp or none, not '" + val + "'"; return false; }
        return true;
    }
    double x;
    if (!ParseNumber(val, x)) { why = "'" + key + "' needs a number, not '" + val + "'"; return false; }
    // Each row ties a key to a member and its inclusive range. The lower bounds keep divisors such
    // as q and the starting frequencies above zero. Since to and cutto cannot be given as -1, a
    // fixed pitch or cutoff is had by leaving the key out.
    struct Field { const char* name; double Voice::*ptr; double lo, hi; };
    static const Field fields[] = {
        {"at", &Voice::at, 0, 10},          {"dur", &Voice::dur, 0.001, 10},
        {"freq", &Voice::freq, 1, 11000},   {"to", &Voice::to, 1, 11000},
        {"vol", &Voice::vol, 0, 4},         {"attack", &Voice::attack, 0, 10},
        {"decay", &Voice::decay, 0, 10},    {"release", &Voice::release, 0, 10},
        {"duty", &Voice::duty, 0.01, 0.99}, {"fm", &Voice::fm, 0, 32},
        {"index", &Voice::index, 0, 50},    {"vib", &Voice::vib, 0, 24},
        {"vibrate", &Voice::vibRate, 0, 200}, {"trem", &Voice::trem, 0, 1},
        {"tremrate", &Voice::tremRate, 0, 200}, {"cut", &Voice::cut, 10, 11000},
        {"cutto", &Voice::cutTo, 10, 11000}, {"q", &Voice::q, 0.1, 30},
        {"crackle", &Voice::crackle, 0, 5000},
    };
    if (key == "seed") {
        // The upper limit keeps the value inside 32 bits, so the cast below is defined.
        if (x < 1 || x > 4e9) { why = "seed must be a positive whole number"; return false; }
        v.seed = static_cast<uint32_t>(x);
        return true;
    }
    for (const Field& f : fields) {
        if (key != f.name) continue;
        if (x < f.lo || x > f.hi) {
            std::ostringstream m;
            m << "'" << key << "' is " << val << ", must be " << f.lo << " to " << f.hi;
            why = m.str();
            return false;
        }
        v.*f.ptr = x;
        return true;
    }
    why = "unknown key '" + key + "'";
    return false;
}

// A numbered family of effects made from one template: member n is pitched
// by pitch[n % count] semitones and takes the FM ratio fm[(n / count) % fmCount].
struct Series {
    std::string prefix;
    int from = 0, to = 0;
    // The pitch list starts with one zero and a parsed list is never empty, so n % count cannot
    // divide by zero. An empty fm list leaves the voices' own ratios alone.
    std::vector<double> pitch{0}, fm;
};

// Description format, one item per line, '#' starts a comment:
//   effect <name> [peak=<0..1>]     starts an effect
//   series <prefix> <first> <last> [pitch=a,b,..] [fm=a,b,..] [peak=..]
//   <wave> key=value ...            a voice: sine square triangle saw noise
//   end                             closes the effect or series
inline bool ParseEffects(const std::string& text, std::vector<Effect>& out, std::string& error) {
    // Works as a small state machine: a header line fills cur and sets open, voice lines append to
    // cur, and 'end' publishes it. Parsing stops at the first error, and out may then already hold
    // the effects closed before it.
    out.clear();
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool open = false, isSeries = false;
    Effect cur;
    Series series;
    // Single effects and expanded series members share this table, so an effect "shot3" clashes
    // with member 3 of a series "shot".
    std::map<std::string, int> seen;
    auto fail = [&](const std::string& msg) {
        error = "line " + std::to_string(lineNo) + ": " + msg;
        return false;
    };
    auto addName = [&](const std::string& name) {
        if (seen.count(name)) return fail("effect '" + name + "' is already defined on line " + std::to_string(seen[name]));
        seen[name] = lineNo;
        return true;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Without a '#', find gives npos and substr keeps the whole line.
        std::string line = raw.substr(0, raw.find('#'));
        std::istringstream words(line);
        std::vector<std::string> w;
        // Splitting on whitespace also drops a carriage return left by Windows line endings.
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const std::string head = Lower(w[0]);
        if (head == "effect" || head == "series") {
            if (open) return fail("'" + head + "' inside '" + cur.name + "' (missing 'end')");
            cur = Effect{};
            cur.line = lineNo;
            // Index of the first key=value word: 2 after an effect's name, 4 after a series'
            // prefix and two numbers.
            size_t first = 2;
            if (head == "effect") {
                if (w.size() < 2) return fail("effect needs a name");
                cur.name = Lower(w[1]);
                isSeries = false;
            } else {
                if (w.size() < 4) return fail("series needs a prefix, a first and a last number");
                series = Series{};
                series.prefix = Lower(w[1]);
                double a, b;
                // The parse calls come first so that a and b are set before they are compared.
                // With 0 <= a <= b <= 9999 both casts to int are exact.
                if (!ParseNumber(w[2], a) || !ParseNumber(w[3], b) || a < 0 || b < a || b > 9999 ||
                    a != std::floor(a) || b != std::floor(b))
                    return fail("series range must be two whole numbers, first <= last");
                series.from = static_cast<int>(a);
                series.to = static_cast<int>(b);
                cur.name = series.prefix;
                isSeries = true;
                first = 4;
            }
            // The name becomes part of a file name, so path separators and dots must stay out.
            for (char c : cur.name)
                if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
                    return fail("name '" + cur.name + "' may hold only letters, digits and '_'");
            for (size_t i = first; i < w.size(); ++i) {
                size_t eq = w[i].find('=');
                if (eq == std::string::npos) return fail("expected key=value, found '" + w[i] + "'");
                std::string key = Lower(w[i].substr(0, eq)), val = w[i].substr(eq + 1);
                if (key == "peak") {
                    if (!ParseNumber(val, cur.peak) || cur.peak <= 0 || cur.peak > 0.95)
                        return fail("peak must be above 0 and at most 0.95");
                } else if (isSeries && key == "pitch") {
                    if (!ParseNumberList(val, series.pitch)) return fail("pitch needs a list of numbers");
                } else if (isSeries && key == "fm") {
                    if (!ParseNumberList(val, series.fm)) return fail("fm needs a list of numbers");
                } else {
                    return fail("unknown key '" + key + "'");
                }
            }
            open = true;
            continue;
        }
        if (head == "end") {
            if (!open) return fail("'end' without 'effect'");
            if (cur.voices.empty()) return fail("effect '" + cur.name + "' has no voices");
            if (!isSeries) {
                if (!addName(cur.name)) return false;
                out.push_back(cur);
            } else {
                // The lists are indexed by n itself, not by its distance from the first number.
                // With pitch=0,12 and fm=2,3,5, member 3 takes pitch[1] = 12, a ratio of 2 that
                // turns 440 Hz into 880, and fm[(3 / 2) % 3] = 3. A series that starts at 1
                // therefore begins with the second pitch.
                for (int n = series.from; n <= series.to; ++n) {
                    Effect e = cur;
                    e.name = series.prefix + std::to_string(n);
                    if (!addName(e.name)) return false;
                    size_t count = series.pitch.size();
                    double ratio = std::pow(2.0, series.pitch[n % count] / 12.0);
                    for (Voice& v : e.voices) {
                        v.freq *= ratio;
                        // Both ends move by the same ratio, so the glide keeps its interval, and
                        // the -1 marker is left untouched. The range check has already run, so a
                        // scaled pitch may leave 1 to 11000; RenderVoice caps it from above.
                        if (v.to > 0) v.to *= ratio;
                        // Only voices that already use frequency modulation take the listed ratio;
                        // plain ones stay plain.
                        if (!series.fm.empty() && v.fm > 0) v.fm = series.fm[(n / count) % series.fm.size()];
                        // Gives each member different noise. Unsigned wraparound is harmless,
                        // since Noise replaces a zero seed.
                        v.seed += static_cast<uint32_t>(n);
                    }
                    out.push_back(e);
                }
            }
            open = false;
            continue;
        }
        static const std::map<std::string, Wave> waves = {
            {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle},
            {"saw", Wave::Saw}, {"noise", Wave::Noise}};
        auto wave = waves.find(head);
        if (wave == waves.end()) return fail("unknown word '" + w[0] + "' (expected effect, series, end or a wave)");
        if (!open) return fail("voice outside an effect");
        Voice v;
        v.wave = wave->second;
        v.seed = static_cast<uint32_t>(lineNo * 7919);
        for (size_t i = 1; i < w.size(); ++i) {
            size_t eq = w[i].find('=');
            if (eq == std::string::npos) return fail("expected key=value, found '" + w[i] + "'");
            std::string why;
            if (!SetVoiceKey(v, Lower(w[i].substr(0, eq)), w[i].substr(eq + 1), why)) return fail(why);
        }
        // Checked after all keys because they may come in any order. The tolerance lets 0.1 + 0.2
        // pass for a length of 0.3. The defaults count too: dur=0.01 alone fails, as 0.002 + 0.01
        // is longer.
        if (v.attack + v.release > v.dur + 1e-9) return fail("attack plus release is longer than the voice");
        cur.voices.push_back(v);
    }
    if (open) return fail("effect '" + cur.name + "' is not closed with 'end'");
    if (out.empty()) return fail("no effects defined");
    return true;
}

// State-variable filter (Chamberlin form), stable for cutoffs below rate/6.
struct Svf {
    // Both values carry over from sample to sample, so each voice needs its own filter.
    double low = 0, band = 0;
    double Run(double x, double cutoff, double q, Filter type) {
        // The cutoff is capped at 22050 / 6.5, about 3392 Hz, so higher settings all act like that
        // one.
        double f = 2.0 * std::sin(kPi * std::min(cutoff, kRate / 6.5) / kRate);
        double damp = 1.0 / q;
        // The order is part of the filter: low uses the previous band, high uses the new low, and
        // band then uses the new high.
        low += f * band;
        double high = x - low - damp * band;
        band += f * high;
        switch (type) {
            case Filter::LowPass: return low;
            case Filter::BandPass: return band;
            case Filter::HighPass: return high;
            default: return x;
        }
    }
};

struct Noise {
    uint32_t s;
    // An xorshift state of zero would stay zero forever, hence the replacement by 1.
    explicit Noise(uint32_t seed) : s(seed ? seed : 1) {}
    double Next() {  // uniform -1..1
        s ^= s << 13; s ^= s >> 17; s ^= s << 5;
        return (s / 4294967295.0) * 2.0 - 1.0;
    }
};

// Band-limited step correction for square and saw waves.
inline double PolyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt its step per sample; only the sample on either side of the
    // wrap is changed. With dt = 0.1, t = 0.05 gives -0.25, which moves a saw from -0.9 to -0.65.
    // dt must stay below 0.5 or the two zones overlap.
    if (t < dt) { t /= dt; return t + t - t * t - 1.0; }
    if (t > 1.0 - dt) { t = (t - 1.0) / dt; return t * t + t + t + 1.0; }
    return 0.0;
}

// u is seconds since the voice began. With attack 0.01 and decay 0.1, the level at u = 0.11 is
// exp(-1), about 0.37. The release multiplies whatever level the decay has left. Zero attack or
// release skips its division.
inline double Envelope(const Voice& v, double u) {
    double a = 1.0;
    if (u < v.attack) a = u / v.attack;
    else if (v.decay > 0) a = std::exp(-(u - v.attack) / v.decay);
    double left = v.dur - u;
    if (left < v.release) a *= std::max(0.0, left / v.release);
    return a;
}

// Equal times give equal ratios: from 200 to 800 the halfway value is 400. A target of zero or
// less means no glide, and from must be above zero.
inline double Glide(double from, double to, double frac) {
    return to > 0 ? from * std::pow(to / from, frac) : from;
}

inline void RenderVoice(const Voice& v, std::vector<double>& mix) {
    const int start = static_cast<int>(std::lround(v.at * kRate));
    const int count = static_cast<int>(std::lround(v.dur * kRate));
    Noise noise(v.seed);
    Svf svf;
    // Phases are accumulated, not computed from time, so the waveform stays continuous while the
    // pitch moves.
    double phase = 0, modPhase = 0, pop = 0, popLevel = 0;
    for (int i = 0; i < count; ++i) {
        const double u = static_cast<double>(i) / kRate, frac = static_cast<double>(i) / count;
        const double env = Envelope(v, u);
        double f = Glide(v.freq, v.to, frac);
        if (v.vib > 0) f *= std::pow(2.0, v.vib / 12.0 * std::sin(2 * kPi * v.vibRate * u));
        // Applied after glide and vibrato, this holds the pitch to 9922.5 Hz and dt to 0.45,
        // within what PolyBlep needs.
        f = std::min(f, kRate * 0.45);
        const double dt = f / kRate;
        double s = 0;
        switch (v.wave) {
            case Wave::Sine: {
                // Scaling the depth by the envelope makes the tone lose its overtones as it fades.
                double mod = v.fm > 0 ? v.index * env * std::sin(2 * kPi * modPhase) : 0;
                s = std::sin(2 * kPi * phase + mod);
                break;
            }
            case Wave::Square:
                // A square has two jumps. The second correction shifts the phase so the falling
                // edge lands on 0: with duty 0.25, phase 0.25 becomes fmod(1.0, 1.0) = 0.
                s = (phase < v.duty ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                    PolyBlep(std::fmod(phase + 1.0 - v.duty, 1.0), dt);
                break;
            case Wave::Triangle: s = 1.0 - 4.0 * std::fabs(phase - 0.5); break;
            case Wave::Saw: s = 2.0 * phase - 1.0 - PolyBlep(phase, dt); break;
            case Wave::Noise:
                // Each sample draws a chance of crackle / kRate, so 50 pops per second means about
                // 0.0023. The level starts at 0, which keeps the voice silent until its first pop.
                if (v.crackle > 0) {
                    // Sparse pops: each starts a short burst that dies in a few milliseconds.
                    if ((noise.Next() + 1.0) * 0.5 < v.crackle / kRate) popLevel = 0.4 + 0.6 * std::fabs(noise.Next());
                    pop = noise.Next() * popLevel;
                    // Halves the burst about every 46 samples, or 2 ms.
                    popLevel *= 0.985;
                    s = pop;
                } else {
                    s = noise.Next();
                }
                break;
        }
        phase += dt;
        phase -= std::floor(phase);
        // The modulator steps at a multiple of the current pitch, so the ratio holds through glide
        // and vibrato.
        modPhase += dt * v.fm;
        modPhase -= std::floor(modPhase);
        if (v.filter != Filter::None) s = svf.Run(s, Glide(v.cut, v.cutTo, frac), v.q, v.filter);
        // The factor swings between 1 and 1 - trem, starting at full level.
        if (v.trem > 0) s *= 1.0 - v.trem * 0.5 * (1.0 - std::cos(2 * kPi * v.tremRate * u));
        const size_t at = static_cast<size_t>(start + i);
        if (at < mix.size()) mix[at] += s * env * v.vol;
    }
}

// Renders an effect: voices mixed, DC removed, a short fade at both ends,
// then scaled to the effect's peak level.
inline std::vector<int16_t> Render(const Effect& e) {
    double len = 0;
    for (const Voice& v : e.voices) len = std::max(len, v.at + v.dur);
    // The extra sample covers separate rounding of start and length: 10.5 and 10.5 samples each
    // round to 11 and reach index 21, while their sum rounds to 21.
    const size_t n = static_cast<size_t>(std::lround(len * kRate)) + 1;
    std::vector<double> mix(n, 0.0);
    for (const Voice& v : e.voices) RenderVoice(v, mix);
    // One-pole DC blocker at about 20 Hz.
    double prevIn = 0, prevOut = 0;
    // About 0.9943; a constant offset dies away instead of using up the peak level.
    const double r = 1.0 - 2 * kPi * 20.0 / kRate;
    for (double& s : mix) {
        double y = s - prevIn + r * prevOut;
        // The raw input must be saved before s is overwritten, because the filter works in place.
        prevIn = s;
        prevOut = y;
        s = y;
    }
    // 11 samples in and 110 out, about 0.5 and 5 ms, limited to the length of short effects. The
    // outermost samples become zero, which avoids clicks.
    const size_t fadeIn = std::min(n, static_cast<size_t>(kRate / 2000));
    const size_t fadeOut = std::min(n, static_cast<size_t>(kRate / 200));
    for (size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<double>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut; ++i) mix[n - 1 - i] *= static_cast<double>(i) / fadeOut;
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::fabs(s));
    // The peak is measured after the fades, so the loudest remaining sample lands on e.peak. Voice
    // levels therefore set only the balance between voices. A silent mix gets gain 0 instead of a
    // division by zero.
    const double gain = peak > 0 ? e.peak / peak : 0;
    std::vector<int16_t> out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0, 1.0) * 32767.0));
    return out;
}

// Writes the low byte first whatever the host's byte order: 22050 in four bytes is 22 56 00 00 in
// hex.
inline void PutLe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (; *tag; ++tag) b.push_back(static_cast<uint8_t>(*tag));
}

// A canonical 44-byte-header PCM WAV image.
inline std::vector<uint8_t> WavImage(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    PutTag(b, "RIFF");
    // The RIFF size leaves out its own 8-byte header: 4 bytes for "WAVE", 24 for the format chunk
    // and 8 for the data chunk header make 36.
    PutLe(b, 36 + data, 4);
    PutTag(b, "WAVEfmt ");
    PutLe(b, 16, 4);
    PutLe(b, 1, 2);          // PCM
    PutLe(b, 1, 2);          // mono
    PutLe(b, kRate, 4);
    PutLe(b, kRate * 2, 4);  // bytes per second
    PutLe(b, 2, 2);          // block align
    PutLe(b, 16, 2);         // bits per sample
    PutTag(b, "data");
    PutLe(b, data, 4);
    // The unsigned cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (int16_t s : samples) PutLe(b, static_cast<uint16_t>(s), 2);
    return b;
}

}  // namespace sfx
