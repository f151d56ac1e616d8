/*
 * Draws menu rows and message lines on the scroll beside the map and waits for the answering keys.
 * Drawing and presenting are separate steps: DrawLines, MenuLine and TextLineAt leave the Flip to
 * their caller.
 */
#include "events/event_menu.h"

#include "events/event_text.h"

#include "game/view.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/widgets.h"

void MenuLine(int row, const std::string& text) { TextLineAt(MenuRowY(row), text); }

void TextLineAt(int y, const std::string& text) { DrawSmallText(kMenuX, y, text, kBlack); }

void DrawLines(std::initializer_list<ScreenLine> lines) {
    ComposeGameScreen({.emptyScroll = true});  // the empty scroll behind the lines
    for (const ScreenLine& l : lines) TextLineAt(l.y, l.text);
}

void ShowLinesWaitEnter(std::initializer_list<ScreenLine> lines) {
    DrawLines(lines);
    Flip();
    WaitForEnter();
}

void ShowLinesWaitLeave(std::initializer_list<ScreenLine> lines) {
    DrawLines(lines);
    Flip();
    WaitForLeave();
}

void DrawPrompt(int activeText, const std::string& first) {
    // The returned line count places the menu: after 3 text lines the choice is row 4, at y 180.
    const int n = ShowEventText(activeText);
    MenuLine(n + 1, first);
    MenuLine(n + 2, "(L)eave");
    Flip();
}

bool PromptChoice(int key) {
    for (;;) {
        PollInput();
        // Tested before the leave keys, so a choice that is itself one of them still returns true.
        if (KeyPressed(key)) return true;
        if (LeaveKeyPressed()) return false;
    }
}

bool LeaveKeyPressed() { return KeyPressed('L') || KeyPressed(kVkReturn) || KeyPressed(kVkEscape); }

void PollUntilLeave() {
    for (;;) {
        PollInput();
        if (LeaveKeyPressed()) return;
    }
}

void WaitForEnterSilently() {
    do PollInput();
    while (!KeyDown(kVkReturn));
    // Waits for the release too, so the same press can't also answer the next screen.
    do PollInput();
    while (KeyDown(kVkReturn));
}
