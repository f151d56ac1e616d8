#include "platform/tune_synth.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <thread>

struct TuneSynth::State {
    // Guards everything below once the reader has started; the audio
    // callback holds it while it renders.
    std::mutex lock;
    fluid_settings_t* settings = nullptr;
    // The soundfonts, first read first. They live in `engine` and move with
    // it from engine to engine.
    std::vector<fluid_sfont_t*> fonts;
    fluid_synth_t* engine = nullptr;  // null until the soundfonts are read
    bool engineUsed = false;          // a tune has played on it
    fluid_player_t* player = nullptr;
    bool rendering = false;
    bool wanted = false;  // played before the soundfonts were read
    std::vector<char> song;
    // Only for a device with other than two 16-bit channels.
    SDL_AudioStream* convert = nullptr;
    std::vector<int16_t> scratch;
    int frameBytes = 4;  // of the device
    std::thread reader;
};

namespace {

using State = TuneSynth::State;

// SDL_mixer's own MIDI player sets this gain at full music volume: the same
// keeps every tune as loud as it was.
constexpr float kGain = 1.2f;

void StopLocked(State& s) {
    s.wanted = false;
    s.rendering = false;
    if (s.player) {
        fluid_player_stop(s.player);
        delete_fluid_player(s.player);
        s.player = nullptr;
    }
}

void StartLocked(State& s) {
    s.wanted = false;
    s.player = new_fluid_player(s.engine);
    if (!s.player) return;
    s.engineUsed = true;
    if (fluid_player_add_mem(s.player, s.song.data(), s.song.size()) != FLUID_OK) return;
    fluid_player_set_loop(s.player, 1);
    if (fluid_player_play(s.player) != FLUID_OK) return;
    if (s.convert) SDL_AudioStreamClear(s.convert);
    s.rendering = true;
}

// An engine's reverb and chorus keep their modulation running from tune to
// tune, so a tune played on a used engine would not sound as it did alone:
// each tune gets a fresh engine (about a millisecond) with the same fonts.
fluid_synth_t* FreshEngine(State& s) {
    fluid_synth_t* engine = new_fluid_synth(s.settings);
    if (!engine) return nullptr;
    for (fluid_sfont_t* font : s.fonts) fluid_synth_add_sfont(engine, font);
    fluid_synth_set_gain(engine, kGain);
    return engine;
}

// Frees an engine but not the fonts, which are in the next one. Without
// them the engine looks for its channels' instruments anew and warns of
// each one missing: nothing the player needs to read.
void RetireEngine(fluid_synth_t* engine, const std::vector<fluid_sfont_t*>& fonts) {
    const fluid_log_function_t warn = fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    for (fluid_sfont_t* font : fonts) fluid_synth_remove_sfont(engine, font);
    fluid_set_log_function(FLUID_WARN, warn, nullptr);
    delete_fluid_synth(engine);
}

void SDLCALL RenderTune(void* data, Uint8* stream, int len) {
    State& s = *static_cast<State*>(data);
    std::lock_guard<std::mutex> hold(s.lock);
    if (!s.rendering) return;  // SDL_mixer has filled the buffer with silence
    // As SDL_mixer's own player does: the tune ends with its last event,
    // and then nothing more is rendered.
    if (fluid_player_get_status(s.player) != FLUID_PLAYER_PLAYING) {
        s.rendering = false;
        return;
    }
    if (!s.convert) {
        fluid_synth_write_s16(s.engine, len / 4, stream, 0, 2, stream, 1, 2);
        return;
    }
    const int frames = len / s.frameBytes;
    if (s.scratch.size() < static_cast<size_t>(frames) * 2) s.scratch.resize(static_cast<size_t>(frames) * 2);
    fluid_synth_write_s16(s.engine, frames, s.scratch.data(), 0, 2, s.scratch.data(), 1, 2);
    SDL_AudioStreamPut(s.convert, s.scratch.data(), frames * 4);
    SDL_AudioStreamGet(s.convert, stream, len);
}

int SDLCALL LoadFont(const char* path, void* engine) {
    return fluid_synth_sfload(static_cast<fluid_synth_t*>(engine), path, 1) != FLUID_FAILED;
}

void ReadFonts(State& s) {
    // The synthesiser reads the samples with OpenMP, whose idle workers then
    // spin for tenths of a second of CPU each. On this thread alone the read
    // is as quick and nothing spins; the setting holds for this thread only.
    using SetThreads = void (*)(int);
    if (auto setThreads = reinterpret_cast<SetThreads>(dlsym(RTLD_DEFAULT, "omp_set_num_threads"))) setThreads(1);
    fluid_synth_t* engine = new_fluid_synth(s.settings);
    const bool loaded = engine && Mix_EachSoundFont(LoadFont, engine) && fluid_synth_sfcount(engine) > 0;
    if (!loaded) {
        std::fprintf(stderr, "morvaine: the soundfont could not be read; music is silent\n");
        if (engine) delete_fluid_synth(engine);
        return;
    }
    std::vector<fluid_sfont_t*> fonts;
    for (int i = fluid_synth_sfcount(engine) - 1; i >= 0; --i) fonts.push_back(fluid_synth_get_sfont(engine, i));
    fluid_synth_set_gain(engine, kGain);
    std::lock_guard<std::mutex> hold(s.lock);
    s.fonts = std::move(fonts);
    s.engine = engine;
    if (s.wanted) StartLocked(s);
}

}  // namespace

TuneSynth::TuneSynth() = default;

TuneSynth::~TuneSynth() { Shut(); }

void TuneSynth::Start() {
    if (s_) return;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&freq, &format, &channels)) return;
    auto s = std::make_unique<State>();
    s->settings = new_fluid_settings();
    if (!s->settings) return;
    fluid_settings_setnum(s->settings, "synth.sample-rate", static_cast<double>(freq));
    s->frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8;
    if (format != AUDIO_S16SYS || channels != 2)
        s->convert = SDL_NewAudioStream(AUDIO_S16SYS, 2, freq, format, static_cast<Uint8>(channels), freq);
    State* raw = s.get();
    s->reader = std::thread([raw] { ReadFonts(*raw); });
    Mix_HookMusic(RenderTune, raw);
    s_ = std::move(s);
}

void TuneSynth::Shut() {
    if (!s_) return;
    Mix_HookMusic(nullptr, nullptr);  // returns once no callback runs
    if (s_->reader.joinable()) s_->reader.join();
    StopLocked(*s_);
    if (s_->engine) delete_fluid_synth(s_->engine);  // and the fonts with it
    if (s_->convert) SDL_FreeAudioStream(s_->convert);
    delete_fluid_settings(s_->settings);
    s_.reset();
}

void TuneSynth::Play(const std::vector<char>& song) {
    if (!s_) return;
    State& s = *s_;
    fluid_synth_t* old = nullptr;
    {
        std::lock_guard<std::mutex> hold(s.lock);
        StopLocked(s);
        s.song = song;
        s.wanted = true;
        if (!s.engine) return;  // the reader starts it
        if (!s.engineUsed) {
            StartLocked(s);
            return;
        }
        fluid_synth_t* fresh = FreshEngine(s);
        if (!fresh) return;
        old = s.engine;
        s.engine = fresh;
        s.engineUsed = false;
    }
    // Out of the lock, so the sound effects are mixed meanwhile; before the
    // start, so the new tune's own warnings are not muted with the old's.
    RetireEngine(old, s.fonts);
    std::lock_guard<std::mutex> hold(s.lock);
    if (s.wanted) StartLocked(s);
}

void TuneSynth::Stop() {
    if (!s_) return;
    std::lock_guard<std::mutex> hold(s_->lock);
    StopLocked(*s_);
}

bool TuneSynth::Ready() {
    if (!s_) return false;
    std::lock_guard<std::mutex> hold(s_->lock);
    return s_->engine != nullptr;
}

bool ReadSong(const std::string& path, std::vector<char>& song) {
    song.clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) song.insert(song.end(), buffer, buffer + n);
    const bool failed = std::ferror(f) != 0;  // a folder opens, but does not read
    std::fclose(f);
    if (failed) song.clear();
    return !song.empty();
}
