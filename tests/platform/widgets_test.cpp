#include "platform/widgets.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/keys.h"
#include "support/replay_run.h"

namespace {

// Counts the clicks of one text item until the replay runs out.
int CountClicks(ReplayHost& host, const std::string& script, int x, int y, int chars, int key1, int key2) {
    int clicks = 0;
    // The loop has no end of its own: RunReplay leaves it when the script runs out. The count is
    // captured by reference, so it outlives the loop.
    RunReplay(host, script, [&] {
        for (;;) {
            PollInput();
            clicks += TextItemClicked(x, y, chars, key1, key2, kVkLButton, 1);
        }
    });
    return clicks;
}

TEST(Widgets, HoldingAHotKeyGivesOneClickAfterTheRelease) {
    ReplayHost host;
    EXPECT_EQ(CountClicks(host, "down D\nwait 200\nup D\nwait 50\n", 0, 0, 3, kVkEscape, 'D'), 1);
    EXPECT_EQ(TraceWith(host, "sound").size(), 1u);
}

// Escape and D are the two keys of the button and give a click each; X belongs to neither and adds
// nothing, hence 2.
TEST(Widgets, EitherHotKeyOfAButtonCounts) {
    ReplayHost host;
    EXPECT_EQ(CountClicks(host, "press Escape\npress D\npress X\n", 0, 0, 3, kVkEscape, 'D'), 2);
}

TEST(Widgets, TextItemHitBoxIncludesItsRightAndBottomEdgesOnly) {
    // For three characters at (100, 100), the corners (100, 100) and (130, 115) still hit, and one
    // pixel further out on any side misses. Both hot keys are 0 here, so only the mouse can count.
    struct Case { int x, y; int clicks; } cases[] = {
        {100, 100, 1}, {130, 115, 1}, {131, 100, 0}, {100, 116, 0}, {99, 100, 0}, {115, 99, 0}, {120, 117, 0}};
    for (const Case& c : cases) {
        ReplayHost host;
        std::string script = "click " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
        EXPECT_EQ(CountClicks(host, script, 100, 100, 3, 0, 0), c.clicks) << c.x << "," << c.y;
    }
}

TEST(Widgets, AreaClickedWithNoWaitRepeatsWhileHeld) {
    ReplayHost host;
    int hits = 0;
    RunReplay(host, "down Space\nwait 5\nup Space\n", [&] {
        for (;;) {
            PollInput();
            hits += AreaClicked(0, 0, 10, 10, kVkSpace, 0, kVkRButton, 1);
        }
    });
    // The exact number depends on how many polls fall within the hold, so only repetition is
    // checked; a text item would give one click.
    EXPECT_GT(hits, 2);
}

// EditText changes the text in place, and the changed copy is returned even if the script ran out
// first. ended tells the two apart: true means the editor closed by itself.
std::string Edit(const std::string& script, std::string text, int maxLen, int minLen, bool allowEscape,
                 bool* ended = nullptr) {
    ReplayHost host;
    bool done = RunReplay(host, script, [&] { EditText(100, 100, maxLen, text, minLen, allowEscape); });
    if (ended) *ended = done;
    return text;
}

TEST(Widgets, EditTextCases) {
    bool ended = false;
    // A full field drops a further character; Enter keeps the text.
    EXPECT_EQ(Edit("type x\npress Enter\n", "abcdefghijkl", 12, 0, true), "abcdefghijkl");
    // Delete empties it, Escape brings back the text as it was.
    EXPECT_EQ(Edit("press Delete\ntype zz\npress Escape\n", "abcdefghijkl", 12, 0, true), "abcdefghijkl");
    EXPECT_EQ(Edit("press Delete\ntype zz\npress Enter\n", "abcdefghijkl", 12, 0, true), "zz");
    // Without allowEscape, Escape does nothing.
    EXPECT_EQ(Edit("press Escape\ntype Q\npress Enter\n", "ab", 12, 0, false), "Qab");
    // With minLen 1, Enter on an empty text does not end the editor.
    Edit("press Enter\n", "", 12, 1, true, &ended);
    EXPECT_FALSE(ended);
    // Backspace, Home, End and Left move and delete around the cursor.
    EXPECT_EQ(Edit("press End\npress Backspace\npress Home\ntype X\npress Enter\n", "abc", 12, 0, true), "Xab");
}

TEST(Widgets, EditTextClicksForEveryKeyItTakes) {
    ReplayHost host;
    std::string text = "ab";
    RunReplay(host, "type c\npress Escape\npress Enter\n", [&] { EditText(100, 100, 12, text, 0, false); });
    // The letter and Enter click; Escape, refused here, makes no sound.
    EXPECT_EQ(TraceWith(host, "sound").size(), 2u);
    EXPECT_EQ(text, "cab");  // the pointer stood left of the field
}

TEST(Widgets, EditTextOpenedByAClickPutsTheCursorUnderThePointer) {
    ReplayHost host;
    std::string text = "abcdef";
    RunReplay(host, "type Z\npress Enter\n", [&] {
        // The text starts 10 pixels into the field and each character is 6 wide: 130 - 110 = 20,
        // and 20 / 6 gives 3, so Z goes in before the d. The pointer has to be set before EditText
        // opens, as that is when it is read.
        display.cursorX = 110 + 3 * 6 + 2;  // over the fourth character
        EditText(100, 100, 20, text, 0, true);
    });
    EXPECT_EQ(text, "abcZdef");
}

std::string Typed(const std::string& script) {
    ReplayHost host;
    std::string got;
    RunReplay(host, script, [&] {
        for (;;) {
            PollInput();
            int16_t ch = 0;
            if (ReadTypedChar(ch)) got += static_cast<char>(ch);
        }
    });
    return got;
}

TEST(Widgets, TypedCharactersFollowTheTable) {
    // A Ctrl or Alt chord types nothing, even when the modifier goes up first.
    EXPECT_EQ(Typed("press Ctrl+Q\npress Alt+X\ndown Ctrl\ndown S\nup Ctrl\nup S\npress B\n"), "b");
    EXPECT_EQ(Typed("down Shift\npress 2\npress 1\npress Slash\nup Shift\n"), "!?");
    EXPECT_EQ(Typed("press Kp3\npress Slash\npress A\npress Quote\n"), "a'");
    EXPECT_EQ(Typed("type Hello, World: 5% (ok)\n"), "Hello, World: 5% (ok)");
}

int32_t Number(const std::string& script, int32_t min, int32_t max) {
    ReplayHost host;
    // A start value that no case expects, so an editor that never returned shows up as a wrong
    // number.
    int32_t v = 12345678;
    RunReplay(host, script, [&] { v = EnterNumber(100, 100, 5, 5, min, max); });
    return v;
}

TEST(Widgets, EnterNumberCases) {
    struct Case { const char* keys; int32_t min, max, expected; } cases[] = {
        {"type 40000\n", 0, 99999, 40000},
        {"type 99\n", 0, 50, 50},
        {"press Minus\ntype 7\n", 0, 99, 7},      // no sign when min is not below 0
        {"press Minus\ntype 7\n", -1, 99, -1},    // held within the range
        {"", 5, 99, 5},                           // no digits: 0 held within the range
        {"", -10, 10, 0},
        {"type 123456\n", 0, 999999, 12345},      // five digits at most
        {"type 12\npress Backspace\ntype 9\n", 0, 99, 19},
        {"type 12\npress Delete\ntype 3\n", 0, 99, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Number(std::string(c.keys) + "press Enter\n", c.min, c.max), c.expected) << c.keys;
    // Escape leaves the field as if nothing had been typed, and says so.
    ReplayHost host;
    bool escaped = false;
    int32_t v = -1;
    RunReplay(host, "type 42\npress Escape\n", [&] { v = EnterNumber(100, 100, 5, 5, 3, 99, &escaped); });
    EXPECT_TRUE(escaped);
    EXPECT_EQ(v, 3);
}

TEST(Widgets, EditNumberOpensOnTheValueSoTypingReplacesIt) {
    struct Case { const char* keys; int32_t current, min, max, expected; } cases[] = {
        {"", 42, 0, 99, 42},                                  // Enter alone keeps the value
        {"", -1, -1, 999, -1},
        {"", 900, 0, 50, 900},                                // nothing typed: even out of range it stays
        {"type 7\n", 42, 0, 99, 7},                          // a digit replaces the whole value
        {"type 123\n", 42, 0, 99, 99},                       // typed values are held in the range
        {"press Backspace\ntype 5\n", 42, 0, 99, 45},         // Backspace edits the value
        {"press Backspace\npress Backspace\n", 42, 5, 99, 5},  // edited down to nothing: min
        {"press Backspace\npress Backspace\ntype 3\n", -1, -1, 99, 3},
        {"press Minus\ntype 3\n", 42, -5, 99, -3},            // minus replaces it too
        {"press Minus\n", 42, 0, 99, 42},                    // without a sign allowed the value stays
        {"press Delete\ntype 3\n", 42, 0, 99, 3},
        {"press Backspace\ntype 99\n", 123, 0, 999, 129},     // no more digits than the field has
    };
    for (const Case& c : cases) {
        ReplayHost host;
        int32_t v = 12345678;
        RunReplay(host, std::string(c.keys) + "press Enter\n",
                  [&] { v = EditNumber(100, 100, 3, 3, c.min, c.max, c.current); });
        EXPECT_EQ(v, c.expected) << c.keys << " on " << c.current;
    }
    ReplayHost host;
    RunReplay(host, "press Enter\n", [&] { EditNumber(100, 100, 3, 3, 0, 99, 42); });
    EXPECT_EQ(TraceWith(host, "text 110 106 ").size(), 1u);  // the value is shown at once
    EXPECT_EQ(TraceWith(host, "text 110 106 ")[0], "text 110 106 \"42\"");
}

TEST(Widgets, AOneCellBarIsClosedOnBothSides) {
    if (!LoadBuiltArt()) GTEST_SKIP() << "no built art";
    ReplayHost host;
    RunReplay(host, "", [] {
        FillSurface(Back(), 0);
        DrawLabelBar(100, 100, 1, "");
        DrawLabelBar(100, 140, 2, "");
    });
    // The one-cell bar's last column is the two-cell bar's last column:
    // its right end, not the inside of its left end.
    const Surface& b = Back();
    auto at = [&](int x, int y) { return b.pixels[static_cast<size_t>(y * b.w + x)]; };
    for (int y = 4; y < 16; ++y) {
        EXPECT_EQ(at(119, 100 + y), at(139, 140 + y)) << y;
        EXPECT_EQ(at(100, 100 + y), at(100, 140 + y)) << y;
    }
    EXPECT_NE(at(119, 110), at(110, 110));  // the border differs from the inside
}

TEST(Widgets, ANumberBeingTypedStaysInsideItsBar) {
    // A one-cell bar holding -1, then 3 typed: nothing is drawn beside the
    // bar, and no piece of the selection's blue is left inside it.
    if (!LoadBuiltArt()) GTEST_SKIP() << "no built art";
    for (const char* keys : {"type 3\n", "type 3\npress Backspace\n", "press Delete\ntype 12\n"}) {
        ReplayHost host;
        std::vector<uint16_t> around;
        int blue = 0;
        RunReplay(host, std::string(keys) + "press Enter\n", [&] {
            FillSurface(Front(), 0);
            EditNumber(100, 100, 1, 2, -1, 50, -1);
            const Surface& f = Front();
            for (int y = 90; y < 130; ++y)
                for (int x = 90; x < 140; ++x) {
                    const uint16_t p = f.pixels[static_cast<size_t>(y * f.w + x)];
                    if (x >= 100 && x < 120 && y >= 100 && y < 120) {
                        if ((p & 31) > ((p >> 11) & 31) + 4) ++blue;  // bluer than red: the selection
                    } else {
                        around.push_back(p);
                    }
                }
        });
        EXPECT_EQ(std::count(around.begin(), around.end(), 0), static_cast<long>(around.size())) << keys;
        EXPECT_EQ(blue, 0) << keys;
    }
}

TEST(Widgets, AskYesNoAnswersOnlyToItsKeysAndButtons) {
    // The clicks are measured from the box at (100, 200): Yes is hit 40 pixels right and 110 down,
    // No 117 right and 110 down. Escape and Enter leave the question open, so that script runs out
    // unanswered.
    struct Case { const char* script; bool answered, yes; } cases[] = {
        {"press Escape\npress Enter\n", false, false},
        {"press Y\n", true, true},
        {"press N\n", true, false},
        {"click 140 310\n", true, true},   // Yes at (240, 310)-ish: box at 100,200
        {"click 217 310\n", true, false},
    };
    for (const Case& c : cases) {
        ReplayHost host;
        bool yes = false;
        bool answered = RunReplay(host, c.script, [&] { yes = AskYesNo(100, 200, "Sure?"); });
        EXPECT_EQ(answered, c.answered) << c.script;
        // Without an answer yes still holds its starting false, which says nothing about the
        // question.
        if (answered) {
            EXPECT_EQ(yes, c.yes) << c.script;
        }
    }
}

TEST(Widgets, ShowMessageClosesOnEnterEscapeOrOk) {
    for (const char* script : {"press Enter\n", "press Escape\n", "click 185 300\n"}) {
        ReplayHost host;
        EXPECT_TRUE(RunReplay(host, script, [] { ShowMessage(100, 200, "One", "Two"); })) << script;
        auto texts = TraceWith(host, "text");
        ASSERT_GE(texts.size(), 3u);
        EXPECT_EQ(texts[0], "text 130 240 \"One\"");
    }
    // Space is not one of the closing keys, so the message stays open until the script ends.
    ReplayHost host;
    EXPECT_FALSE(RunReplay(host, "press Space\n", [] { ShowMessage(100, 200, "", ""); }));
}

TEST(Widgets, DelayMovesTheClockWithoutPolling) {
    ReplayHost host;
    RunReplay(host, "", [&] {
        uint32_t t = host.Ticks();
        Delay(600000);
        // The clock read here is the replay host's own, so the difference can be exact.
        EXPECT_EQ(host.Ticks() - t, 600000u);
    });
}

TEST(Widgets, WaitForLeaveTakesEnterLOrEscape) {
    // Each key gets a run of its own, so one that fails cannot hide behind another.
    for (const char* script : {"press L\n", "press Escape\n", "press Enter\n"}) {
        ReplayHost host;
        EXPECT_TRUE(RunReplay(host, std::string("press A\n") + script, [] { WaitForLeave(); })) << script;
    }
}

TEST(Widgets, HoldMoveSetsSkipRedrawAndWaitsForTheArrow) {
    ReplayHost host;
    bool done = RunReplay(host, "down Left\nwait 30\nup Left\n", [&] {
        // This poll takes in the press of Left, so the key is already held when HoldMove starts.
        PollInput();
        HoldMove(-1, 0);
        EXPECT_TRUE(display.skipRedraw);
        EXPECT_FALSE(KeyDown(kVkLeft));
    });
    // Had HoldMove not returned before the script ran out, the checks inside would never have been
    // reached; this one catches that.
    EXPECT_TRUE(done);
}

TEST(Widgets, WrapTextAndShortenPaths) {
    using V = std::vector<std::string>;
    // The limit is inclusive: "one two" is exactly 7 characters and stays whole.
    EXPECT_EQ(WrapText("one two three", 7), (V{"one two", "three"}));
    EXPECT_EQ(WrapText("  spaced   out  ", 20), (V{"spaced out"}));
    // A word longer than the line is cut at the limit, and its rest shares a line with the next
    // word: "ij k" is just 4 characters. An empty text gives no lines at all, not one empty line.
    EXPECT_EQ(WrapText("abcdefghij k", 4), (V{"abcd", "efgh", "ij k"}));
    EXPECT_EQ(WrapText("", 10), V{});
    // Only a path that starts with a slash is cut down to its last part; the colon after it stays,
    // and a slash inside a word, as in and/or, is left alone.
    EXPECT_EQ(ShortenPaths("Could not write /home/a/.local/share/morvaine/world/SaveGames/save0.sav: No space"),
              "Could not write save0.sav: No space");
    EXPECT_EQ(ShortenPaths("either and/or plain"), "either and/or plain");
}

// A long problem is shown whole, every line inside the scroll it stands on.
TEST(Widgets, LongMessageShowsEveryWordWithinTheBox) {
    const std::string shortText = "Could not save the game to save0.sav: No space left on device. The game was not saved.";
    std::string longText;
    for (int i = 0; i < 12; ++i) longText += "word" + std::to_string(i) + " of a long explanation ";
    for (const std::string& text : {shortText, longText}) {
        ReplayHost host;
        ASSERT_TRUE(RunReplay(host, "press Enter\n", [&] { ShowLongMessage(text); }));
        std::string shown;
        size_t widest = 0;
        for (const std::string& l : TraceWith(host, "text ")) {
            size_t q = l.find('"');
            // Takes what stands between the quotes: in text 130 240 "One" the first quote is at 13
            // and the length 18, so 18 - 13 - 2 = 3 characters from 14 on.
            std::string t = l.substr(q + 1, l.size() - q - 2);
            if (t == "OK") continue;
            widest = std::max(widest, t.size());
            shown += (shown.empty() ? "" : " ") + t;
        }
        // The long text ends in a space, which wrapping drops, so it is put back before comparing.
        // Joining the lines with single spaces gives the text again only if no word was lost or
        // cut.
        EXPECT_EQ(shown + (text == longText ? " " : ""), text);
        // The short text has to fit lines of 25 characters; the long one may use up to 56.
        EXPECT_LE(widest, text == shortText ? 25u : 56u);
    }
}

}  // namespace
