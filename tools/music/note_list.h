// Note lists: a small text format for tunes, compiled to Standard MIDI Files.
// The format is described in docs/music.md. Header-only so the tests can use it.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numeric>
#include <sstream>
#include <string>
#include <vector>

namespace tune {

// Turns the text of a note list into a Tune and a Tune into the bytes of a MIDI file. ParseTune
// reads line by line, collecting the current track's tokens with repeats already written out, and
// plays them into timed notes when the next track or the end of the text closes that track. It
// then checks the tracks against one another and fills in the tempo list. SmfImage and TuneSeconds
// take the finished Tune and rely on what the parser ensured: channels from 0 to 15, tempos sorted
// from tick 0, and no note sounding past the tune's length.
constexpr uint32_t kTicksPerQuarter = 480;
// 1920 ticks, which divides evenly by the note values allowed, down to 1920 / 64 = 30, so plain
// lengths lose nothing to rounding.
constexpr uint32_t kWhole = kTicksPerQuarter * 4;
constexpr uint32_t kTail = kTicksPerQuarter;  // lets the last notes ring out before the end

// tick counts from the start of the tune, not from the note before. len is the time the key is
// held, which the gate setting can make shorter than the written length.
struct Note {
    uint32_t tick = 0, len = 0;
    uint8_t key = 60, vel = 90;
};

// Channel and program are held from 0 as MIDI sends them, while the text counts both from 1.
struct Track {
    std::string name;
    int channel = 0;   // 0..15
    int program = 0;   // 0..127
    int volume = 100, pan = 64, reverb = 40, chorus = 0;
    std::vector<Note> notes;
    uint32_t length = 0;  // ticks
    // Source line of the track's header, kept so that checks made after the whole text is read can
    // still point at the right place.
    int line = 0;
};

struct TempoChange {
    uint32_t tick = 0;
    double bpm = 120;
};

// num and den give the time signature, which holds for the whole tune.
struct Tune {
    std::string title;
    int num = 4, den = 4;
    std::vector<TempoChange> tempos;  // sorted by tick, first at tick 0
    std::vector<Track> tracks;
    uint32_t length = 0;              // ticks of music, without the tail
};

inline std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for a negative char, which a byte above 127 can
    // be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Accepts an optional sign and digits only, and leaves out untouched on failure, so callers can
// keep a default there.
inline bool ParseInt(const std::string& s, int& out) {
    // Nine characters at most keeps the value at or below 999999999, which fits an int, so atoi
    // cannot overflow.
    if (s.empty() || s.size() > 9) return false;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size()) return false;
    for (size_t k = i; k < s.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(s[k]))) return false;
    out = std::atoi(s.c_str());
    return true;
}

// "c4", "f#3", "bb5", "c-1": MIDI key number (c4 = 60).
inline bool ParsePitch(const std::string& s, int& key) {
    if (s.empty()) return false;
    // Semitones above c, indexed from a. The octave number changes at c, which is why a and b have
    // the highest values.
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
    if (letter < 'a' || letter > 'g') return false;
    int k = base[letter - 'a'];
    size_t i = 1;
    // The first letter is already taken as the note, so in "bb5" the second b is a flat: 11 - 1 +
    // 12 * 6 = 82. Accidentals add up, so "f##3" is g3.
    while (i < s.size() && (s[i] == '#' || s[i] == 'b')) {
        k += s[i] == '#' ? 1 : -1;
        ++i;
    }
    int octave;
    // The octave is required, as ParseInt refuses an empty string; a bare letter is not a pitch.
    if (!ParseInt(s.substr(i), octave) || octave < -1 || octave > 9) return false;
    key = k + 12 * (octave + 1);
    // The octave range alone is not enough: g9 is 127, but g#9 would be 128 and cb-1 would be -1.
    return key >= 0 && key <= 127;
}

// General MIDI percussion keys by name, for channel 10.
inline int DrumKey(const std::string& s) {
    // Names are matched in lower case, so the caller must lower them first. An unknown name gives
    // -1, which lets the caller try it as a pitch instead.
    static const std::map<std::string, int> drums = {
        {"kick", 36},  {"rim", 37},     {"snare", 38},  {"clap", 39},   {"tom1", 50},
        {"tom2", 47},  {"tom3", 43},    {"hat", 42},    {"pedalhat", 44}, {"openhat", 46},
        {"crash", 49}, {"ride", 51},    {"tamb", 54},   {"cowbell", 56}, {"bongo", 60},
        {"lowbongo", 61}, {"conga", 63}, {"lowconga", 64}, {"timbale", 65}, {"shaker", 70},
        {"triangle", 81}, {"woodblock", 76}, {"chimes", 84}};
    auto it = drums.find(s);
    return it == drums.end() ? -1 : it->second;
}

// "/4", "/8.", "/8t", "/2+8": a length in ticks.
inline bool ParseDuration(const std::string& s, uint32_t& ticks) {
    // Parts joined by '+' are summed like tied notes: "2+8" is 960 + 240 = 1200. The caller has
    // already cut off the slash, and ticks is written only on success.
    uint32_t total = 0;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, '+')) {
        int dots = 0;
        bool triplet = false;
        // Marks are peeled off the end until the bare number is left, since ParseInt would reject
        // them.
        while (!part.empty() && (part.back() == '.' || part.back() == 't')) {
            if (part.back() == '.') ++dots; else triplet = true;
            part.pop_back();
        }
        int div;
        if (!ParseInt(part, div)) return false;
        // This list also keeps zero and negative values away from the division below.
        if (div != 1 && div != 2 && div != 4 && div != 8 && div != 16 && div != 32 && div != 64) return false;
        if (dots > 2 || (dots && triplet)) return false;
        uint32_t t = kWhole / static_cast<uint32_t>(div);
        // A dot adds half and a second dot a quarter more, so /4. is 720 and /4.. is 840. A
        // triplet takes two thirds, so /8t is 160. Multiplying before dividing keeps these exact
        // in whole numbers.
        if (dots == 1) t = t * 3 / 2;
        if (dots == 2) t = t * 7 / 4;
        if (triplet) t = t * 2 / 3;
        total += t;
    }
    if (total == 0) return false;
    ticks = total;
    return true;
}

// Words a length for error messages as whole bars plus a fraction of a whole note in lowest terms.
// With a bar of 1920, 2400 ticks gives "1 bar and 1/4": the rest is 480, the gcd with 1920 is 480,
// hence 1/4. bar must not be zero.
inline std::string DescribeTicks(uint32_t ticks, uint32_t bar) {
    std::ostringstream m;
    uint32_t bars = ticks / bar, rest = ticks % bar;
    if (bars) m << bars << (bars == 1 ? " bar" : " bars");
    if (rest) {
        if (bars) m << " and ";
        uint32_t g = std::gcd(rest, kWhole);
        m << rest / g << "/" << kWhole / g;
    }
    if (!bars && !rest) m << "nothing";
    return m.str();
}

// '#' starts a comment at the start of a line or after a space; elsewhere it is a sharp.
inline std::string StripComment(const std::string& raw) {
    // Needing a space before '#' is what keeps "f#3" whole. Titles and track names pass through
    // here too, so " #" ends them as well.
    for (size_t i = 0; i < raw.size(); ++i)
        if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) return raw.substr(0, i);
    return raw;
}

struct SourceToken {
    std::string text;
    int line;
};

// The parser works on one track at a time: header lines set the track's
// settings, the rest is a stream of tokens with their line numbers.
struct TrackBuilder {
    Track track;
    uint32_t now = 0, dur = kTicksPerQuarter, lastBar = 0;
    bool barSeen = false;
    int vel = 90, gate = 90;
};

// Returns false with a line number and message in error at the first problem. tune is reset at the
// start and gets its tracks only at the very end, so after a failure it may hold a title, a
// signature or tempos but no tracks.
inline bool ParseTune(const std::string& text, Tune& tune, std::string& error) {
    tune = Tune{};
    int lineNo = 0;
    // Reports whatever lineNo holds at that moment, so code that checks something written earlier
    // must first set lineNo back to that line. It returns false so that callers can fail and
    // return in one statement.
    auto fail = [&](const std::string& msg) {
        error = "line " + std::to_string(lineNo) + ": " + msg;
        return false;
    };
    std::vector<TrackBuilder> builders;
    double headerTempo = -1;
    // Open repeats: where each body starts in the token list, and the count.
    struct Repeat { size_t start; int count; int line; };
    std::vector<Repeat> repeats;
    std::vector<SourceToken> tokens;  // tokens of the current track, repeats expanded

    // Exact for the denominators that 'time' allows: 6/8 is 6 * 240 = 1440 ticks.
    auto barLength = [&]() { return static_cast<uint32_t>(tune.num) * (kWhole / static_cast<uint32_t>(tune.den)); };

    // Turns the collected tokens into notes, moving b.now forward as it goes. It runs only when
    // the track is closed, when repeats are expanded and the channel is settled, which decides
    // whether drum names are understood.
    auto playTokens = [&](TrackBuilder& b) -> bool {
        const uint32_t bar = barLength();
        for (size_t i = 0; i < tokens.size(); ++i) {
            // Tokens copied by a repeat keep their own line, so an error in the third pass still
            // points at the line as written.
            lineNo = tokens[i].line;
            std::string t = tokens[i].text;
            if (t == "|" || t == "||") {
                uint32_t len = b.now - b.lastBar;
                // Only the very first bar may be short (a pickup).
                bool pickup = !b.barSeen && b.lastBar == 0 && len > 0 && len < bar;
                // An empty bar passes, so a bar line may open the track or stand twice in a row.
                // Even at tick 0 a bar line sets barSeen, so a pickup has to come before the first
                // one.
                if (len != bar && !pickup && len != 0)
                    return fail("bar check: this bar holds " + DescribeTicks(len, bar) + ", a bar is " +
                                std::to_string(tune.num) + "/" + std::to_string(tune.den));
                b.barSeen = true;
                b.lastBar = b.now;
                continue;
            }
            size_t eq = t.find('=');
            if (eq != std::string::npos) {
                std::string key = Lower(t.substr(0, eq));
                int v;
                if (!ParseInt(t.substr(eq + 1), v)) return fail("'" + t + "' needs a whole number");
                if (key == "vel") {
                    if (v < 1 || v > 127) return fail("vel must be 1 to 127");
                    b.vel = v;
                } else if (key == "gate") {
                    if (v < 10 || v > 100) return fail("gate must be 10 to 100 (percent)");
                    b.gate = v;
                } else if (key == "tempo") {
                    if (v < 20 || v > 300) return fail("tempo must be 20 to 300");
                    // A tempo change goes to the tune rather than the track, so it governs the
                    // parts together whichever one it is written in. Each track starts again at
                    // tick 0, so the list is out of order until the sort at the end.
                    tune.tempos.push_back({b.now, static_cast<double>(v)});
                } else {
                    return fail("unknown setting '" + key + "' (vel, gate or tempo)");
                }
                continue;
            }
            // A note, a rest or a chord, with an optional length after '/'.
            std::string body = t, durText;
            size_t slash = t.rfind('/');
            if (slash != std::string::npos) {
                body = t.substr(0, slash);
                durText = t.substr(slash + 1);
                // The length is stored in the builder and stays in force for the notes after it:
                // in "c4/8 d4 e4" all three are eighths.
                if (!ParseDuration(durText, b.dur)) return fail("bad length '/" + durText + "' in '" + t + "'");
            }
            std::vector<int> keys;
            if (body.empty()) return fail("'" + t + "' has no note before the length");
            std::string low = Lower(body);
            // A rest leaves keys empty, so no note is added below, but time still moves on by its
            // length.
            if (low != "r") {
                std::vector<std::string> parts;
                if (low.front() == '[') {
                    if (low.back() != ']') return fail("chord '" + t + "' is not closed with ']'");
                    std::stringstream in(low.substr(1, low.size() - 2));
                    for (std::string p; in >> p;) parts.push_back(p);
                    if (parts.empty()) return fail("empty chord");
                } else {
                    parts.push_back(low);
                }
                for (const std::string& p : parts) {
                    // On channel 10 a drum name is tried first and a pitch second, so both can be
                    // used there.
                    int key = b.track.channel == 9 ? DrumKey(p) : -1;
                    if (key < 0 && !ParsePitch(p, key))
                        return fail("'" + p + "' is not a note (like c4, f#3, bb5)" +
                                    std::string(b.track.channel == 9 ? " or a drum name" : ""));
                    // Compares key numbers, not spellings, so "[c#4 db4]" is refused: both are 61.
                    // Two notes on one key at once could not be told apart when they are released.
                    if (std::find(keys.begin(), keys.end(), key) != keys.end())
                        return fail("chord '" + t + "' holds the same note twice");
                    keys.push_back(key);
                }
            }
            // The gate shortens only the sound, not the step to the next note: a quarter at gate
            // 90 sounds 432 ticks while now moves 480. At least one tick is kept so that the
            // release never falls on the start.
            const uint32_t sounding = std::max<uint32_t>(1, b.dur * static_cast<uint32_t>(b.gate) / 100);
            for (int key : keys)
                b.track.notes.push_back({b.now, sounding, static_cast<uint8_t>(key), static_cast<uint8_t>(b.vel)});
            b.now += b.dur;
            // The limit is 3456000 ticks, or 1800 bars of 4/4. Testing after each note stops a
            // long token list early and keeps now far from wrapping round.
            if (b.now > 30u * 60u * kTicksPerQuarter * 4u) return fail("tune is far too long");
        }
        // The list is shared by the tracks in turn; the next one must start empty, both for its
        // own notes and for the check that settings come before them.
        tokens.clear();
        return true;
    };

    // Called before a new track begins and once more at the end of the text. With no track yet
    // there is nothing to close, which counts as success.
    auto closeTrack = [&]() -> bool {
        if (builders.empty()) return true;
        // An open repeat holds an index into tokens, which is about to be emptied, so it cannot
        // carry over into the next track.
        if (!repeats.empty()) {
            lineNo = repeats.back().line;
            return fail("'repeat' is not closed with 'end'");
        }
        TrackBuilder& b = builders.back();
        if (!playTokens(b)) return false;
        b.track.length = b.now;
        return true;
    };

    // Splits a line into tokens, keeping a bracketed chord such as "[c4 e4 g4]/2" as one.
    auto splitTokens = [&](const std::string& line, std::vector<std::string>& out) -> bool {
        out.clear();
        std::istringstream in(line);
        std::string w, chord;
        bool inChord = false;
        while (in >> w) {
            // Only a word that opens a bracket without closing it starts a joined chord; "[c4]/2"
            // is already whole. The words are joined again with single spaces, which the chord
            // reader later splits on.
            if (!inChord && w.front() == '[' && w.find(']') == std::string::npos) {
                inChord = true;
                chord = w;
            } else if (inChord) {
                chord += " " + w;
                if (w.find(']') != std::string::npos) {
                    inChord = false;
                    out.push_back(chord);
                }
            } else {
                out.push_back(w);
            }
        }
        if (inChord) return fail("chord '" + chord + "' is not closed on its line");
        return true;
    };

    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = StripComment(raw);
        std::istringstream words(line);
        std::string head;
        if (!(words >> head)) continue;
        std::string rest;
        std::getline(words, rest);
        // When nothing but blanks follows the keyword, the search gives npos and erase clears the
        // string. On the next line npos + 1 wraps to 0, which also clears it. The '\r' there
        // handles files with Windows line ends.
        rest.erase(0, rest.find_first_not_of(" \t"));
        rest.erase(rest.find_last_not_of(" \t\r") + 1);
        const std::string key = Lower(head);
        int v = 0;
        // Reads the rest of the line as one number within lo to hi; out is written only when it
        // fits.
        auto number = [&](int lo, int hi, int& out) -> bool {
            if (!ParseInt(rest, v) || v < lo || v > hi)
                return fail("'" + key + "' needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            out = v;
            return true;
        };
        if (key == "title") {
            if (!builders.empty()) return fail("'title' belongs before the first track");
            tune.title = rest;
        } else if (key == "tempo" && builders.empty()) {
            int bpm;
            if (!number(20, 300, bpm)) return false;
            headerTempo = bpm;
        } else if (key == "tempo") {
            return fail("inside a track the tempo changes with tempo=N among the notes");
        } else if (key == "time") {
            if (!builders.empty()) return fail("'time' belongs before the first track");
            size_t slash = rest.find('/');
            int n = 0, d = 0;
            if (slash == std::string::npos || !ParseInt(rest.substr(0, slash), n) || !ParseInt(rest.substr(slash + 1), d) ||
                n < 1 || n > 16 || (d != 2 && d != 4 && d != 8 && d != 16))
                return fail("'time' needs a signature such as 4/4, 3/4 or 6/8");
            tune.num = n;
            tune.den = d;
        } else if (key == "track") {
            if (headerTempo < 0) return fail("'tempo' must come before the first track");
            // Closing the previous track moves lineNo back to that track's tokens, so this line's
            // number is saved and restored for the new track and its messages.
            const int here = lineNo;
            if (!closeTrack()) return false;
            lineNo = here;
            if (builders.size() == 15) return fail("at most 15 tracks");
            builders.emplace_back();
            builders.back().track.name = rest.empty() ? "Track " + std::to_string(builders.size()) : rest;
            builders.back().track.line = lineNo;
            // Channel index 9 is percussion in General MIDI, so the default skips it: the ninth
            // track gets 8, the tenth gets 10 and the fifteenth gets 15. That uses up the
            // channels, hence the limit of 15 tracks. A part becomes a drum part only by asking
            // for channel 10.
            builders.back().track.channel = static_cast<int>(builders.size() - 1) >= 9
                ? static_cast<int>(builders.size()) : static_cast<int>(builders.size() - 1);
        } else if (key == "program" || key == "channel" || key == "volume" || key == "pan" ||
                   key == "reverb" || key == "chorus") {
            if (builders.empty()) return fail("'" + key + "' belongs inside a track");
            TrackBuilder& b = builders.back();
            // Notes are not made until the track closes, so waiting tokens are what shows that the
            // music has begun.
            if (!b.track.notes.empty() || !tokens.empty()) return fail("'" + key + "' must come before the track's notes");
            if (key == "program") {
                int p;
                if (!number(1, 128, p)) return false;
                b.track.program = p - 1;
            } else if (key == "channel") {
                int c;
                if (!number(1, 16, c)) return false;
                b.track.channel = c - 1;
            } else if (key == "volume") {
                if (!number(0, 127, b.track.volume)) return false;
            } else if (key == "pan") {
                if (!number(0, 127, b.track.pan)) return false;
            } else if (key == "reverb") {
                if (!number(0, 127, b.track.reverb)) return false;
            } else {
                if (!number(0, 127, b.track.chorus)) return false;
            }
        } else if (key == "repeat") {
            if (builders.empty()) return fail("'repeat' belongs inside a track");
            int count;
            if (!number(2, 64, count)) return false;
            // Remembers where the body starts. Repeats nest as a stack, with 'end' closing the
            // innermost.
            repeats.push_back({tokens.size(), count, lineNo});
        } else if (key == "end") {
            if (repeats.empty()) return fail("'end' without 'repeat'");
            Repeat r = repeats.back();
            repeats.pop_back();
            std::vector<SourceToken> body(tokens.begin() + static_cast<long>(r.start), tokens.end());
            if (body.empty()) return fail("empty 'repeat'");
            // Tested before copying, because nested repeats multiply: four levels of 64 around one
            // note would already be over 16 million tokens.
            if (tokens.size() + body.size() * static_cast<size_t>(r.count - 1) > 200000)
                return fail("repeats make the tune far too long");
            // The body is in the list once already, so count - 1 copies are added. An inner repeat
            // is expanded before its outer one copies it: 3 inside 2 gives 6 passes.
            for (int k = 1; k < r.count; ++k) tokens.insert(tokens.end(), body.begin(), body.end());
        } else {
            // A line of notes.
            if (builders.empty()) return fail("unknown word '" + head + "' (notes belong inside a track)");
            std::vector<std::string> parts;
            // Splits the whole line rather than rest, since the first word is itself a note or
            // setting.
            if (!splitTokens(line, parts)) return false;
            for (const std::string& p : parts) tokens.push_back({p, lineNo});
        }
    }
    // Steps past the last line, so that "no tracks" is reported at the end of the text.
    ++lineNo;
    if (builders.empty()) return fail("no tracks");
    if (!closeTrack()) return false;

    uint32_t longest = 0;
    for (const TrackBuilder& b : builders) longest = std::max(longest, b.track.length);
    for (const TrackBuilder& b : builders) {
        // Tracks must end together; a part that finishes early has to be filled out with rests.
        // This catches a missing bar in one part.
        if (b.track.length != longest) {
            lineNo = b.track.line;
            return fail("track '" + b.track.name + "' lasts " + DescribeTicks(b.track.length, barLength()) +
                        ", the longest lasts " + DescribeTicks(longest, barLength()));
        }
        if (b.track.notes.empty()) {
            lineNo = b.track.line;
            return fail("track '" + b.track.name + "' has no notes");
        }
    }
    // In MIDI a program belongs to the channel, not the track, so two parts with different
    // programs on one channel would change each other's sound. The later track of the pair is the
    // one reported.
    for (size_t i = 0; i < builders.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (builders[i].track.channel == builders[j].track.channel &&
                builders[i].track.program != builders[j].track.program) {
                lineNo = builders[i].track.line;
                return fail("track '" + builders[i].track.name + "' shares channel " +
                            std::to_string(builders[i].track.channel + 1) + " with '" + builders[j].track.name +
                            "' but not its program");
            }
    tune.length = longest;
    // The header tempo goes in front and the sort is stable, so it stays ahead of a tempo=N
    // written at tick 0, and the track's own value takes effect.
    tune.tempos.insert(tune.tempos.begin(), TempoChange{0, headerTempo});
    std::stable_sort(tune.tempos.begin(), tune.tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    for (TrackBuilder& b : builders) tune.tracks.push_back(std::move(b.track));
    return true;
}

// Seconds from the start to the given tick, following the tempo changes.
inline double SecondsAt(const std::vector<TempoChange>& tempos, uint32_t tick) {
    double s = 0;
    for (size_t i = 0; i < tempos.size(); ++i) {
        if (tempos[i].tick >= tick) break;
        uint32_t end = (i + 1 < tempos.size()) ? std::min(tick, tempos[i + 1].tick) : tick;
        s += (end - tempos[i].tick) * 60.0 / (tempos[i].bpm * kTicksPerQuarter);
    }
    return s;
}

inline double TuneSeconds(const Tune& t) { return SecondsAt(t.tempos, t.length + kTail); }

// Most significant byte first, as MIDI files require: 480 in two bytes is 01 E0. Higher bytes that
// do not fit are dropped.
inline void PutBe(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Writes MIDI's variable-length number: seven bits a byte, with the top bit set on all but the
// last. The groups come out lowest first and are then written backwards, so 480 becomes 83 60.
// Five bytes hold a full 32-bit value.
inline void PutVarLen(std::vector<uint8_t>& b, uint32_t v) {
    uint8_t tmp[5];
    int n = 0;
    do { tmp[n++] = static_cast<uint8_t>(v & 0x7f); v >>= 7; } while (v);
    while (n--) b.push_back(static_cast<uint8_t>(tmp[n] | (n ? 0x80 : 0)));
}

struct TimedEvent {
    uint32_t tick;
    int order;  // note-offs before everything else at the same tick
    std::vector<uint8_t> bytes;
};

// Writes one track chunk. Events may arrive in any order and carry absolute ticks; they are sorted
// here and stored as the gap from the event before. endTick must not be earlier than the last
// event, or the unsigned gap would wrap. The list is taken by value so that it can be sorted.
inline void AppendChunk(std::vector<uint8_t>& out, std::vector<TimedEvent> events, uint32_t endTick) {
    // When one note ends where the next begins on the same key, the release has to come first or
    // it would cut off the new note. A stable sort keeps events of equal order as they were added.
    std::stable_sort(events.begin(), events.end(), [](const TimedEvent& a, const TimedEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> data;
    uint32_t last = 0;
    for (const TimedEvent& e : events) {
        PutVarLen(data, e.tick - last);
        last = e.tick;
        data.insert(data.end(), e.bytes.begin(), e.bytes.end());
    }
    PutVarLen(data, endTick - last);
    data.insert(data.end(), {0xff, 0x2f, 0x00});
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    // The chunk states its size before its data, so the data is built separately first.
    PutBe(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
}

inline std::vector<uint8_t> MetaText(uint8_t type, const std::string& s) {
    std::vector<uint8_t> b{0xff, type};
    PutVarLen(b, static_cast<uint32_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// A format 1 file: a tempo track, then one track per part.
inline std::vector<uint8_t> SmfImage(const Tune& t) {
    std::vector<uint8_t> out{'M', 'T', 'h', 'd'};
    PutBe(out, 6, 4);
    PutBe(out, 1, 2);
    PutBe(out, static_cast<uint32_t>(t.tracks.size() + 1), 2);
    PutBe(out, kTicksPerQuarter, 2);
    // The same end for the tempo track and the parts, one quarter after the music.
    const uint32_t endTick = t.length + kTail;

    std::vector<TimedEvent> conductor;
    if (!t.title.empty()) conductor.push_back({0, 0, MetaText(0x03, t.title)});
    // MIDI stores the denominator as a power of two, so 8 is written as 3.
    uint8_t denPow = 0;
    for (int d = t.den; d > 1; d /= 2) ++denPow;
    conductor.push_back({0, 1, {0xff, 0x58, 0x04, static_cast<uint8_t>(t.num), denPow, 24, 8}});
    for (const TempoChange& c : t.tempos) {
        // Tempo is stored as microseconds per quarter in three bytes: 120 gives 500000. The
        // slowest tempo the parser allows, 20, gives 3000000, which still fits.
        uint32_t us = static_cast<uint32_t>(std::lround(60000000.0 / c.bpm));
        conductor.push_back({c.tick, 2, {0xff, 0x51, 0x03, static_cast<uint8_t>(us >> 16),
                                         static_cast<uint8_t>(us >> 8), static_cast<uint8_t>(us)}});
    }
    AppendChunk(out, conductor, endTick);

    for (const Track& tr : t.tracks) {
        // Combined with the status bytes below by OR, so it must stay within 0 to 15.
        const uint8_t ch = static_cast<uint8_t>(tr.channel);
        std::vector<TimedEvent> ev;
        ev.push_back({0, 0, MetaText(0x03, tr.name)});
        // Order 1 puts the channel's settings and program ahead of notes that start at tick 0,
        // which have order 3.
        ev.push_back({0, 1, {static_cast<uint8_t>(0xb0 | ch), 7, static_cast<uint8_t>(tr.volume)}});
        ev.push_back({0, 1, {static_cast<uint8_t>(0xb0 | ch), 10, static_cast<uint8_t>(tr.pan)}});
        ev.push_back({0, 1, {static_cast<uint8_t>(0xb0 | ch), 91, static_cast<uint8_t>(tr.reverb)}});
        ev.push_back({0, 1, {static_cast<uint8_t>(0xb0 | ch), 93, static_cast<uint8_t>(tr.chorus)}});
        ev.push_back({0, 1, {static_cast<uint8_t>(0xc0 | ch), static_cast<uint8_t>(tr.program)}});
        for (const Note& n : tr.notes) {
            ev.push_back({n.tick, 3, {static_cast<uint8_t>(0x90 | ch), n.key, n.vel}});
            ev.push_back({n.tick + n.len, 0, {static_cast<uint8_t>(0x80 | ch), n.key, 0}});
        }
        AppendChunk(out, ev, endTick);
    }
    return out;
}

}  // namespace tune
