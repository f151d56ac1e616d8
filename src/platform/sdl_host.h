#pragma once
// The real window: SDL2 video, input and SDL2_mixer sound.
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/effect_cache.h"
#include "platform/host.h"
#include "platform/tune_synth.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct Mix_Chunk;

struct SdlHost : Host {
    // False with a message when there is no display or no window.
    bool Open(bool windowed, std::string& error);
    void Close();
    ~SdlHost() override { Close(); }

    void Present(const Surface& front) override;
    void Poll() override;
    bool KeyDown(int vk) const override;
    int MouseX() const override { return mouseX_; }
    int MouseY() const override { return mouseY_; }
    uint32_t Ticks() override;
    void Sleep(uint32_t ms) override;
    uint32_t TimeOfDaySeed() override;
    void PlayWave(const std::string& path, const std::string& name) override;
    bool TuneOpen(const std::string& path, const std::string& name) override;
    bool TunePlay() override;
    bool TuneStop() override;
    bool TuneClose() override;
    void SystemMessage(const std::string& caption, const std::string& text) override;
    void ShowPointer(bool shown) override;

  private:
    bool Pump(int timeoutMs);  // false when the program must end
    void Handle(const void* event);
    void ToggleFullscreen();
    void Redraw();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    // The texture in the window's own format when that is 32-bit, so the
    // scaled copy to the window is a plain stretch (a copy that also converts
    // takes SDL's slowest path, most of a core for an animation without a
    // GPU); each frame is converted into it on upload.
    uint32_t textureFormat_ = 0;
    bool fullscreen_ = true;
    bool quit_ = false;
    bool presentedSincePoll_ = false;
    uint64_t nextPresent_ = 0;  // performance-counter time the next present is due
    uint64_t frameTicks_ = 0;   // one refresh of the display in the same units
    std::array<bool, 256> down_{};
    std::array<bool, 256> latched_{};
    std::array<bool, 256> wentDown_{};
    int mouseX_ = 0, mouseY_ = 0;
    bool audioOpen_ = false;
    bool musicSilent_ = true;
    EffectCache<Mix_Chunk*> effects_;
    TuneSynth tunes_;
    std::vector<char> song_;  // the open tune's file
    bool tuneOpen_ = false;
    FILE* presentLog_ = nullptr;
};
