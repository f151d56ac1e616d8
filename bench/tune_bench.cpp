// A level change's tune in the window: the old tune stopped and the new one
// started, as SDL_mixer's own MIDI music did it (a synthesiser and a read of
// the soundfont for every tune) and as the window does it now (one read for
// the program, a fresh engine with the fonts already read). The dummy sound
// driver mixes as a real one would.
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "bench_support.h"
#include "platform/tune_synth.h"

namespace {

std::string TunePath(int n) {
    return std::string(MORVAINE_WORLD_DIR) + "/Music/Ostrel-tune" + std::to_string(n) + ".MID";
}

bool OpenSound(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0) return true;
    state.SkipWithError(SDL_GetError());
    return false;
}

void CloseSound() {
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BM_TuneChangeMixerMusic(benchmark::State& state) {
    if (!OpenSound(state)) return;
    Mix_Music* music = nullptr;
    int next = 1;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            if (music) {
                Mix_HaltMusic();
                Mix_FreeMusic(music);
            }
            music = Mix_LoadMUS(TunePath(next).c_str());
            if (music) Mix_PlayMusic(music, 1);
            next = 3 - next;
        }
    }
    if (music) Mix_FreeMusic(music);
    CloseSound();
}
BENCHMARK(BM_TuneChangeMixerMusic)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Apply(BestOfFive);

void BM_TuneChangeOneSoundfont(benchmark::State& state) {
    if (!OpenSound(state)) return;
    {
        TuneSynth synth;
        synth.Start();
        for (int waited = 0; !synth.Ready() && waited < 10000; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!synth.Ready()) state.SkipWithError("the soundfont was not read");
        std::vector<char> song;
        int next = 1;
        CallMeter meter(state);
        for (auto _ : state) {
            synth.Stop();
            ReadSong(TunePath(next), song);
            synth.Play(song);
            next = 3 - next;
        }
    }
    CloseSound();
}
BENCHMARK(BM_TuneChangeOneSoundfont)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Apply(BestOfFive);

}  // namespace

BENCHMARK_MAIN();
