/*
 * Draws text, bars and buttons from sprite pictures and runs the modal loops that read keys and
 * mouse. Input is polled: the click and key helpers wait for the release after a press, so one
 * press counts once (AreaClicked can be told not to wait). Dialogues draw on the back buffer,
 * flip, and poll until answered, while text and number fields draw straight onto the front surface
 * and need no flip. Text from DrawBigText, DrawSmallText and the fields also goes to the host
 * through Trace, when there is a host.
 */
#include "platform/widgets.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <vector>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/host.h"
#include "platform/keys.h"
#include "platform/sprites.h"

namespace {

// A font row covers the codes 32 to 122 in one colour, so a glyph's index is row * 91 + code - 32.
constexpr int kGlyphsPerRow = 91;
// '#' is code 35, and 35 - 32 = 3 in the first row, so black small text holding a '#' shows the
// cursor picture there.
constexpr int kTextCursorGlyph = 3;  // the place of '#'
constexpr int kFieldCellGlyph = 10;  // the place of '*'

void Trace(int x, int y, const std::string& text) {
    if (HasHost()) CurrentHost().TraceText(x, y, text);
}

// The small font has three rows; a colour other than red or blue falls to row 0, the one kBlack
// uses.
int SmallRow(int colour) {
    if (colour == kRed) return 1;
    if (colour == kBlue) return 2;
    return 0;
}

// Glyphs are the most drawn small pictures: each is classed once, so its
// copy skips the key around the letter.
PicShape bigGlyphShapes[6 * kGlyphsPerRow], smallGlyphShapes[3 * kGlyphsPerRow];

// An index below count goes through its slot in shapes; a later one takes the plain keyed copy,
// which keeps the lookup inside the array. A glyph the set does not have is skipped. The big
// font's last index is 5 * 91 + 90 = 545, in an array of 546.
void DrawGlyph(Surface& s, int x, int y, const SpriteSet& set, PicShape* shapes, int count, int glyph) {
    const Surface* g = set.Get(glyph);
    if (!g) return;
    if (glyph < count) CopyShaped(s, x, y, *g, shapes[glyph], g->w, g->h, true);
    else BlitAll(s, x, y, *g, true);
}

void DrawSmallGlyph(Surface& s, int x, int y, int glyph) {
    DrawGlyph(s, x, y, sprites.smallGlyphs, smallGlyphShapes, static_cast<int>(std::size(smallGlyphShapes)), glyph);
}

// Both edges count as inside: a box at x 70 with width 70 takes cursor positions 70 to 140.
bool InBox(int x, int y, int w, int h) {
    return display.cursorX >= x && display.cursorX <= x + w && display.cursorY >= y && display.cursorY <= y + h;
}

// Wait, polling, until none of the keys is down.
void WaitRelease(int k1, int k2 = 0, int k3 = 0) {
    while (KeyDown(k1) || KeyDown(k2) || KeyDown(k3)) PollInput();
}

// Lays a row of 20-pixel cells: a left piece, cells - 2 middle pieces and a right piece. Five
// cells at x 70 put pieces at 70, 90, 110, 130 and 150.
void DrawPieces(Surface& s, int x, int y, int cells, int left, int mid, int right, bool keyed) {
    if (cells == 1) {
        // One cell: the bar's own one-cell piece, closed on both sides.
        DrawPic(s, x, y, sprites.framePics, left == 5 ? 8 : 9, keyed);
        return;
    }
    DrawPic(s, x, y, sprites.framePics, left, keyed);
    for (int i = 1; i < cells - 1; ++i) DrawPic(s, x + 20 * i, y, sprites.framePics, mid, keyed);
    if (cells > 1) DrawPic(s, x + 20 * (cells - 1), y, sprites.framePics, right, keyed);
}

// Where the characters of a bar start: a one-cell bar holds two, so they
// stand nearer its left edge.
int BarTextX(int x, int cells) { return x + (cells == 1 ? 4 : 10); }

}  // namespace

void PlayClick() { PlaySoundEffect("sound/Click.WAV"); }

// Returns at once when there is no host. The time is measured again after each sleep, so a sleep
// that ends early is followed by another for the remainder.
void Delay(uint32_t ms) {
    if (!HasHost()) return;
    Host& host = CurrentHost();
    const uint32_t start = host.Ticks();
    for (;;) {
        // The unsigned difference stays right when the 32-bit tick count wraps between the two
        // readings.
        uint32_t passed = host.Ticks() - start;
        if (passed >= ms) break;
        host.Sleep(ms - passed);
    }
}

// Reports a press once, by blocking until the key is up again; a caller's loop stands still while
// the key is held.
int KeyPressed(int key) {
    if (!KeyDown(key)) return 0;
    PlaySoundEffect("sound/click.WAV");
    WaitRelease(key);
    return 1;
}

void WaitForEnter() {
    while (!KeyDown(kVkReturn)) PollInput();
    PlayClick();
    // Without this wait the same Enter would also answer whatever polls for it next.
    WaitRelease(kVkReturn);
}

void WaitForLeave() {
    while (!KeyDown(kVkReturn) && !KeyDown('L') && !KeyDown(kVkEscape)) PollInput();
    PlayClick();
    WaitRelease(kVkReturn, 'L', kVkEscape);
}

// Waits out the one arrow key that matches the step. Horizontal movement is tested first, so dx -1
// with dy 1 waits for Left only.
void HoldMove(int dx, int dy) {
    display.skipRedraw = true;
    int key = dx < 0 ? kVkLeft : dx > 0 ? kVkRight : dy < 0 ? kVkUp : dy > 0 ? kVkDown : 0;
    WaitRelease(key);
}

// The click box is chars * 10 wide, the step of the big font, and 15 high. The keys work wherever
// the cursor is. All three inputs are waited out, so the call returns only when none is still
// down.
int TextItemClicked(int x, int y, int chars, int key1, int key2, int mouseButton, int sound) {
    bool clicked = (InBox(x, y, chars * 10, 15) && KeyDown(mouseButton)) || KeyDown(key1) || KeyDown(key2);
    if (!clicked) return 0;
    if (sound == 1) PlayClick();
    WaitRelease(key1, key2, mouseButton);
    return 1;
}

bool Clicked(int x, int y, int chars, int key1, int key2, int sound) {
    return TextItemClicked(x, y, chars, key1, key2, kVkLButton, sound) != 0;
}

// Like TextItemClicked with a box in pixels and a single key. With noWait set it returns while the
// button or key is still down, so the caller's next poll can see the same press again.
int AreaClicked(int x, int y, int w, int h, int key, int sound, int mouseButton, int noWait) {
    bool clicked = (InBox(x, y, w, h) && KeyDown(mouseButton)) || KeyDown(key);
    if (!clicked) return 0;
    if (sound) PlayClick();
    if (!noWait) WaitRelease(key, mouseButton);
    return 1;
}

// Returns 1 and sets ch when a character key was pressed and let go, else returns 0 and leaves ch
// alone. It does not wait for a press, but it does block until a pressed key is released.
int ReadTypedChar(int16_t& ch) {
    // A Ctrl or Alt chord is a command, not a letter: its keys are waited
    // out so they do not type once the modifier is let go first.
    if (KeyDown(kVkControl) || KeyDown(kVkMenu)) {
        for (int k = '0'; k <= 'Z'; ++k) WaitRelease(k);
        for (int k : {kVkOemSemicolon, kVkOemMinus, kVkSpace, kVkOemPlus, kVkOemComma, kVkOemPeriod, kVkOemQuote,
                      kVkOemSlash})
            WaitRelease(k);
        return 0;
    }
    // Read once, before any key is waited for, so letting Shift go first does not change the
    // character.
    const bool shift = KeyDown(kVkShift);
    int result = 0;
    auto test = [&](int key, char c) {
        if (KeyPressed(key)) {
            ch = static_cast<unsigned char>(c);
            result = 1;
        }
    };
    if (!shift) {
        for (int k = 'A'; k <= 'Z'; ++k) test(k, static_cast<char>(k - 'A' + 'a'));
        for (int k = '0'; k <= '9'; ++k) test(k, static_cast<char>(k));
        test(kVkOemSemicolon, ';');
        test(kVkOemMinus, '-');
        test(kVkSpace, ' ');
        test(kVkOemPlus, '=');
        test(kVkOemComma, ',');
        test(kVkOemPeriod, '.');
        test(kVkOemQuote, '\'');
    } else {
        test('5', '%');
        for (int k = 'A'; k <= 'Z'; ++k) test(k, static_cast<char>(k));
        test(kVkOemQuote, '"');
        test(kVkOemSemicolon, ':');
        test('1', '!');
        // Slash gives a character only with Shift; the unshifted list has no entry for it.
        test(kVkOemSlash, '?');
        test('9', '(');
        test('0', ')');
        test(kVkOemPeriod, '>');
        test(kVkOemComma, '<');
    }
    return result;
}

// Covers 20 * 32 by 15 * 32 pixels, that is 640 by 480.
void TileBackground(int tile) {
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 20; ++c) DrawMapTile(Back(), c * 32, r * 32, tile, false);
}

// The border adds one 20-pixel cell on each side. An inner size of 26 by 18 gives 28 by 20 cells,
// or 560 by 400 pixels. The pieces are drawn without the colour key, so they cover what was behind
// them.
void DrawPanel(int x, int y, int innerCols, int innerRows) {
    Surface& b = Back();
    DrawPieces(b, x, y, innerCols + 2, 12, 13, 14, false);
    for (int r = 0; r < innerRows; ++r) DrawPieces(b, x, y + 20 * (r + 1), innerCols + 2, 15, 16, 17, false);
    DrawPieces(b, x, y + 20 * (innerRows + 1), innerCols + 2, 18, 19, 20, false);
}

void DrawRule(int x, int y, int n) {
    for (int i = 0; i < n; ++i) DrawPic(Back(), x + 20 * i, y, sprites.framePics, 10, true);
}

// Characters advance 10 pixels each. Codes outside 33 to 122 draw nothing but keep their place,
// which is how a space makes its gap. A blue 'A' is glyph 2 * 91 + 65 - 32 = 215. A colour outside
// 0 to 5 is drawn in black.
void DrawBigTextOn(Surface& s, int x, int y, const std::string& text, int colour) {
    int row = (colour >= 0 && colour <= 5) ? colour : kBlack;
    for (size_t i = 0; i < text.size(); ++i) {
        int code = static_cast<unsigned char>(text[i]);
        if (code > 32 && code <= 122)
            DrawGlyph(s, x + 10 * static_cast<int>(i), y, sprites.fontGlyphs, bigGlyphShapes,
                      static_cast<int>(std::size(bigGlyphShapes)), row * kGlyphsPerRow + code - 32);
    }
}

void DrawSmallTextOn(Surface& s, int x, int y, const std::string& text, int colour) {
    int row = SmallRow(colour);
    for (size_t i = 0; i < text.size(); ++i) {
        int code = static_cast<unsigned char>(text[i]);
        if (code > 32 && code <= 122)
            DrawSmallGlyph(s, x + 6 * static_cast<int>(i), y, row * kGlyphsPerRow + code - 32);
    }
}

void DrawBigText(int x, int y, const std::string& text, int colour) {
    // The whole string is traced here and not in the "On" functions, since the entry fields call
    // those piece by piece and trace their own text.
    Trace(x, y, text);
    DrawBigTextOn(Back(), x, y, text, colour);
}

void DrawSmallText(int x, int y, const std::string& text, int colour) {
    Trace(x, y, text);
    DrawSmallTextOn(Back(), x, y, text, colour);
}

void DrawStoneButton(int x, int y, int cells, const std::string& text) {
    DrawPieces(Back(), x, y, cells, 5, 6, 7, true);
    // Centres the text at 6 pixels a character: "OK" on 3 cells starts (60 - 12) / 2 = 24 pixels
    // in.
    DrawSmallText(x + (cells * 20 - static_cast<int>(text.size()) * 6) / 2, y + 6, text, kBlack);
}

void DrawLabelBar(int x, int y, int cells, const std::string& text) {
    DrawPieces(Back(), x, y, cells, 0, 1, 2, true);
    DrawSmallText(BarTextX(x, cells), y + 6, text, kBlack);
}

// Works on a copy in buf and writes text back only on leaving. Each pass handles the editing keys,
// then typed characters, then redraws if needed, and tests the ways out last. minLen must not
// exceed the clamped maxLen, or Enter can never close the field.
EditEnd EditText(int x, int y, int maxLen, std::string& text, const EditOptions& options) {
    maxLen = std::clamp(maxLen, 0, 61);
    std::vector<int16_t> buf;
    for (char c : text) {
        if (static_cast<int>(buf.size()) >= maxLen) break;
        buf.push_back(static_cast<unsigned char>(c));
    }
    // The full original, so that leaving by Escape or cancel also gives back a text longer than
    // maxLen.
    const std::string saved = text;
    int cursor = 0;
    // The cursor opens at the character under the mouse, held within the text. With x 200 and the
    // mouse at 228 that is (228 - 210) / 6 = 3.
    if (!buf.empty()) cursor = std::clamp((display.cursorX - (x + 10)) / 6, 0, static_cast<int>(buf.size()));

    Surface& f = Front();
    const int fx = x + 10, fy = y + 6;
    auto draw = [&]() {
        std::string shown;
        for (size_t i = 0; i < buf.size(); ++i) {
            // The front surface is not cleared between draws, so each cell is laid afresh before
            // its letter, or old letters would show through.
            DrawSmallGlyph(f, fx + 6 * static_cast<int>(i), fy, kFieldCellGlyph);
            char c = static_cast<char>(buf[i]);
            shown += c;
            DrawSmallTextOn(f, fx + 6 * static_cast<int>(i), fy, std::string(1, c), kBlack);
        }
        // Runs one cell past maxLen because the cursor can stand after the last character of a
        // full field.
        for (int i = static_cast<int>(buf.size()); i < maxLen + 1; ++i) DrawSmallGlyph(f, fx + 6 * i, fy, kFieldCellGlyph);
        DrawSmallGlyph(f, fx + 6 * cursor, fy, kTextCursorGlyph);
        Trace(fx, fy, shown);
    };
    const Rect& box = options.cancelBox;
    draw();
    for (;;) {
        PollInput();
        bool changed = false;
        int len = static_cast<int>(buf.size());
        // KeyPressed is tested first, so an arrow at the end of its travel still clicks and is
        // waited out, though nothing moves.
        if (KeyPressed(kVkLeft) && cursor > 0) { --cursor; changed = true; }
        if (KeyPressed(kVkRight) && cursor < len) { ++cursor; changed = true; }
        // Delete empties the whole field, not just one character.
        if (KeyPressed(kVkDelete)) { buf.clear(); cursor = 0; changed = true; }
        if (KeyPressed(kVkBack) && cursor > 0) {
            // Removes the character left of the cursor: in "abc" with the cursor at 2, the 'b'
            // goes and the cursor moves to 1.
            buf.erase(buf.begin() + cursor - 1);
            --cursor;
            changed = true;
        }
        if (KeyPressed(kVkHome)) { cursor = 0; changed = true; }
        // Asks buf for its size again, as len was taken before Delete or Backspace could shorten
        // it.
        if (KeyPressed(kVkEnd)) { cursor = static_cast<int>(buf.size()); changed = true; }
        int16_t ch = 0;
        if (ReadTypedChar(ch)) {
            if (options.lowerCase && ch >= 'A' && ch <= 'Z') ch = static_cast<int16_t>(ch - 'A' + 'a');
            // In a full field the character is dropped and nothing already typed is pushed out.
            if (static_cast<int>(buf.size()) < maxLen) {
                buf.insert(buf.begin() + cursor, ch);
                ++cursor;
            }
            changed = true;
        }
        if (changed) draw();
        // Enter clicks like every other key of the field, even while the text is too short.
        if (KeyPressed(kVkReturn)) {
            if (static_cast<int>(buf.size()) >= options.minLen) {
                text.clear();
                for (int16_t c : buf) text += static_cast<char>(c);
                return EditEnd::Entered;
            }
            if (!options.tooShortHint.empty()) {
                DrawSmallTextOn(f, options.hintX, options.hintY, options.tooShortHint, kRed);
                Trace(options.hintX, options.hintY, options.tooShortHint);
            }
        }
        if (options.allowEscape && KeyPressed(kVkEscape)) {
            text = saved;
            return EditEnd::Escaped;
        }
        // A width of 0 switches the cancel box off. The button is read directly, so the click
        // sound and the wait for release have to be done here.
        if (box.w > 0 && InBox(box.x, box.y, box.w, box.h) && KeyDown(kVkLButton)) {
            PlayClick();
            WaitRelease(kVkLButton);
            text = saved;
            return EditEnd::CancelClicked;
        }
    }
}

// The short form leaves the cancel box and the hint at their defaults, so neither is in use.
EditEnd EditText(int x, int y, int maxLen, std::string& text, int minLen, bool allowEscape, bool lowerCase) {
    EditOptions options;
    options.minLen = minLen;
    options.allowEscape = allowEscape;
    options.lowerCase = lowerCase;
    return EditText(x, y, maxLen, text, options);
}

namespace {

// The number entry. With a current value the field opens showing it,
// selected: a digit or the minus key replaces it, Backspace edits it and
// Enter keeps it. Without one the field opens empty.
int32_t NumberEntry(int x, int y, int cells, int maxDigits, int32_t min, int32_t max, const int32_t* current,
                    bool* escaped, char firstDigit = 0) {
    // Cleared before anything else, so the caller's flag is true only after Escape in this very
    // entry.
    if (escaped) *escaped = false;
    Surface& f = Front();
    maxDigits = std::clamp(maxDigits, 0, 5);
    const int fx = BarTextX(x, cells), fy = y + 6;
    std::string digits;
    bool sign = false;
    bool selected = false;
    if (current) {
        // Widened first, because the lowest int32_t has no positive counterpart in 32 bits.
        const int64_t v = *current;
        sign = v < 0;
        digits = std::to_string(v < 0 ? -v : v);
        selected = true;
    }
    if (firstDigit >= '0' && firstDigit <= '9' && maxDigits > 0) {
        digits.assign(1, firstDigit);
        sign = false;
        selected = false;
        WaitRelease(firstDigit);  // else a held key types it twice
    }
    auto used = [&]() { return static_cast<int>(digits.size()) + (sign ? 1 : 0); };
    // Every change draws the bar afresh: its own white is the field, so
    // nothing spills past a small bar and no trace of the selection stays.
    auto draw = [&]() {
        DrawPieces(f, x, y, cells, 0, 1, 2, true);
        const std::string shown = (sign ? "-" : "") + digits;
        if (selected && !shown.empty()) {
            const Surface* cell = sprites.smallGlyphs.Get(kFieldCellGlyph);
            const int h = cell ? cell->h : 8;
            // The band starts one pixel left of the text and is 6 * n + 1 wide: 19 pixels for
            // three characters.
            BlendRect(f, Rect{fx - 1, fy - 1, 6 * static_cast<int>(shown.size()) + 1, h + 1}, RGB(96, 144, 255), 55);
        }
        DrawSmallTextOn(f, fx, fy, shown, kBlack);
        if (!selected) DrawSmallGlyph(f, fx + 6 * used(), fy, kTextCursorGlyph);
    };
    // Typing over the selection starts the number afresh.
    auto dropSelection = [&](bool clear) {
        // Backspace passes clear as false and so keeps the digits: a selected 120 becomes 12,
        // where typing a 5 would leave just 5.
        if (!selected) return;
        selected = false;
        if (clear) {
            digits.clear();
            sign = false;
        }
    };
    draw();
    // Holds the last text traced, so the host hears of a change once and not on every poll. An
    // entry without a current value traces nothing until something is typed.
    std::string traced = current ? (sign ? "-" : "") + digits : "";
    if (current) Trace(fx, fy, traced);
    // Enter has to be up when the field opens, since a key still down ends the entry before
    // anything can be typed.
    while (!KeyDown(kVkReturn)) {
        PollInput();
        bool changed = false;
        if (KeyPressed(kVkOemMinus) && min < 0) {
            dropSelection(true);
            // The minus sign counts only at the start of an empty field; after a digit it changes
            // nothing.
            if (digits.empty() && !sign) sign = true;
            changed = true;
        }
        for (int k = '0'; k <= '9'; ++k) {
            // Digits are read with KeyDown and so type without the click that the other keys make.
            if (!KeyDown(k)) continue;
            dropSelection(true);
            if (static_cast<int>(digits.size()) < maxDigits) digits += static_cast<char>(k);
            changed = true;
            WaitRelease(k);
        }
        if (KeyPressed(kVkBack)) {
            dropSelection(false);
            // The sign goes only when no digit is left: "-4" becomes "-" and then empty.
            if (!digits.empty()) digits.pop_back(); else sign = false;
            changed = true;
        }
        if (KeyPressed(kVkDelete)) {
            selected = false;
            digits.clear();
            sign = false;
            changed = true;
        }
        if (changed) draw();
        std::string now = (sign ? "-" : "") + digits;
        if (now != traced) Trace(fx, fy, traced = now);
        // Escape leaves as if nothing had been typed, so no amount field
        // holds the player until a number is given.
        if (KeyPressed(kVkEscape)) {
            if (escaped) *escaped = true;
            // The current value goes back as it came, without being held to min and max.
            if (current) return *current;
            // Zero held to the range: with min 1 and max 9, Escape gives 1.
            return std::clamp<int32_t>(0, min, max);
        }
    }
    // Enter is waited out so it does not also answer the caller's next question.
    WaitRelease(kVkReturn);
    if (selected) return *current;  // nothing typed: the value stays as it was
    int64_t value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    if (sign) value = -value;
    // An empty field or a lone minus counts as 0 before the clamp. With max 500 a typed 999 comes
    // back as 500. min must not be greater than max.
    return static_cast<int32_t>(std::clamp<int64_t>(value, min, max));
}

}  // namespace

int32_t EnterNumber(int x, int y, int cells, int maxDigits, int32_t min, int32_t max, bool* escaped) {
    return NumberEntry(x, y, cells, maxDigits, min, max, nullptr, escaped);
}

int32_t EditNumber(int x, int y, int cells, int maxDigits, int32_t min, int32_t max, int32_t current, bool* escaped,
                   char firstDigit) {
    return NumberEntry(x, y, cells, maxDigits, min, max, &current, escaped, firstDigit);
}

bool AskYesNo(int x, int y, const std::string& question) { return AskYesNo(x, y, question, "", false); }

// Draws over whatever the back buffer holds and does not restore it, so the caller repaints
// afterwards. Without escapeIsNo the box stays until Yes or No is chosen.
bool AskYesNo(int x, int y, const std::string& question, const std::string& line2, bool escapeIsNo) {
    BlitAll(Back(), x, y, sprites.smallScroll, true);
    DrawSmallText(x + 50, y + 50, question, kBlack);
    if (!line2.empty()) DrawSmallText(x + 50, y + 70, line2, kBlack);
    DrawStoneButton(x + 40, y + 110, 3, "Yes");
    DrawStoneButton(x + 117, y + 110, 3, "No");
    Flip();
    for (;;) {
        PollInput();
        // 6 characters of 10 pixels match the button's 3 cells of 20.
        if (Clicked(x + 40, y + 110, 6, 'Y')) return true;
        if (Clicked(x + 117, y + 110, 6, 'N', escapeIsNo ? kVkEscape : 0)) return false;
    }
}

void ShowMessage(int x, int y, const std::string& line1, const std::string& line2) {
    BlitAll(Back(), x, y, sprites.smallScroll, true);
    DrawSmallText(x + 30, y + 40, line1, kBlack);
    DrawSmallText(x + 30, y + 60, line2, kBlack);
    DrawStoneButton(x + 80, y + 100, 3, "OK");
    Flip();
    for (;;) {
        PollInput();
        if (Clicked(x + 80, y + 100, 6, kVkReturn, kVkEscape)) return;
    }
}

// Fills each line with as many words as fit. Runs of spaces shrink to one between words, and
// leading spaces vanish. Only spaces part words, so a newline stays inside its word.
std::vector<std::string> WrapText(const std::string& text, size_t width) {
    std::vector<std::string> lines;
    // With no width the splitting loop below would cut nothing off a word and never end.
    if (width == 0) return lines;
    std::string line;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        i = end;
        while (word.size() > width) {  // a word longer than a line is split
            // The line in progress goes out first to keep the order. The rest of the word then
            // goes on like any other: at width 4 "abcdefghij" gives "abcd" and "efgh", and "ij"
            // starts a line that later words may join.
            if (!line.empty()) lines.push_back(line), line.clear();
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        if (word.empty()) continue;
        // The 1 is the joining space. At width 7 "the old" fits exactly (3 + 1 + 3), and "key"
        // then begins a new line.
        if (!line.empty() && line.size() + 1 + word.size() > width) lines.push_back(line), line.clear();
        line += (line.empty() ? "" : " ") + word;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Goes word by word and copies each space as it stands, so double spaces survive; only the words
// that are paths change. The dot must follow the last slash, so "a.b/c" is left alone.
std::string ShortenPaths(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        size_t end = text.find(' ', i);
        if (end == std::string::npos) end = text.size();
        std::string word = text.substr(i, end - i);
        size_t slash = word.find_last_of('/');
        // A path names a file ("a/b/c.sav" becomes "c.sav"); "and/or" stays.
        if (slash != std::string::npos && word.find('.', slash) != std::string::npos)
            word = word.substr(slash + 1);
        out += word;
        if (end < text.size()) out += ' ';
        i = end + 1;
    }
    return out;
}

std::string& AppendInt(std::string& s, long v) {
    // A 64-bit long needs at most 20 characters with its sign, so the conversion cannot run out of
    // room.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return s.append(buf, r.ptr);
}

void ShowLongMessage(const std::string& text) {
    // The small scroll holds five lines of 25; a longer text takes the big one.
    std::vector<std::string> lines = WrapText(text, 25);
    bool big = lines.size() > 5;
    int x = 160, y = 155, textX = x + 28, textY = y + 30, okX = x + 80, okY = y + 105;
    if (big) {
        // Wrapped again from the original text, since the lines cut at 25 would leave the wide
        // scroll half empty.
        lines = WrapText(text, 56);
        if (lines.size() > 20) {
            lines.resize(20);
            lines.back() += "...";
        }
        x = 92, y = 12, textX = x + 60, textY = y + 70, okX = x + 198, okY = y + 395;
        BlitAll(Back(), x, y, sprites.bigScroll, true);
    } else {
        BlitAll(Back(), x, y, sprites.smallScroll, true);
    }
    // Lines stand 14 pixels apart. On the small scroll the fifth begins at 185 + 56 = 241, above
    // the button at 260; on the big one the twentieth begins at 82 + 266 = 348, above 407.
    for (size_t i = 0; i < lines.size(); ++i) DrawSmallText(textX, textY + 14 * static_cast<int>(i), lines[i], kBlack);
    DrawStoneButton(okX, okY, 3, "OK");
    Flip();
    for (;;) {
        PollInput();
        if (Clicked(okX, okY, 6, kVkReturn, kVkEscape)) return;
    }
}
