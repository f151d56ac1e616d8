/*
 * Writes small event scripts into the loaded level, runs them against a list of key presses and
 * checks what was drawn, shown or changed in the game. Add fills the next line of a script, Play
 * runs it for the event cell, and Find, Traced, CountTrace and RowOf then search the trace. The
 * trace covers the latest run alone, so a test can play several times and judge each run by
 * itself. A test that builds script 0 anew has to clear both the script and its line counter, or
 * the new lines land behind the old places.
 */
#include "events/script.h"

#include <initializer_list>
#include <vector>

#include "../game/play_fixture.h"
#include "data/file_io.h"
#include "rules/items.h"
#include "rules/progression.h"

namespace playtest {
namespace {

// Differs from the hero's start at (10, 10), so a check on a stored position can tell the event's
// cell from the hero's.
constexpr int kCellX = 10, kCellY = 11;

class ScriptTest : public PlayTest {
protected:
    // Index of the next line Add writes, per script. Assigning an empty Script does not touch it,
    // so tests set it back to 0 themselves; any other number places or overwrites a chosen line.
    int lines[kScriptCount] = {};

    void SetUp() override {
        PlayTest::SetUp();
        SaveAs(2);  // a level to teleport to
        FreshLevel();
        StartHere(1, 10, 10);
        SetFixedString(gLevel.scripts[0].title, "The test script");
        Named(20, "Brass Key", ItemType::Key);
        Named(21, "Old Boot", ItemType::Boots);
        Named(22, "Lantern", ItemType::Tool);
        Named(23, "Rope", ItemType::Rope);
    }
    static void Named(int item, const char* name, int16_t type) {
        SetFixedString(gItems[item].name, name);
        gItems[item].type = type;
    }
    // Appends a line to script s.
    void Add(int s, int16_t op, std::initializer_list<int> ops = {}, const char* text = "") {
        Script& sc = gLevel.scripts[s];
        const int line = lines[s]++;
        sc.opcode[line] = op;
        SetFixedString(sc.text[line], text);
        int k = 0;
        // Operands are stored in 16 bits, so a value must fit there; 0x7fff in a rune case is the
        // largest that does.
        for (int v : ops) sc.operand[line][k++] = static_cast<int16_t>(v);
    }
    void Add(int16_t op, std::initializer_list<int> ops = {}, const char* text = "") { Add(0, op, ops, text); }
    void Txt(const char* text) { Add(Op::Txt, {}, text); }

    // Runs script s of the event cell; true when the run returned before the
    // replay ran out.
    bool Play(const std::string& replay, int s = 0) {
        // A script still waiting for a key when the replay is used up makes this false. With an
        // empty replay a true result therefore also proves that the script asked for nothing.
        return Run(replay, [&] { RunScript(s, kCellX, kCellY); });
    }
    // The y at which text was drawn at x 50, or -1.
    int RowOf(const std::string& text) const {
        const int i = Find("\"" + text + "\"");
        if (i < 0) return -1;
        const std::string& l = host->TraceLines()[static_cast<size_t>(i)];
        // A trace line reads: text 50 114 "probe". The part before the y is 8 characters long, so
        // the number starts at index 8 and ends at the next space. This holds only for an x of two
        // digits.
        return std::stoi(l.substr(8, l.find(' ', 8) - 8));
    }
    static void FillBackpack() {
        while (GiveItem(21, 0, 0)) {
        }
    }
};

// The row starts at 90 and a print adds 12 before it draws, so the first text stands at 102 and
// the second at 114. A report does the same and then adds 20, which puts the probe at 114 + 20 +
// 12 = 146. Paying adds 20 first and draws at 90 + 20 = 110, so the next print is at 122.
TEST_F(ScriptTest, RowsAdvanceByPrintReportAndTheirExceptions) {
    struct Case {
        const char* what;
        // Called after the reset in the loop, so a case can set game state, such as the stage of
        // quest 3, before its lines are played.
        std::function<void()> lines;
        const char* probe;
        int row;
    } cases[] = {
        {"a print goes 12 down", [this] { Txt("one"); Txt("probe"); }, "probe", 114},
        {"a report goes 12 down and leaves 20 below",
         [this] { Txt("one"); Add(Op::Ggp, {5}); Txt("probe"); }, "probe", 146},
        {"the report itself", [this] { Txt("one"); Add(Op::Ggp, {5}); },
         "<You recieve 5 gold pieces!>", 114},
        {"paying goes 20 down, then draws",
         [this] { Add(Op::Tgp, {5, 1}); Add(Op::Mrk, {1}); Txt("probe"); }, "<Lost 5 gold pieces!>",
         110},
        {"after paying", [this] { Add(Op::Tgp, {5, 1}); Add(Op::Mrk, {1}); Txt("probe"); }, "probe",
         122},
        {"a robbery is one print", [this] { Add(Op::Rob); Txt("probe"); }, "probe", 114},
        {"an empty quest left empty still moves 20",
         [this] { Add(Op::Seq, {3, 0}); Txt("probe"); }, "probe", 122},
        {"a removed quest is one print",
         [this] { gGame.questState[3] = 1; Add(Op::Seq, {3, 999}); Txt("probe"); }, "probe", 114},
        {"leave is 24 below", [this] { Txt("one"); Add(Op::Pen); }, "(L)eave", 126},
    };
    for (Case& c : cases) {
        gLevel.scripts[0] = Script{};
        lines[0] = 0;
        // 100 gold lets the Tgp cases pay their 5, and stage 0 undoes what the removed-quest case
        // sets.
        gGame.pc.gold = 100;
        gGame.questState[3] = 0;
        c.lines();
        ASSERT_TRUE(Play("press L")) << c.what;
        EXPECT_EQ(RowOf(c.probe), c.row) << c.what;
    }
}

// End returns without presenting the window: the text is drawn, but no frame is shown. Pen
// presents it once and waits for a key, and Escape leaves as well as L does.
TEST_F(ScriptTest, EndShowsNothingAndLeaveShowsTheWindowOnce) {
    Txt("Hello there.");
    Add(Op::End);
    Txt("never");
    ASSERT_TRUE(Play(""));
    EXPECT_TRUE(Traced("Hello there."));
    EXPECT_FALSE(Traced("never"));
    EXPECT_EQ(CountTrace("frame"), 0);

    lines[0] = 1;
    Add(Op::Pen);
    ASSERT_TRUE(Play("press Escape"));
    EXPECT_EQ(CountTrace("frame"), 1);
    EXPECT_TRUE(Traced("text 50 50 \"The test script\""));
}

// Operands that are not given count as no choice, so {5, 9} offers keys 1 and 2 only. Key 3 is
// passed over, key 2 goes to mark 9, and L answers the Pen of that branch.
TEST_F(ScriptTest, ChoicesCountThePositiveMarksAndKeyKTakesMarkK) {
    Add(Op::Use, {5, 9});
    Add(Op::Mrk, {5});
    Txt("five");
    Add(Op::Pen);
    Add(Op::Mrk, {9});
    Txt("nine");
    Add(Op::Pen);
    ASSERT_TRUE(Play("press 3\npress 2\npress L"));
    EXPECT_FALSE(Traced("five"));
    EXPECT_TRUE(Traced("nine"));
    EXPECT_EQ(CountTrace("\"The test script\""), 2) << "the window is cleared after the choice";
    EXPECT_EQ(RowOf("nine"), 102);
}

// With five zeros no key could be a valid answer, so the run must end by itself instead of
// waiting.
TEST_F(ScriptTest, AChoiceWithoutMarksEndsTheRun) {
    Txt("Pick one:");
    Add(Op::Use, {0, 0, 0, 0, 0});
    Txt("after");
    EXPECT_TRUE(Play(""));
    EXPECT_FALSE(Traced("after"));
}

// Neighbouring Gan lines form one question. The typed text is lowered before it is compared with
// the stored answers: Gate becomes gate and goes to mark 2, while arch never equals the stored
// Arch. Without a match the run goes on with the line behind the group.
TEST_F(ScriptTest, TypedAnswersMatchTheirGroup) {
    struct Case {
        const char* what;
        const char* replay;
        const char* shown;
    } cases[] = {
        {"capitals match the lower-case second answer", "type Gate\npress Enter", "gate"},
        {"no match goes on after the group", "type wall\npress Enter", "after"},
        {"escape is the empty answer", "press Escape", "empty"},
        {"a stored capital never matches", "type Arch\npress Enter", "after"},
    };
    for (const Case& c : cases) {
        gLevel.scripts[0] = Script{};
        lines[0] = 0;
        Add(Op::Gan, {1}, "door");
        Add(Op::Gan, {2}, "gate");
        Add(Op::Gan, {3}, "Arch");
        Txt("after");
        Add(Op::End);
        Add(Op::Mrk, {1});
        Txt("door");
        Add(Op::End);
        Add(Op::Mrk, {2});
        Txt("gate");
        Add(Op::End);
        Add(Op::Mrk, {3});
        Txt("arch");
        Add(Op::End);
        if (std::string(c.shown) == "empty") {
            lines[0] = 3;  // turn "after" into a fourth, empty answer
            Add(Op::Gan, {4});
            lines[0] = 16;
            Add(Op::Mrk, {4});
            Txt("empty");
            Add(Op::End);
        }
        ASSERT_TRUE(Play(c.replay)) << c.what;
        // Just one of the five texts may appear, so a jump to a wrong mark is caught, and so is
        // running on into the next block.
        for (const char* t : {"door", "gate", "arch", "after", "empty"})
            EXPECT_EQ(Traced("\"" + std::string(t) + "\""), std::string(t) == c.shown) << c.what << ": " << t;
    }
}

// The group reaches the end of the script, and a wrong answer asks for the line behind it. There
// is none, so the run has to end there.
TEST_F(ScriptTest, AnAnswerGroupOnTheLastLineEndsTheRun) {
    lines[0] = kScriptLines - 1;
    Add(Op::Gan, {1}, "door");
    ASSERT_TRUE(Play("type wall\npress Enter"));
}

TEST_F(ScriptTest, MarksTheFirstWinsAndAMissingOneIsReported) {
    Add(Op::Got, {4});
    Txt("skipped");
    Add(Op::Mrk, {4});
    Txt("first");
    Add(Op::Got, {7});
    Txt("after the missing mark");
    Add(Op::Mrk, {4});
    Txt("second");
    Add(Op::End);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Play("press Enter"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(Traced("skipped"));
    const int first = Find("\"first\""), box = Find("\"ERROR: mark not found!\"");
    ASSERT_GE(first, 0);
    ASSERT_GT(box, first);
    // The search starts at the text's own position, so it finds the first frame shown after it was
    // drawn.
    const int shown = Find("frame ", first);
    EXPECT_TRUE(shown > first && shown < box) << "the line before is shown before the box";
    EXPECT_GE(Find("text 457 40 \"ERROR: mark not found!\""), 0) << "the box stands beside the window's lines";
    EXPECT_EQ(Find("\"script 0 line 4: mark 7\""), box + 1);
    EXPECT_NE(err.find("ERROR: mark not found! script 0 line 4: mark 7"), std::string::npos) << err;
    EXPECT_TRUE(Traced("after the missing mark"));
}

TEST_F(ScriptTest, TheMissingMarkBoxStandsOverTheScriptWindow) {
    Txt("first");
    Add(Op::Got, {7});
    Add(Op::End);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(Play("press Enter"));
    testing::internal::GetCapturedStderr();
    // The last frame shown is the one with the box; below it lies the bare window.
    const Surface seen = host->Visible();
    ComposeGameScreen({.bigScroll = true});
    int differ = 0;
    // The rows start at 200, well below the title at 50 and the text line at 102, so only window
    // background is compared. Each surface is indexed by its own width, as the two need not be
    // equally wide.
    for (int y = 200; y < 400; ++y)
        for (int x = 20; x < 420; ++x) differ += seen.pixels[y * seen.w + x] != Back().pixels[y * Back().w + x];
    EXPECT_EQ(differ, 0) << "the window under the box is not the script's";
}

TEST_F(ScriptTest, ChangingScriptGoesToTheMarkThereOrToItsSecondLine) {
    SetFixedString(gLevel.scripts[3].title, "The other script");
    Add(Op::Csc, {3, 2});
    Add(3, Op::Txt, {}, "line 0 of 3");
    Add(3, Op::Txt, {}, "line 1 of 3");
    Add(3, Op::Mrk, {2});
    Add(3, Op::Txt, {}, "after mark 2");
    Add(3, Op::Clr);
    Add(3, Op::End);
    ASSERT_TRUE(Play(""));
    EXPECT_FALSE(Traced("line 0 of 3"));
    EXPECT_FALSE(Traced("line 1 of 3"));
    EXPECT_TRUE(Traced("after mark 2"));
    EXPECT_TRUE(Traced("\"The other script\"")) << "the window shows the script now running";

    gLevel.scripts[0].operand[0][1] = 8;  // no mark 8 in script 3
    ASSERT_TRUE(Play("press Enter"));
    EXPECT_FALSE(Traced("line 0 of 3"));
    EXPECT_TRUE(Traced("line 1 of 3"));

    gLevel.scripts[0].operand[0][0] = 9;  // not a script: the mark is looked for here
    // The counter of script 0 still stands at 1, so these lines follow the Csc and give mark 8 a
    // place to be found.
    Add(Op::Mrk, {8});
    Txt("still script 0");
    ASSERT_TRUE(Play(""));
    EXPECT_TRUE(Traced("still script 0"));
}

// A gift that does not fit is kept in a pending slot with the level and the event's cell, here 22
// in slot 0 and 23 in slot 1. A later run for that cell tries the later slot first, before it
// plays a script line.
TEST_F(ScriptTest, GiftsToAFullBackpackWaitAtTheirCellAndComeLatestFirst) {
    FillBackpack();
    Add(Op::Git, {22, 0, 0});
    Add(Op::Git, {23, 0, 0});
    Add(Op::End);
    ASSERT_TRUE(Play(""));
    EXPECT_EQ(CountTrace("<Your backpack is full! I'll give it to you later>"), 2);
    const PendingItem& p0 = gGame.pc.pendingItems[0];
    EXPECT_EQ(p0.level, 1);
    EXPECT_EQ(p0.x, kCellX);
    EXPECT_EQ(p0.y, kCellY);
    EXPECT_EQ(p0.item, 22);
    EXPECT_EQ(gGame.pc.pendingItems[1].item, 23);

    // An item needs an entry and free grid cells. Only an entry is freed here, so delivery fails,
    // and it is reported once although more than one gift is waiting.
    gGame.pc.backpack[0].item = -1;  // still no room in the grid
    ASSERT_TRUE(Play(""));
    EXPECT_EQ(CountTrace("<Your backpack is still too full!> "), 1);

    // Room for both: the later promise comes first, both before line 0.
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r) gGame.pc.backpackGrid[c][r] = -1;
    for (ItemInstance& it : gGame.pc.backpack) it.item = -1;
    gLevel.scripts[0] = Script{};
    lines[0] = 0;
    Txt("first line");
    Add(Op::End);
    ASSERT_TRUE(Play(""));
    const int rope = Find("<Gained item: Rope!>"), lantern = Find("<Gained item: Lantern!>");
    ASSERT_GE(rope, 0);
    EXPECT_GT(lantern, rope);
    EXPECT_GT(Find("first line"), lantern);
    // A level of -1 marks a pending slot as free. A slot not released would hand out its gift
    // again on the next run.
    EXPECT_EQ(gGame.pc.pendingItems[0].level, -1);
    EXPECT_EQ(gGame.pc.pendingItems[1].level, -1);
    EXPECT_TRUE(InventoryHas(22));
}

TEST_F(ScriptTest, AKeyForAFullRingWaitsLikeAnyGift) {
    // The ring is filled with a number that is not 20, so HasKey(20) can later be true only
    // through the gift. The backpack is not filled, yet the key does not spill over into it.
    for (int16_t& k : gGame.pc.keys) k = 21;
    Add(Op::Git, {20, 0, 0});
    Add(Op::End);
    ASSERT_TRUE(Play(""));
    EXPECT_TRUE(Traced("<Your backpack is full! I'll give it to you later>"));
    EXPECT_FALSE(Traced("<Gained item: Brass Key!>"));
    EXPECT_EQ(gGame.pc.pendingItems[0].item, 20);

    gGame.pc.keys[7] = -1;
    ASSERT_TRUE(Play(""));
    EXPECT_TRUE(Traced("<Gained item: Brass Key!>"));
    EXPECT_TRUE(HasKey(20));
    EXPECT_FALSE(InventoryHas(20)) << "a key goes on the ring, not into the backpack";
}

TEST_F(ScriptTest, TakingAnItemReportsOnlyWhatWasTaken) {
    struct Case {
        const char* what;
        int item;
        bool carried;
        bool reported;
    } cases[] = {
        {"a carried item", 22, true, true},
        {"an item not carried", 22, false, false},
        {"the silent item", 246, true, false},
        {"no item", -1, false, false},
    };
    Named(246, "Pebble", ItemType::Quest);
    for (const Case& c : cases) {
        // A new hero for each case, so an item given in one case cannot be what the next one
        // finds.
        Start(1, 10, 10);
        if (c.carried) {
            ASSERT_TRUE(GiveItem(c.item, 0, 0));
        }
        gLevel.scripts[0] = Script{};
        lines[0] = 0;
        Add(Op::Tit, {c.item});
        ASSERT_TRUE(Play("")) << c.what;
        EXPECT_FALSE(c.item > 0 && IsCarrying(c.item)) << c.what;
        EXPECT_EQ(Traced("<Lost item:"), c.reported) << c.what;
    }
}

TEST_F(ScriptTest, AGiftThatCannotBeKeptSaysSo) {
    FillBackpack();
    // With a promise in each pending slot the new gift is refused and gets a different message.
    // The loop at the end proves that item 22 replaced none of the older promises.
    for (PendingItem& p : gGame.pc.pendingItems) p = PendingItem{5, 1, 1, 21, 0, 0};
    Add(Op::Git, {22, 0, 0});
    Add(Op::End);
    ASSERT_TRUE(Play(""));
    EXPECT_FALSE(Traced("I'll give it to you later"));
    EXPECT_TRUE(Traced("<Your backpack is full! You cannot take it.>"));
    for (const PendingItem& p : gGame.pc.pendingItems) EXPECT_EQ(p.item, 21);
}

TEST_F(ScriptTest, EveryStopEndsTheRunThere) {
    // Static, because the hooks below are lambdas without captures and could not reach ordinary
    // locals. The values outlive one run of the test, hence the reset.
    static int selected, ended;
    selected = ended = 0;
    scriptScenes.selectModule = [] { ++selected; };
    scriptScenes.endOfGame = [] { ++ended; };
    struct Case {
        const char* what;
        int16_t op;
        std::initializer_list<int> ops;
    } cases[] = {
        {"teleport", Op::Tel, {2, 5, 6}},
        {"kill", Op::Kil, {}},
        {"select module", Op::Sem, {}},
        {"win", Op::Win, {}},
    };
    for (const Case& c : cases) {
        Start(1, 10, 10);
        gLevel.scripts[0] = Script{};
        lines[0] = 0;
        Txt("before");
        Add(c.op, c.ops);
        Txt("after");
        // If a stop did not end the run, this Pen would wait for a key the empty replay does not
        // have, and Play would return false.
        Add(Op::Pen);
        ASSERT_TRUE(Play("")) << c.what;
        EXPECT_TRUE(Traced("before")) << c.what;
        EXPECT_FALSE(Traced("after")) << c.what;
    }
    // The counts run over the four cases together, so 1 also shows that teleport, kill and win
    // leave the module screen closed.
    EXPECT_EQ(selected, 1) << "the module screen opens once, after the run";
    EXPECT_EQ(ended, 1);
}

TEST_F(ScriptTest, TeleportAndKillChangeTheCharacter) {
    Add(Op::Tel, {2, 5, 6});
    ASSERT_TRUE(Play(""));
    EXPECT_EQ(gGame.pc.level, 2);
    EXPECT_EQ(gGame.pc.x, 5);
    EXPECT_EQ(gGame.pc.y, 6);

    gLevel.scripts[0] = Script{};
    lines[0] = 0;
    Add(Op::Kil);
    ASSERT_TRUE(Play(""));
    EXPECT_EQ(gGame.pc.hp, 0);
}

// Sums stop at their limits: 0x7fffffff - 5 plus 30000 gives 0x7fffffff, and a debt of 100 less
// 200 gives 0. Numbers outside a table change nothing. Rde takes 29999 as 50000, so 100000 falls
// to 50000. Gru {24} leaves its other operands at 0 and so sets runes[0] along with runes[24].
TEST_F(ScriptTest, NumbersAndCharacterValues) {
    struct Case {
        const char* what;
        int16_t op;
        std::initializer_list<int> ops;
        std::function<void()> before;
        std::function<bool()> after;
    } cases[] = {
        {"29999 pays 50000", Op::Rde, {29999}, [] { gGame.debt = 100000; }, [] { return gGame.debt == 50000; }},
        {"the debt stops at 0", Op::Rde, {200}, [] { gGame.debt = 100; }, [] { return gGame.debt == 0; }},
        {"stat 7 is a skill point", Op::Ins, {7, 2}, [] { gGame.pc.skillPoints = 1; },
         [] { return gGame.pc.skillPoints == 3; }},
        {"a statistic", Op::Ins, {1, 2}, [] { gGame.pc.stats[1] = 10; }, [] { return gGame.pc.stats[1] == 12; }},
        {"unused rune operands mark rune 1", Op::Gru, {24}, [] { for (auto& r : gGame.runes) r = 0; },
         [] { return gGame.runes[0] == 1 && gGame.runes[24] == 1 && gGame.runes[1] == 0; }},
        {"a rune entry past the table", Op::Gru, {40, 0x7fff, -1, 39, 39}, [] { for (auto& r : gGame.runes) r = 0; },
         [] { return gGame.runes[39] == 1; }},
        {"food up to 10", Op::Gif, {}, [] { gGame.pc.food = 3; }, [] { return gGame.pc.food == 10; }},
        {"heal cures", Op::Hea, {}, [] { gGame.pc.hp = 1; gGame.pc.poison = 4; gGame.pc.diseased = 1; },
         [] { return gGame.pc.hp == gGame.pc.maxHp && gGame.pc.poison == 0 && gGame.pc.diseased == 0; }},
        {"alignment", Op::Sea, {3}, [] { gGame.pc.alignment = 0; }, [] { return gGame.pc.alignment == 3; }},
        {"an alignment that is none", Op::Sea, {7}, [] { gGame.pc.alignment = 1; },
         [] { return gGame.pc.alignment == 1; }},
        {"a medal that is none", Op::Gim, {3}, [] { gGame.pc.medal = 1; }, [] { return gGame.pc.medal == 1; }},
        {"a flag that is none", Op::Sef, {9999, FlagOp::Set, 5}, [] {}, [] { return true; }},
        {"a quest that is none", Op::Seq, {60, 1}, [] {}, [] { return ListedQuestCount() == 0; }},
        {"gold stays inside 32 bits", Op::Ggp, {30000}, [] { gGame.pc.gold = 0x7fffffff - 5; },
         [] { return gGame.pc.gold == 0x7fffffff; }},
        {"disease", Op::Dis, {}, [] { gGame.pc.diseased = 0; }, [] { return gGame.pc.diseased == 1; }},
    };
    for (Case& c : cases) {
        gLevel.scripts[0] = Script{};
        lines[0] = 0;
        // The hero is not renewed between cases, so this step puts the values under test where the
        // case needs them.
        c.before();
        Add(c.op, c.ops);
        ASSERT_TRUE(Play("")) << c.what;
        EXPECT_TRUE(c.after()) << c.what;
    }
}

// Several bad numbers are paired with a condition that would hold if the missing value were read
// as 0: flag 9999 equal to 0, quest -1 at stage 0, statistic 7 at least -100. Only a test of the
// number itself keeps them from jumping.
TEST_F(ScriptTest, JumpsTestTheirNumbersWhereTheyAreUsed) {
    struct Case {
        const char* what;
        int16_t op;
        std::initializer_list<int> ops;  // the mark is always 1
        bool jumps;
    } cases[] = {
        {"flag that holds", Op::Iff, {30, FlagCmp::Equal, 2, 1}, true},
        {"flag that is none", Op::Iff, {9999, FlagCmp::Equal, 0, 1}, false},
        {"quest stage", Op::Ifq, {4, 1, 1}, true},
        {"quest that is none", Op::Ifq, {-1, 0, 1}, false},
        {"statistic at least", Op::Ifs, {Stat::Strength, 1, 1}, true},
        {"statistic that is none", Op::Ifs, {7, -100, 1}, false},
        {"level", Op::Rlv, {1, 1}, true},
        {"level too low", Op::Rlv, {2, 1}, false},
        {"debt left", Op::Dep, {1}, false},
        {"carrying an item that is none", Op::Ifc, {-1, 1}, false},
        {"food to take", Op::Tfo, {0, 1}, true},
        {"gold just enough", Op::Tgp, {50, 1}, true},
        {"gold one short", Op::Tgp, {51, 1}, false},
        {"alignment", Op::Ifa, {2, 1}, true},
    };
    for (const Case& c : cases) {
        // Start comes first because it makes a new hero; values set before it could be lost. They
        // are set for each case, since a jump by Tgp takes the gold.
        Start(1, 10, 10);
        Flag(30) = 2;
        gGame.questState[4] = 1;
        gGame.pc.gold = 50;
        gGame.pc.alignment = 2;
        gGame.pc.food = 1;
        gLevel.scripts[0] = Script{};
        lines[0] = 0;
        Add(c.op, c.ops);
        Txt("fell through");
        Add(Op::End);
        Add(Op::Mrk, {1});
        Txt("jumped");
        ASSERT_TRUE(Play("")) << c.what;
        EXPECT_EQ(Traced("jumped"), c.jumps) << c.what;
        EXPECT_NE(Traced("fell through"), c.jumps) << c.what;
    }
}

// With a name of 12, the 47 characters before the % in the second case make 59, which is not under
// 59, so the name is left out. In the third case 46 + 12 = 58 fits. The x is dropped because 50 is
// passed, and the cut to 56 leaves ten letters of the name.
TEST_F(ScriptTest, NameLinesMakeRoomForTheName) {
    SetFixedString(gGame.pc.name, "Bartholomew!");  // 12 characters
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"Well met, %.", "Well met, Bartholomew!."},
        // The name fits while the line stays under 59 characters.
        {"1234567890123456789012345678901234567890123456 %", "1234567890123456789012345678901234567890123456 "},
        // Copying stops at 50 characters, and the line is cut to 56.
        {"123456789012345678901234567890123456789012345 %x",
         "123456789012345678901234567890123456789012345 Bartholome"},
    };
    for (const Case& c : cases) {
        gLevel.scripts[0] = Script{};
        lines[0] = 0;
        Add(Op::Ntx, {}, c.text);
        ASSERT_TRUE(Play(""));
        EXPECT_TRUE(Traced(std::string("\"") + c.shown + "\"")) << c.text;
    }
}

// Flag 40 counts the rounds. More than 1000 must pass before the stop, so a long loop that does
// end is not cut off early.
TEST_F(ScriptTest, ALoopThatNeverWaitsIsStopped) {
    Add(Op::Mrk, {1});
    Add(Op::Sef, {40, FlagOp::Add, 1});
    Add(Op::Got, {1});
    ASSERT_TRUE(Play("press Enter"));
    EXPECT_TRUE(Traced("ERROR: the script runs in circles"));
    EXPECT_GT(Flag(40), 1000);
}

TEST_F(ScriptTest, AMenuThatComesBackStillWorksRoundAfterRound) {
    // Each round counts to 400 before it asks: 30 rounds run far more lines
    // than the loop budget, but every answer starts the count again.
    Add(Op::Mrk, {1});
    // Flag 41 counts rounds and flag 42 the inner steps. The jump back to mark 3 is taken until
    // flag 42 reaches 400, which makes about 800 lines a round.
    Add(Op::Sef, {41, FlagOp::Add, 1});
    Add(Op::Sef, {42, FlagOp::Set, 0});
    Add(Op::Mrk, {3});
    Add(Op::Sef, {42, FlagOp::Add, 1});
    Add(Op::Iff, {42, FlagCmp::Less, 400, 3});
    Add(Op::Use, {1, 2});
    Add(Op::Mrk, {2});
    Add(Op::Pen);
    std::string replay;
    for (int i = 0; i < 30; ++i) replay += "press 1\n";
    replay += "press 2\npress L\n";
    ASSERT_TRUE(Play(replay));
    // One round before the first answer and one after each of the 30 answers for mark 1 make 31.
    EXPECT_EQ(Flag(41), 31);
    EXPECT_FALSE(Traced("runs in circles"));
}

}  // namespace
}  // namespace playtest
