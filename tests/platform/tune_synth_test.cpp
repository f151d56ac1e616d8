// The window's tune synthesiser, heard through SDL's disk sound driver. Every
// tune must come out sample for sample as a synthesiser made for it alone
// renders it with SDL_mixer's settings (what the game played before it kept
// one soundfont for the program), the tune after a stop too, and that one
// without a second read of the soundfont.
#include "platform/tune_synth.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fluidsynth.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;
constexpr int kBlock = 2048;                   // frames the mixer asks for at a time
constexpr size_t kBlockSamples = kBlock * 2;   // both channels
constexpr size_t kCompared = kRate * 2 * 2;    // two seconds of both channels

std::string TunePath(int n) {
    return std::string(MORVAINE_WORLD_DIR) + "/Music/Ostrel-tune" + std::to_string(n) + ".MID";
}

// The first n samples of the tune as a fresh synthesiser renders them, the
// way SDL_mixer's own MIDI player set it up: the mixer's rate, gain 1.2 at
// full music volume, one play.
std::vector<int16_t> Alone(const std::string& font, const std::string& tune, size_t n) {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_synth_sfload(synth, font.c_str(), 1);
    fluid_synth_set_gain(synth, 1.2f);
    fluid_player_t* player = new_fluid_player(synth);
    fluid_player_add(player, tune.c_str());
    fluid_player_set_loop(player, 1);
    fluid_player_play(player);
    std::vector<int16_t> out(n + kBlockSamples);
    for (size_t at = 0; at < n; at += kBlockSamples)
        fluid_synth_write_s16(synth, kBlock, out.data() + at, 0, 2, out.data() + at, 1, 2);
    delete_fluid_player(player);
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    out.resize(n);
    return out;
}

std::vector<int16_t> ReadSamples(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
}

// The start of the first block from `from` on that is not silent: tunes
// start at a block, and the reference starts at block 0.
size_t FirstSound(const std::vector<int16_t>& s, size_t from) {
    for (size_t at = from; at + kBlockSamples <= s.size(); at += kBlockSamples)
        for (size_t i = at; i < at + kBlockSamples; ++i)
            if (s[i]) return at;
    return std::string::npos;
}

// Waits (at most 20 s) until the driver has written a block that sounds at
// or after `from`, and `more` samples from its start on.
bool WaitForSound(const std::string& out, size_t from, size_t more, size_t& start) {
    for (int i = 0; i < 2000; ++i) {
        const std::vector<int16_t> s = ReadSamples(out);
        start = FirstSound(s, from);
        if (start != std::string::npos && s.size() >= start + more) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

bool WaitForLength(const std::string& out, size_t length) {
    for (int i = 0; i < 2000; ++i) {
        if (ReadSamples(out).size() >= length) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

size_t Differences(const std::vector<int16_t>& heard, size_t at, const std::vector<int16_t>& alone) {
    size_t d = 0;
    for (size_t i = 0; i < alone.size(); ++i) d += heard[at + i] != alone[i];
    return d;
}

TEST(TuneSynth, EveryTuneSoundsAsAloneAndTheFontIsReadOnce) {
    const fs::path dir = fs::temp_directory_path() / ("tune_synth_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string font = (dir / "font.sf2").string(), out = (dir / "heard.raw").string();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "2", 1);  // ms a block: twenty times as fast as real time
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << "no disk sound driver: " << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBlock), 0) << Mix_GetError();
    const char* fonts = Mix_GetSoundFonts();
    const std::string system = fonts ? std::string(fonts).substr(0, std::string(fonts).find_first_of(":;")) : "";
    if (system.empty() || !fs::is_regular_file(system)) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        fs::remove_all(dir);
        GTEST_SKIP() << "no soundfont";
    }
    // A copy the test can take away once the tunes play.
    fs::copy_file(system, font);
    setenv("SDL_SOUNDFONTS", font.c_str(), 1);
    // The title's tune, then the first level's, as the game plays them.
    const std::vector<int16_t> title = Alone(font, TunePath(31), kCompared);
    const std::vector<int16_t> level = Alone(font, TunePath(1), kCompared);
    {
        TuneSynth synth;
        synth.Start();
        std::vector<char> song;
        ASSERT_TRUE(ReadSong(TunePath(31), song));
        synth.Play(song);  // before the soundfont is read: it starts once it is
        size_t first = 0, second = 0;
        ASSERT_TRUE(WaitForSound(out, 0, kCompared, first));
        fs::remove(font);  // what is played from now on comes from the one read
        synth.Stop();
        // A few blocks of silence are written, so the next sound is the next tune.
        const size_t stopped = ReadSamples(out).size() + 4 * kBlockSamples;
        ASSERT_TRUE(WaitForLength(out, stopped));
        ASSERT_TRUE(ReadSong(TunePath(1), song));
        synth.Play(song);
        ASSERT_TRUE(WaitForSound(out, stopped - stopped % kBlockSamples, kCompared, second));
        synth.Shut();
        const std::vector<int16_t> heard = ReadSamples(out);
        EXPECT_EQ(Differences(heard, first, title), 0u) << "the title's tune";
        EXPECT_EQ(Differences(heard, second, level), 0u) << "the level's tune after the title's";
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    fs::remove_all(dir);
}

TEST(TuneSynth, ReadSongRefusesWhatIsNoFileOrEmpty) {
    const fs::path dir = fs::temp_directory_path() / ("read_song_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream((dir / "empty.MID").string()).close();
    std::vector<char> song;
    EXPECT_FALSE(ReadSong((dir / "empty.MID").string(), song));
    EXPECT_FALSE(ReadSong((dir / "missing.MID").string(), song));
    EXPECT_FALSE(ReadSong(dir.string(), song));  // a folder
    EXPECT_TRUE(ReadSong(TunePath(1), song));
    EXPECT_EQ(song.size(), fs::file_size(TunePath(1)));
    fs::remove_all(dir);
}

}  // namespace
