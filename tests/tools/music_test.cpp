// The tunes made by tools/music: every tune the game names is a well-formed
// Standard MIDI File of a sensible length, the note-list compiler reports
// mistakes by line, and SDL2_mixer can load and play what it writes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../../tools/music/note_list.h"

namespace {

// Shared by the file check and the mixer test, so a tune added here is covered by both.
const int kTunes[] = {1, 2, 3, 4, 5, 6, 16, 17, 31};

std::string TunePath(int n) {
    return std::string(MORVAINE_WORLD_DIR) + "/Music/Ostrel-tune" + std::to_string(n) + ".MID";
}

// What a reader finds in a file, enough to judge it.
struct SmfInfo {
    int format = -1, division = 0;
    size_t tracks = 0;
    double seconds = 0;
    int notesOn = 0, notesOff = 0;
    std::set<std::pair<int, int>> programs;  // (channel, program)
};

// Reads a big-endian number of up to four bytes. It does not check the size, so callers must know
// the bytes are there.
uint32_t Be(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + i];
    return v;
}

// A strict reader: chunk lengths must add up to the file, every track must end
// with exactly one end-of-track meta event as its last bytes.
bool ReadSmf(const std::vector<uint8_t>& b, SmfInfo& info, std::string& why) {
    // 14 bytes are the 8-byte chunk head plus the 6 bytes of header data read below.
    if (b.size() < 14 || std::memcmp(b.data(), "MThd", 4) || Be(b, 4, 4) != 6) {
        why = "no MThd header of length 6";
        return false;
    }
    info.format = static_cast<int>(Be(b, 8, 2));
    const size_t declared = Be(b, 10, 2);
    info.division = static_cast<int>(Be(b, 12, 2));
    // With the top bit set, the division counts SMPTE frames and not ticks per quarter note, and
    // the seconds worked out below would be wrong.
    if (info.division <= 0 || (info.division & 0x8000)) { why = "bad division"; return false; }
    // Tempo changes are gathered from all tracks, as they apply to the whole tune.
    std::vector<std::pair<uint32_t, uint32_t>> tempos;  // tick, microseconds per quarter
    uint32_t lastTick = 0;
    std::map<int, int> open;  // channel * 128 + key -> sounding count
    size_t at = 14;
    while (at < b.size()) {
        if (at + 8 > b.size() || std::memcmp(b.data() + at, "MTrk", 4)) { why = "expected MTrk"; return false; }
        const size_t len = Be(b, at + 4, 4), start = at + 8, end = start + len;
        if (end > b.size()) { why = "track length runs past the end of the file"; return false; }
        size_t p = start;
        // Ticks, running status and the end flag start afresh in each track.
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        while (p < end) {
            if (ended) { why = "events after end-of-track"; return false; }
            uint32_t delta = 0;
            // A delta time carries 7 bits per byte, and a set top bit means more follow, up to
            // four bytes. 0x81 0x48 gives 1 * 128 + 72 = 200.
            for (int k = 0;; ++k) {
                if (p >= end || k == 4) { why = "bad delta time"; return false; }
                delta = (delta << 7) | (b[p] & 0x7f);
                if (!(b[p++] & 0x80)) break;
            }
            tick += delta;
            if (p >= end) { why = "event cut off"; return false; }
            // A byte below 0x80 here is already data: the event reuses the previous status, and p
            // must stay where it is.
            if (b[p] & 0x80) status = b[p++];
            if (!status) { why = "running status without a status"; return false; }
            if (status == 0xff || status == 0xf0 || status == 0xf7) {
                uint8_t type = 0;
                if (status == 0xff) {
                    if (p >= end) { why = "meta cut off"; return false; }
                    type = b[p++];
                }
                uint32_t mlen = 0;
                for (int k = 0;; ++k) {
                    if (p >= end || k == 4) { why = "bad meta length"; return false; }
                    mlen = (mlen << 7) | (b[p] & 0x7f);
                    if (!(b[p++] & 0x80)) break;
                }
                if (p + mlen > end) { why = "meta runs past the track"; return false; }
                if (status == 0xff && type == 0x2f) {
                    if (mlen != 0) { why = "end-of-track with data"; return false; }
                    // The loop goes on, so a byte left in the track after this is reported as an
                    // event after the end.
                    ended = true;
                }
                if (status == 0xff && type == 0x51) {
                    if (mlen != 3) { why = "bad tempo event"; return false; }
                    tempos.push_back({tick, Be(b, p, 3)});
                }
                // Skips the data of meta and sysex events, including the kinds that are not looked
                // at.
                p += mlen;
                status = 0;  // running status does not survive meta or sysex
                continue;
            }
            const int kind = status & 0xf0, ch = status & 0x0f;
            // Program change and channel pressure have one data byte; the other channel events
            // have two.
            const int size = (kind == 0xc0 || kind == 0xd0) ? 1 : 2;
            if (p + size > end) { why = "channel event cut off"; return false; }
            const int d1 = b[p], d2 = size == 2 ? b[p + 1] : 0;
            if (d1 > 127 || d2 > 127) { why = "data byte above 127"; return false; }
            p += size;
            // A note-on with velocity 0 is a note-off by the MIDI standard, so it is counted in
            // the branch below.
            if (kind == 0x90 && d2 > 0) {
                ++info.notesOn;
                ++open[ch * 128 + d1];
            } else if (kind == 0x80 || (kind == 0x90 && d2 == 0)) {
                ++info.notesOff;
                // Counts per channel and key, so the same note may sound twice at once but needs
                // as many releases.
                if (--open[ch * 128 + d1] < 0) { why = "note-off without a note-on"; return false; }
            } else if (kind == 0xc0) {
                info.programs.insert({ch, d1});
            }
        }
        if (!ended) { why = "track does not end with end-of-track"; return false; }
        // The tune lasts as long as its longest track, as the tracks play side by side.
        lastTick = std::max(lastTick, tick);
        ++info.tracks;
        at = end;
    }
    if (info.tracks != declared) { why = "header and chunk count disagree"; return false; }
    // Checked after the last track, because open is shared between tracks that may use the same
    // channel.
    for (const auto& [key, count] : open)
        if (count) { why = "a note is never released"; return false; }
    // Each track counts from tick 0, so changes gathered track by track need not be in time order
    // yet.
    std::stable_sort(tempos.begin(), tempos.end());
    // MIDI plays at 500000 microseconds per quarter, 120 beats a minute, until a tempo event says
    // otherwise.
    if (tempos.empty() || tempos[0].first != 0) tempos.insert(tempos.begin(), {0, 500000});
    for (size_t i = 0; i < tempos.size(); ++i) {
        const uint32_t from = tempos[i].first;
        const uint32_t to = i + 1 < tempos.size() ? std::min(lastTick, tempos[i + 1].first) : lastTick;
        // Each tempo holds until the next change or the end. At 120, seven quarters last 7 * 0.5 =
        // 3.5 seconds.
        if (to > from) info.seconds += (to - from) * (tempos[i].second / 1e6) / info.division;
    }
    return true;
}

// A file that cannot be opened gives an empty vector, which the caller reports as missing.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(Music, EveryTuneIsAWellFormedMidiFile) {
    for (int n : kTunes) {
        SCOPED_TRACE("tune " + std::to_string(n));
        const std::vector<uint8_t> bytes = ReadFile(TunePath(n));
        ASSERT_FALSE(bytes.empty()) << TunePath(n) << " missing";
        SmfInfo info;
        std::string why;
        ASSERT_TRUE(ReadSmf(bytes, info, why)) << why;
        EXPECT_EQ(info.format, 1);
        EXPECT_GE(info.seconds, 30.0);
        EXPECT_LE(info.seconds, 90.0);
        EXPECT_GT(info.notesOn, 40);
        // Programs are counted as pairs of channel and program, so the same instrument on two
        // channels counts twice.
        EXPECT_GE(info.programs.size(), 2u);
        EXPECT_LE(info.programs.size(), 4u);
    }
}

// Follows one small text through the compiler and then back through ReadSmf, so the parsed notes
// and the written bytes are both checked.
TEST(Music, CompiledTuneHoldsWhatWasWritten) {
    const char* text =
        "title Test\ntempo 120\ntime 3/4\n"
        "track Tune\nprogram 74\nvel=100\nc5/4 e5 g5 | [c5 e5 g5]/2. |\n"
        "track Beat\nchannel 10\nkick/4 hat hat |\nrepeat 2\nsnare/8\nend\nr/2 |\n";
    tune::Tune t;
    std::string error;
    ASSERT_TRUE(tune::ParseTune(text, t, error)) << error;
    ASSERT_EQ(t.tracks.size(), 2u);
    // The text numbers programs and channels from 1 and the tune stores them from 0, so 74 becomes
    // 73 and channel 10 becomes 9.
    EXPECT_EQ(t.tracks[0].program, 73);
    EXPECT_EQ(t.tracks[0].notes.size(), 6u);
    EXPECT_EQ(t.tracks[1].channel, 9);
    // Kick and two hats, then the snare twice from the repeat; the rest adds no note.
    EXPECT_EQ(t.tracks[1].notes.size(), 5u);
    EXPECT_EQ(t.tracks[1].notes[0].key, 36);
    // The fourth note is the first of the chord, which starts after three quarter notes.
    EXPECT_EQ(t.tracks[0].notes[3].tick, 3 * tune::kTicksPerQuarter);
    // Two bars of 3/4 at 120 plus the closing beat: 3.5 s.
    EXPECT_DOUBLE_EQ(tune::TuneSeconds(t), 3.5);
    SmfInfo info;
    std::string why;
    ASSERT_TRUE(ReadSmf(tune::SmfImage(t), info, why)) << why;
    // The file holds one track more than the two in the text.
    EXPECT_EQ(info.tracks, 3u);
    EXPECT_EQ(info.notesOn, 11);
    // The strict reader works out the length from the bytes alone and must agree with TuneSeconds.
    EXPECT_DOUBLE_EQ(info.seconds, 3.5);
    EXPECT_TRUE(info.programs.count({0, 73}));
}

TEST(Music, NoteListErrorsNameTheLine) {
    const std::string head = "tempo 100\ntime 4/4\ntrack A\n";  // lines 1-3
    struct Case { std::string text; int line; const char* says; };
    const Case cases[] = {
        {head + "c4/2 d4 e4 |\n", 4, "bar check"},
        {head + "c4/1 |\nc4/4 d4 e4 |\n", 5, "this bar holds 3/4"},
        {head + "c4/4 h4 e4 f4 |\n", 4, "'h4' is not a note"},
        {head + "c4/3 |\n", 4, "bad length '/3'"},
        {head + "c4/1 |\ntrack B\nc4/2 |\n", 5, "track 'B' lasts 1/2"},
        {head + "repeat 2\nc4/1 |\n", 4, "not closed with 'end'"},
        {head + "c4/1\nend\n", 5, "'end' without 'repeat'"},
        {head + "c4/1\nprogram 5\n", 5, "before the track's notes"},
        {head + "program 200\n", 4, "1 to 128"},
        {head + "vel=300 c4/1\n", 4, "vel must be 1 to 127"},
        {head + "[c4 e4/1\n", 4, "not closed"},
        {"time 4/4\ntrack A\nc4/1\n", 2, "'tempo' must come before"},
        {head + "c4/1 |\ntrack B\nprogram 10\nchannel 1\nc4/1\n", 5, "shares channel 1"},
        {"tempo 100\ntime 5/3\n", 2, "signature"},
        {head + "repeat 64\nrepeat 64\nrepeat 64\nc4/64\nend\nend\nend\n", 10, "far too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tune::Tune t;
        std::string error;
        EXPECT_FALSE(tune::ParseTune(c.text, t, error));
        EXPECT_EQ(error.rfind("line " + std::to_string(c.line) + ":", 0), 0u) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// Written by the mixer's audio thread and read by the test's wait loop, hence atomic.
std::atomic<int> gLoudest{0};

// Keeps the highest sample seen over all calls. The cast relies on the device being opened with
// 16-bit samples, and len is in bytes, so there are len / 2 samples. Widening to int first lets
// -32768 become 32768.
void MeasurePeak(void*, Uint8* stream, int len) {
    const Sint16* s = reinterpret_cast<const Sint16*>(stream);
    int peak = gLoudest.load();
    for (int i = 0; i < len / 2; ++i) peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    gLoudest.store(peak);
}

TEST(Music, MixerLoadsAndPlaysEveryTune) {
    // The final 0 keeps a driver that is already set in the environment; otherwise the dummy
    // driver lets this run without a sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no audio: " << SDL_GetError();
    Mix_Init(MIX_INIT_MID);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The skip returns at once, so the audio subsystem has to be shut down before it.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        GTEST_SKIP() << "cannot open audio: " << Mix_GetError();
    }
    for (int n : kTunes) {
        SCOPED_TRACE("tune " + std::to_string(n));
        Mix_Music* m = Mix_LoadMUS(TunePath(n).c_str());
        ASSERT_NE(m, nullptr) << Mix_GetError();
        // Makes sure the file was recognised as MIDI and not taken for another music format.
        EXPECT_EQ(Mix_GetMusicType(m), MUS_MID);
        Mix_FreeMusic(m);
    }
    // The elf flute starts at once: within a second something is heard.
    Mix_Music* m = Mix_LoadMUS(TunePath(17).c_str());
    ASSERT_NE(m, nullptr) << Mix_GetError();
    // Cleared before the hook is installed, so the peak comes from this playback alone.
    gLoudest = 0;
    Mix_SetPostMix(MeasurePeak, nullptr);
    ASSERT_EQ(Mix_PlayMusic(m, 0), 0) << Mix_GetError();
    // Looks every 50 ms and stops as soon as the peak reaches 300, giving up after about three
    // seconds.
    for (int waited = 0; waited < 3000 && gLoudest.load() < 300; waited += 50) SDL_Delay(50);
    EXPECT_TRUE(Mix_PlayingMusic());
    // Playback stops and the hook is removed before the music is freed and the device closed. By
    // the checks at the end, nothing writes the peak any more.
    Mix_HaltMusic();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    EXPECT_GE(gLoudest.load(), 300) << "no sound came out of the tune";
    // 32767 is the highest 16-bit sample, so a peak there means the mix has reached its limit.
    EXPECT_LT(gLoudest.load(), 32767) << "the tune clips";
}

}  // namespace
