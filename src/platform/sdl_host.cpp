#include "platform/sdl_host.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

#include "platform/display.h"
#include "platform/gpu_devices.h"
#include "platform/keys.h"

namespace {

int VirtualKeyOf(const SDL_Keysym& k) {
    const SDL_Keycode sym = k.sym;
    // Letters follow the user's layout; digits and the keypad go by position.
    if (sym >= SDLK_a && sym <= SDLK_z) return 'A' + (sym - SDLK_a);
    const SDL_Scancode sc = k.scancode;
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return '1' + (sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return '0';
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return kVkNumpad0 + 1 + (sc - SDL_SCANCODE_KP_1);
    if (sc == SDL_SCANCODE_KP_0) return kVkNumpad0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return kVkF1 + (sc - SDL_SCANCODE_F1);
    switch (sym) {
        case SDLK_RETURN: case SDLK_KP_ENTER: return kVkReturn;
        case SDLK_ESCAPE: return kVkEscape;
        case SDLK_BACKSPACE: return kVkBack;
        case SDLK_TAB: return kVkTab;
        case SDLK_SPACE: return kVkSpace;
        case SDLK_DELETE: return kVkDelete;
        case SDLK_HOME: return kVkHome;
        case SDLK_PAGEUP: return kVkPrior;
        case SDLK_PAGEDOWN: return kVkNext;
        case SDLK_END: return kVkEnd;
        case SDLK_LEFT: return kVkLeft;
        case SDLK_RIGHT: return kVkRight;
        case SDLK_UP: return kVkUp;
        case SDLK_DOWN: return kVkDown;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return kVkShift;
        case SDLK_LCTRL: case SDLK_RCTRL: return kVkControl;
        case SDLK_LALT: case SDLK_RALT: return kVkMenu;
        case SDLK_SEMICOLON: return kVkOemSemicolon;
        case SDLK_EQUALS: return kVkOemPlus;
        case SDLK_COMMA: return kVkOemComma;
        case SDLK_MINUS: return kVkOemMinus;
        case SDLK_PERIOD: return kVkOemPeriod;
        case SDLK_SLASH: return kVkOemSlash;
        case SDLK_QUOTE: return kVkOemQuote;
        default: return 0;
    }
}

bool FileExists(const char* path) {
    struct stat st{};
    return stat(path, &st) == 0;
}

bool DesktopSize(int display, int& w, int& h) {
    SDL_Rect r{};
    if (SDL_GetDisplayBounds(display, &r) != 0 || r.w <= 0 || r.h <= 0) return false;
    w = r.w;
    h = r.h;
    return true;
}

// The largest whole multiple of the screen that fits the display's usable
// area (less panels and docks), at least one: twice over would leave the
// side panel off a small screen.
int WindowScale(int display) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &r) != 0 || r.w <= 0 || r.h <= 0) return 2;
    return std::max(1, std::min(r.w / kScreenW, r.h / kScreenH));
}

// True when the accelerated renderer SDL picked is OpenGL drawn on the
// processor (Mesa's llvmpipe and friends, as under Xvfb or on a machine
// without a GPU driver).
bool OnlySoftwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || SDL_strncmp(info.name, "opengl", 6) != 0)
        return false;
    // The renderer's context is current once it is made.
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (SDL_strstr(name, soft)) return true;
    return false;
}

// True when GL could only be drawn on the processor here, known without
// making a GL context: no graphics processor can be reached, or Mesa is
// told to draw in software. Finding it out from a GL renderer instead
// loads Mesa's rasteriser (libLLVM and the DRI driver, some 50 MB), which
// stays mapped after the renderer is gone.
bool GlOnlyOnProcessor() {
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"))
        for (const char* yes : {"1", "true", "y", "yes"})
            if (SDL_strcasecmp(soft, yes) == 0) return true;
    return !MayHaveGpu("/dev");
}

// SDL's software renderer drawing straight into the window: without a GPU
// it costs half of a GL rasteriser on the processor, and SDL would
// otherwise show its frames through a GL texture all the same. Null on a
// window system without a frame buffer of its own (then GL after all).
SDL_Renderer* SoftwareIntoWindow(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return renderer;
}

}  // namespace

bool SdlHost::Open(bool windowed, std::string& error) {
    // Without a display server (or a console screen SDL can take) SDL would probe
    // every driver, print its own complaints and end up in an invisible window:
    // say it in one line first.
    auto unset = [](const char* var) { const char* v = std::getenv(var); return !v || !*v; };
    if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY") && !FileExists("/dev/dri")) {
        error = "no display: set DISPLAY to an X server, or use --headless";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        error = std::string("cannot start the display: ") + SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
        error = "no display: set DISPLAY to an X server, or use --headless";
        SDL_Quit();
        return false;
    }
    fullscreen_ = !windowed;
    Uint32 flags = fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    // Without a window manager nobody makes the window full screen, yet SDL
    // takes it to be the desktop's size and letterboxes (and maps the
    // pointer) for that: so a full-screen window is made that size to begin.
    const int scale = WindowScale(0);
    int w = scale * kScreenW, h = scale * kScreenH;
    if (fullscreen_) DesktopSize(0, w, h);
    window_ = SDL_CreateWindow("Morvaine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    // The player's renderer is kept; SDL's software one still goes straight
    // into the window where GL could only be software.
    const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const bool anyRenderer = !chosen || !*chosen;
    const bool glOnProcessor = GlOnlyOnProcessor();
    if (glOnProcessor && (anyRenderer || SDL_strcasecmp(chosen, "software") == 0))
        renderer_ = SoftwareIntoWindow(window_);
    if (!renderer_) {
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        // With a GPU node GL may still be drawn on the processor (no driver
        // for it, or a server without direct rendering): only GL can tell.
        if (renderer_ && anyRenderer && !glOnProcessor && OnlySoftwareRasteriser(renderer_)) {
            SDL_DestroyRenderer(renderer_);
            renderer_ = SoftwareIntoWindow(window_);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
        }
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        Close();
        return false;
    }
    // Scaled to fit, letterboxed: a full screen that is not a whole multiple
    // of the picture is still filled as far as it goes.
    SDL_RenderSetLogicalSize(renderer_, kScreenW, kScreenH);
    SDL_DisplayMode mode{};
    int rate = 60;
    if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_), &mode) == 0 && mode.refresh_rate >= 30)
        rate = mode.refresh_rate;
    frameTicks_ = SDL_GetPerformanceFrequency() / static_cast<uint64_t>(rate);
    nextPresent_ = 0;
    const Uint32 windowFormat = SDL_GetWindowPixelFormat(window_);
    textureFormat_ = SDL_BYTESPERPIXEL(windowFormat) == 4 && !SDL_ISPIXELFORMAT_INDEXED(windowFormat)
                         ? windowFormat : static_cast<Uint32>(SDL_PIXELFORMAT_RGB565);
    texture_ = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
    if (!texture_ && textureFormat_ != SDL_PIXELFORMAT_RGB565) {
        textureFormat_ = SDL_PIXELFORMAT_RGB565;
        texture_ = SDL_CreateTexture(renderer_, textureFormat_, SDL_TEXTUREACCESS_STREAMING, kScreenW, kScreenH);
    }
    SDL_ShowCursor(SDL_DISABLE);
    // For the pacing test and the performance notes: the wall-clock time
    // of every present, in milliseconds, one a line.
    if (const char* log = std::getenv("MORVAINE_PRESENT_LOG"); log && *log) presentLog_ = std::fopen(log, "w");

    // Sound is welcome but never required: without a device the game runs silent.
    // 2048 frames (46 ms) halve the mixer's wake-ups at rest against 1024.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 2048) == 0) {
        audioOpen_ = true;
        Mix_AllocateChannels(1);
        const char* fonts = Mix_GetSoundFonts();
        musicSilent_ = !(FileExists("/usr/share/sounds/sf3/default-GM.sf3") ||
                         FileExists("/usr/share/sounds/sf2/default-GM.sf2") || (fonts && *fonts));
        if (musicSilent_) std::fprintf(stderr, "morvaine: no General MIDI soundfont found; music is silent\n");
        else tunes_.Start();  // the soundfont is read while the first screens are drawn
    } else {
        std::fprintf(stderr, "morvaine: no audio device (%s); the game runs silent\n", SDL_GetError());
    }
    return true;
}

void SdlHost::Close() {
    // The window goes first, so the player sees the game end at once.
    if (presentLog_) { std::fclose(presentLog_); presentLog_ = nullptr; }
    if (texture_) { SDL_DestroyTexture(texture_); texture_ = nullptr; }
    if (renderer_) { SDL_DestroyRenderer(renderer_); renderer_ = nullptr; }
    if (!window_) return;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    tunes_.Shut();
    song_.clear();
    tuneOpen_ = false;
    if (audioOpen_) Mix_HaltChannel(-1);
    for (const auto& held : effects_.held) Mix_FreeChunk(held.sound);
    effects_ = {};
    // Closing the sound device waits for the mixer thread to finish a whole
    // buffer, a tenth of a second here and seconds with some sound servers:
    // a silenced device is left to the end of the process instead.
    if (audioOpen_) {
        SDL_PauseAudio(1);
        audioOpen_ = false;
        return;
    }
    SDL_Quit();
}

void SdlHost::Redraw() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
}

void SdlHost::Present(const Surface& front) {
    if (!texture_) return;
    // Nothing else paces a window without vsync: an animation that flips
    // straight on would present far faster than the display can show. Each
    // present is due one refresh after the one before was due, so the time
    // spent drawing counts towards the frame instead of adding to it. A
    // frame more than a refresh late (after a screen at rest) starts the
    // schedule again from now rather than hurrying the next ones.
    uint64_t now = SDL_GetPerformanceCounter();
    if (now < nextPresent_) {
        // Rounded up: a frame shown a little late keeps the rate, the next
        // one is still due on time.
        const uint64_t freq = SDL_GetPerformanceFrequency();
        SDL_Delay(static_cast<uint32_t>(((nextPresent_ - now) * 1000 + freq - 1) / freq));
        now = SDL_GetPerformanceCounter();
    }
    nextPresent_ = now < nextPresent_ + frameTicks_ ? nextPresent_ + frameTicks_ : now + frameTicks_;
    if (textureFormat_ == SDL_PIXELFORMAT_RGB565) {
        SDL_UpdateTexture(texture_, nullptr, front.pixels.data(), front.w * 2);
    } else {
        // Converted straight into the texture: the software renderer's is
        // plain memory, so no frame is kept twice.
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) == 0) {
            SDL_ConvertPixels(front.w, front.h, SDL_PIXELFORMAT_RGB565, front.pixels.data(), front.w * 2,
                              textureFormat_, pixels, pitch);
            SDL_UnlockTexture(texture_);
        }
    }
    Redraw();
    presentedSincePoll_ = true;
    if (presentLog_) {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::system_clock::now().time_since_epoch());
        std::fprintf(presentLog_, "%lld\n", static_cast<long long>(ms.count()));
    }
}

void SdlHost::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    const int index = std::max(0, SDL_GetWindowDisplayIndex(window_));
    if (fullscreen_) {
        // The desktop's size first, for when no window manager obliges.
        int w = 0, h = 0;
        if (DesktopSize(index, w, h)) {
            SDL_SetWindowSize(window_, w, h);
            SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(index), SDL_WINDOWPOS_CENTERED_DISPLAY(index));
        }
    }
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_) {
        const int scale = WindowScale(index);
        SDL_SetWindowSize(window_, scale * kScreenW, scale * kScreenH);
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(index), SDL_WINDOWPOS_CENTERED_DISPLAY(index));
    }
    Redraw();
}

void SdlHost::Handle(const void* raw) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Redraw();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            int vk = VirtualKeyOf(e.key.keysym);
            bool isDown = e.type == SDL_KEYDOWN;
            if (isDown && vk == kVkReturn && (e.key.keysym.mod & KMOD_ALT)) {
                if (!e.key.repeat) ToggleFullscreen();
                break;
            }
            if (vk > 0) {
                down_[static_cast<size_t>(vk)] = isDown;
                if (isDown) wentDown_[static_cast<size_t>(vk)] = true;
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            int vk = e.button.button == SDL_BUTTON_LEFT ? kVkLButton : e.button.button == SDL_BUTTON_RIGHT ? kVkRButton : 0;
            if (vk) {
                down_[static_cast<size_t>(vk)] = e.type == SDL_MOUSEBUTTONDOWN;
                if (e.type == SDL_MOUSEBUTTONDOWN) wentDown_[static_cast<size_t>(vk)] = true;
            }
            break;
        }
        default: break;
    }
}

bool SdlHost::Pump(int timeoutMs) {
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, timeoutMs)) {
        Handle(&e);
        while (SDL_PollEvent(&e)) Handle(&e);
    }
    return !quit_;
}

void SdlHost::Poll() {
    // Wait a little for input when nothing moves on the screen, so a screen at
    // rest costs almost nothing; animating screens poll straight through.
    // Any event ends the wait at once and nothing in the game is timed by
    // polls (pauses sleep in Delay), so the timeout only bounds idle wake-ups.
    const int timeout = presentedSincePoll_ ? 0 : 100;
    presentedSincePoll_ = false;
    if (!Pump(timeout)) throw HostQuit{};
    // Keys that went down since the last poll, also during pauses, count as
    // down for this pass even when already released.
    latched_ = wentDown_;
    wentDown_.fill(false);
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    float lx = 0, ly = 0;
    SDL_RenderWindowToLogical(renderer_, wx, wy, &lx, &ly);
    mouseX_ = std::clamp(static_cast<int>(lx), 0, kScreenW - 1);
    mouseY_ = std::clamp(static_cast<int>(ly), 0, kScreenH - 1);
}

bool SdlHost::KeyDown(int vk) const {
    if (vk <= 0 || vk >= 256) return false;
    return down_[static_cast<size_t>(vk)] || latched_[static_cast<size_t>(vk)];
}

uint32_t SdlHost::Ticks() { return SDL_GetTicks(); }

void SdlHost::Sleep(uint32_t ms) {
    // Keep the window answering during long pauses.
    const uint32_t end = SDL_GetTicks() + ms;
    for (;;) {
        uint32_t now = SDL_GetTicks();
        if (static_cast<int32_t>(end - now) <= 0) break;
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(&e);
        if (quit_) throw HostQuit{};
        SDL_Delay(std::min<uint32_t>(end - now, 10));
    }
}

uint32_t SdlHost::TimeOfDaySeed() { return static_cast<uint32_t>(std::time(nullptr)); }

void SdlHost::PlayWave(const std::string& path, const std::string&) {
    if (!audioOpen_ || path.empty()) return;
    Mix_Chunk* chunk = FindEffect(effects_, path);
    if (!chunk) {
        chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) return;
        Mix_HaltChannel(0);  // before any effect is let go: it may be the one playing
        // About six seconds of sound: some twenty of the usual effects.
        constexpr size_t kEffectBudget = size_t{1} << 20;
        for (const auto& gone : HoldEffect(effects_, {path, chunk, chunk->alen}, kEffectBudget))
            Mix_FreeChunk(gone.sound);
    }
    Mix_HaltChannel(0);
    Mix_PlayChannel(0, chunk, 0);
}

bool SdlHost::TuneOpen(const std::string& path, const std::string&) {
    if (tuneOpen_) return false;
    if (audioOpen_ && !musicSilent_ && !ReadSong(path, song_)) return false;
    tuneOpen_ = true;
    return true;
}

bool SdlHost::TunePlay() {
    if (!tuneOpen_) return false;
    if (!song_.empty()) tunes_.Play(song_);
    return true;
}

bool SdlHost::TuneStop() {
    if (!tuneOpen_) return false;
    tunes_.Stop();
    return true;
}

bool SdlHost::TuneClose() {
    if (!tuneOpen_) return false;
    song_.clear();
    tuneOpen_ = false;
    return true;
}

void SdlHost::SystemMessage(const std::string& caption, const std::string& text) {
    std::fprintf(stderr, "morvaine: %s: %s\n", caption.c_str(), text.c_str());
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, caption.c_str(), text.c_str(), window_);
}

void SdlHost::ShowPointer(bool shown) { SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE); }
