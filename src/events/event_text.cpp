/*
 * Draws an event's text lines beside the map, 12 pixels apart, on a freshly composed game screen.
 * ShowEventText only draws and returns the line count, so that a caller can place its own rows
 * under the text and then flip. ShowTouchText and the note in WaitForEnterOnText do that flip
 * themselves.
 */
#include "events/event_text.h"

#include "data/level.h"
#include "game/view.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/widgets.h"

namespace {
constexpr int kTextX = 465;
constexpr int kTextY = 120;
constexpr int kLineStep = 12;
}  // namespace

int EventTextLineCount(int text)
{
    if (text < 0 || text >= kTextCount) return 0;
    int count = 0;
    for (int line = 0; line < kTextLines; ++line)
        if (!LevelTextLine(text, line).empty()) count = line + 1;
    return count;
}

int ShowEventText(int text)
{
    ComposeGameScreen({.emptyScroll = true});
    if (text == -1) {
        DrawSmallText(kTextX, kTextY, "MISSING TEXT MESSAGE!", kBlack);
        return 1;
    }
    if (text < 0 || text >= kTextCount) return 0;  // 50 and stray numbers: no text
    for (int line = 0; line < kTextLines; ++line)
        DrawSmallText(kTextX, kTextY + kLineStep * line, LevelTextLine(text, line), kBlack);
    return EventTextLineCount(text);
}

void ShowTouchText(int x, int y, int dx, int dy, int which)
{
    const Event* ev = EventAt(x, y);
    if (!ev) return;
    display.skipRedraw = true;
    ShowEventText(which == 1 ? ev->activeText : ev->elseText);
    Flip();
    HoldMove(dx, dy);
}

int ShowEventTextForEnter(int text)
{
    const int lines = ShowEventText(text);
    // One blank line under the text; a full text of twelve lines still
    // leaves it inside the scroll.
    DrawSmallText(kTextX, kTextY + kLineStep * (lines + 1), "Press <Enter> to continue", kBlack);
    return lines;
}

void WaitForEnterOnText(int text)
{
    bool noted = false;
    while (!KeyDown(kVkReturn)) {
        PollInput();
        // Once noted is set, the note is not drawn again however long the keys are held.
        if (noted || !KeyDown(kVkControl) || !KeyDown('F')) continue;
        // The screen is composed afresh, and the note takes the two rows right below the prompt:
        // after a text of 5 lines the prompt is at y 192 and the note at 204 and 216.
        const int lines = ShowEventTextForEnter(text);
        DrawSmallText(kTextX, kTextY + kLineStep * (lines + 2), "Press Enter first: the", kBlack);
        DrawSmallText(kTextX, kTextY + kLineStep * (lines + 3), "game saves from the map.", kBlack);
        Flip();
        noted = true;
    }
    WaitForEnter();
}

void PlayEventSound() { PlaySoundEffect("sound/Text.WAV"); }
