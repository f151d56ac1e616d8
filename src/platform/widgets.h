#pragma once
// Immediate-mode text, bars, buttons and input widgets shared by every screen.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

enum TextColour : int16_t {
    kTeal = 0,
    kRed = 1,
    kBlue = 2,
    kWhite = 3,
    kGreen = 4,
    kBlack = 5,
};

// Timing and input.
void Delay(uint32_t ms);
int KeyPressed(int key);
void WaitForEnter();
void WaitForLeave();
void HoldMove(int dx, int dy);
int TextItemClicked(int x, int y, int chars, int key1, int key2, int mouseButton, int sound);
// TextItemClicked for the left button, the form every screen uses: true
// when the item was clicked or key1 or key2 (0 for none) pressed; sound 0
// keeps it silent.
bool Clicked(int x, int y, int chars, int key1 = 0, int key2 = 0, int sound = 1);
int AreaClicked(int x, int y, int w, int h, int key, int sound, int mouseButton, int noWait);
int ReadTypedChar(int16_t& ch);

// Drawing onto the back buffer.
void TileBackground(int tile);
void DrawPanel(int x, int y, int innerCols, int innerRows);
void DrawRule(int x, int y, int n);
void DrawBigText(int x, int y, const std::string& text, int colour);
void DrawSmallText(int x, int y, const std::string& text, int colour);
void DrawStoneButton(int x, int y, int cells, const std::string& text);
void DrawLabelBar(int x, int y, int cells, const std::string& text);
// The same text functions onto any surface (the front surface for fields).
void DrawBigTextOn(Surface& s, int x, int y, const std::string& text, int colour);
void DrawSmallTextOn(Surface& s, int x, int y, const std::string& text, int colour);

// Entry and dialogue boxes; each runs its own modal loop.
// How a text field ended: Enter, Escape, or a click on its page's cancel button.
enum class EditEnd { Entered, Escaped, CancelClicked };
struct EditOptions {
    int minLen = 0;
    bool allowEscape = false;
    bool lowerCase = false;  // capitals are entered as small letters (answers the game lowers)
    // A click here cancels the field like Escape, so the page's own Quit
    // button still answers while the field is open (w 0: no such button).
    Rect cancelBox{};
    // Said in red at (hintX, hintY) when Enter meets too short a text, so the
    // player learns why the field stays open (empty: nothing said).
    std::string tooShortHint;
    int hintX = 0, hintY = 0;
};
EditEnd EditText(int x, int y, int maxLen, std::string& text, const EditOptions& options);
EditEnd EditText(int x, int y, int maxLen, std::string& text, int minLen, bool allowEscape, bool lowerCase = false);
// Escape leaves as if no digit had been typed (0 held within the range) and
// sets *escaped, so a caller can keep what it had.
int32_t EnterNumber(int x, int y, int cells, int maxDigits, int32_t min, int32_t max, bool* escaped = nullptr);
// The entry of a field that holds a value: it opens showing the value
// selected, so typing replaces it, Backspace edits it and Enter alone keeps it.
// firstDigit ('0'..'9') is a digit already typed before the field opened: the
// entry starts from it. Escape returns current and sets *escaped.
int32_t EditNumber(int x, int y, int cells, int maxDigits, int32_t min, int32_t max, int32_t current,
                   bool* escaped = nullptr, char firstDigit = 0);
bool AskYesNo(int x, int y, const std::string& question);
// The same box with a second line under the question; with escapeIsNo,
// Escape answers No (for questions whose Yes loses something).
bool AskYesNo(int x, int y, const std::string& question, const std::string& line2, bool escapeIsNo);
void ShowMessage(int x, int y, const std::string& line1, const std::string& line2);
// A message box as tall as its text: wrapped within the small scroll when it
// fits five lines, else within the big scroll. OK, Enter or Escape closes it.
void ShowLongMessage(const std::string& text);
// Text cut at spaces into lines of at most `width` (a longer word is split).
std::vector<std::string> WrapText(const std::string& text, size_t width);
// Every file path in the text cut to the file's name ("SaveGames/save0.sav"
// becomes "save0.sav").
std::string ShortenPaths(const std::string& text);
// v in decimal on the end of s, without a temporary string: a redraw that
// keeps its line buffers allocates nothing.
std::string& AppendInt(std::string& s, long v);

// The click sound of buttons and acknowledged keys.
void PlayClick();
