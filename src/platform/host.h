#pragma once
// The one place the game meets the operating system. Everything above it is
// the same code in play, in tests and in replays.
#include <cstdint>
#include <string>

#include "platform/surface.h"

// Thrown from polling when the program must end at once (window closed, end
// of a replay). Only main and tests catch it; files are written atomically,
// so unwinding from any depth leaves nothing half written.
struct HostQuit {};

struct Host {
    virtual ~Host() = default;
    // Show the front surface.
    virtual void Present(const Surface& front) = 0;
    // Refresh the key table, mouse buttons and cursor. May throw HostQuit.
    virtual void Poll() = 0;
    // Down now, or went down since the poll before (short taps still count).
    virtual bool KeyDown(int vk) const = 0;
    virtual int MouseX() const = 0;
    virtual int MouseY() const = 0;
    virtual uint32_t Ticks() = 0;
    virtual void Sleep(uint32_t ms) = 0;
    // Seconds since midnight and the date, for seeding and clocks.
    virtual uint32_t TimeOfDaySeed() = 0;

    // A new effect cuts off the one still playing. Path is already resolved.
    virtual void PlayWave(const std::string& path, const std::string& name) = 0;
    // One tune at a time, like a sequencer device.
    virtual bool TuneOpen(const std::string& path, const std::string& name) = 0;
    virtual bool TunePlay() = 0;
    virtual bool TuneStop() = 0;
    virtual bool TuneClose() = 0;
    // A failure the player should see even outside our screens.
    virtual void SystemMessage(const std::string& caption, const std::string& text) = 0;

    // The mouse pointer: hidden at start-up, shown by the main menu.
    virtual void ShowPointer(bool /*shown*/) {}

    // Tracing hooks: every string drawn.
    virtual void TraceText(int /*x*/, int /*y*/, const std::string& /*text*/) {}
};

// The host in use; tests install their own.
Host& CurrentHost();
void SetHost(Host* host);
bool HasHost();
