#pragma once
// The display: front surface, back buffer, the cursor position and the
// program-wide flags of the frame pump.
#include <cstdint>

#include "platform/surface.h"

constexpr int kScreenW = 640;
constexpr int kScreenH = 480;

struct DisplayState {
    Surface front;
    Surface back;
    int32_t cursorX = 0, cursorY = 0;  // last cursor position a loop stored
    bool quitProgram = false;          // the player left from the game loop
    bool skipRedraw = false;           // the next turn end skips its redraw
    uint32_t presentedVersion = 0xFFFFFFFFu;
    // The last flip: the stamp the back buffer had and the one it was given
    // as the front, so a drawing that knows a buffer's stamp can follow it.
    uint32_t flippedFrom = 0, flippedTo = 0;
};

extern DisplayState display;

// Create front and back at 640 x 480; drops everything held before.
void SetUpDisplay();
void ShutDownDisplay();

// Swap front and back and show the new front.
void Flip();
// Show the front surface now if something was drawn on it since it was shown.
void PresentIfChanged();
// Copy the screen on show into the back buffer, so that a box drawn there
// next lies over the page the player sees, not over an older frame.
void CopyShownToBack();

// The polling convention of every interactive loop: show what changed, read
// input, store the cursor position.
void PollInput();
bool KeyDown(int vk);
inline Surface& Back() { return display.back; }
inline Surface& Front() { return display.front; }
