/*
 * Keeps two surfaces and decides by version stamps when the host must show the front one. Flip
 * swaps the pair and presents at once, while drawing straight onto the front is picked up by
 * PresentIfChanged, which PollInput calls before it reads input.
 */
#include "platform/display.h"

#include <cstring>
#include <utility>

#include "platform/host.h"

DisplayState display;

void SetUpDisplay() {
    display = DisplayState{};
    CreateSurface(display.front, kScreenW, kScreenH);
    CreateSurface(display.back, kScreenW, kScreenH);
}

void ShutDownDisplay() {
    ReleaseSurface(display.front);
    ReleaseSurface(display.back);
}

void Flip() {
    // The back buffer now holds the previously shown frame, not a copy of the new one.
    std::swap(display.front, display.back);
    // Read before the new stamp overwrites it.
    display.flippedFrom = display.front.version;
    display.front.version = NextSurfaceStamp();
    display.flippedTo = display.front.version;
    if (HasHost()) {
        CurrentHost().Present(display.front);
        display.presentedVersion = display.front.version;
    }
}

void CopyShownToBack() {
    const Surface& f = display.front;
    Surface& b = display.back;
    // The raw copy below needs equal sizes; otherwise BlitAll does the work.
    if (b.w != f.w || b.h != f.h || b.pixels.size() != f.pixels.size()) {
        BlitAll(b, 0, 0, f, false);
        return;
    }
    std::memcpy(b.pixels.data(), f.pixels.data(), f.pixels.size() * sizeof(uint16_t));
    b.version = NextSurfaceStamp();
}

void PresentIfChanged() {
    if (display.front.version == display.presentedVersion || !HasHost()) return;
    CurrentHost().Present(display.front);
    display.presentedVersion = display.front.version;
}

void PollInput() {
    // Comes before the poll, which may wait or throw HostQuit.
    PresentIfChanged();
    if (!HasHost()) return;
    Host& host = CurrentHost();
    host.Poll();
    display.cursorX = host.MouseX();
    display.cursorY = host.MouseY();
}

bool KeyDown(int vk) {
    if (vk <= 0 || vk >= 256 || !HasHost()) return false;
    return CurrentHost().KeyDown(vk);
}
