// The menus and message screens the event handlers draw beside the map
// view: rows under an event text, lines at fixed places, the leave keys.
#pragma once
#include <initializer_list>
#include <string>

constexpr int kMenuX = 465;
constexpr int kMenuTop = 120;
constexpr int kMenuRowStep = 15;

// Row r of a menu under an event text is at y = 120 + 15r.
constexpr int MenuRowY(int row) { return kMenuTop + kMenuRowStep * row; }
void MenuLine(int row, const std::string& text);
void TextLineAt(int y, const std::string& text);

struct ScreenLine {
    int y;
    std::string text;
};
// The game screen redrawn (not presented) with the lines at x 465.
void DrawLines(std::initializer_list<ScreenLine> lines);
// The same, presented, then Enter (with its click) or a leave key.
void ShowLinesWaitEnter(std::initializer_list<ScreenLine> lines);
void ShowLinesWaitLeave(std::initializer_list<ScreenLine> lines);

// An event text with one choice and (L)eave under it, presented.
void DrawPrompt(int activeText, const std::string& first);
// Wait for the choice's key (true) or a leave key (false).
bool PromptChoice(int key);

// L, Enter or Escape was pressed (and let go). Polls nothing.
bool LeaveKeyPressed();
// Poll until L, Enter or Escape.
void PollUntilLeave();
// Enter pressed and let go, without the click.
void WaitForEnterSilently();
