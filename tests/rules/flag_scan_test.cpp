/*
 * Checks the scans that go through the level files and report where flags, items, event types and
 * tiles are used, which flags are free and which events lack a text. A test builds a level in the
 * global gLevel and gLevelEvents, writes it out under a number with Save, and compares the scan's
 * report lines word for word. A scan sees only levels that were saved, unless its range also
 * carries a level being edited. The last test goes the other way and reads a map cell back out of
 * such lines.
 */
#include "rules/flag_scan.h"

#include <cstring>
#include <memory>

#include "data/data_fixture.h"
#include "data/world_fields.h"
#include "rules/level_check.h"

namespace {

class FlagScanTest : public DataTest {
protected:
    // Both general flags are set to -1, which counts as no flag, so an event uses just the flags a
    // test gives it. Other fields keep what NewEvent put there.
    static Event Ev(int16_t type) {
        Event e = NewEvent(type);
        e.condFlag = e.doneFlag = -1;
        return e;
    }
    static Event Trap(int16_t flag) {
        Event e = Ev(EventType::Trap);
        e.trap.statusFlag = flag;
        return e;
    }
    static Event Chest(int16_t status, int16_t items) {
        Event e = Ev(EventType::Chest);
        e.chest.statusFlag = status;
        e.chest.itemFlag = items;
        return e;
    }
    // Ends one level and begins the next: once written, the level in memory is wiped, so whatever
    // a test places afterwards belongs to the following Save. A failed ASSERT returns from this
    // helper only, and the test goes on.
    static void Save(int number) {
        ASSERT_TRUE(SaveLevelFile(LevelPath(number)));
        ClearEvents();
        NewLevel(1);
    }
    // Takes the opcode by its name, so the tests hold no opcode numbers. Only the first operand is
    // set, the one the flag and item scans are tested with.
    static void ScriptLine(int s, int line, const char* op, int16_t op1) {
        int code = -1;
        ASSERT_TRUE(WorldOpcodeOf(op, code));
        gLevel.scripts[s].opcode[line] = static_cast<int16_t>(code);
        gLevel.scripts[s].operand[line][0] = op1;
    }
    // With `except` at -1 no level is left out; a level number there skips that level.
    static ScanRange All(int except = -1) {
        ScanRange r;
        r.except = except;
        return r;
    }
    // The level and its events are globals that outlive a test, so each test starts by blanking
    // them.
    void SetUp() override {
        DataTest::SetUp();
        ClearEvents();
        NewLevel(1);
    }
};

TEST_F(FlagScanTest, ConflictsKeepTheNeighbourRuleAndCountEveryChestItemFlag) {
    // A trap spread over three cells is one trap; the same flag two cells on is another.
    for (int x : {5, 6, 7}) SetEventAt(x, 5, Trap(200));
    // Three cells could each clash with this one, yet a single line is expected, naming the first
    // of them, X=5. Cells 5 and 7 do not touch and still give no line of their own.
    SetEventAt(9, 5, Trap(200));
    // Two chests sharing their item flags, each with its own status flag.
    SetEventAt(20, 20, Chest(10, 300));
    // The status flags 10 and 11 differ, so these chests can clash only over their items.
    SetEventAt(30, 30, Chest(11, 300));
    Save(1);
    const std::vector<std::string> lines = FlagConflicts(All(), true);
    // One line for the trap and six for the chests, as item flag 300 stands for the run 300 to
    // 305.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "Trap = Flag 200 conflict  between (Lvl=1 ,X=5 ,Y=5)and (lvl=1 ,X=9 ,Y=5)");
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(lines[1 + k], "Chest = Flag " + std::to_string(300 + k) +
                                    " conflict  between (Lvl=1 ,X=20 ,Y=20)and (lvl=1 ,X=30 ,Y=30)");
    EXPECT_EQ(FlagConflicts(All(), false).size(), 1u);  // the item flags only with the items option
}

TEST_F(FlagScanTest, ExceptLeavesALevelOutAndMissingOrDamagedLevelsAreSkipped) {
    SetEventAt(1, 1, Trap(50));
    Save(1);
    // The same cell as on level 1, but sharing a flag across levels is a conflict however close
    // the coordinates are.
    SetEventAt(1, 1, Trap(50));
    Save(4);
    std::ofstream(root / "LevelData" / "Level2.dat") << "short";  // damaged
    // Level 3 does not exist and level 2 is too short, so this one line also shows that the scan
    // goes on past both and reaches level 4. Leaving out either end of the pair removes the
    // conflict.
    EXPECT_EQ(FlagConflicts(All(-1), true).size(), 1u);
    EXPECT_EQ(FlagConflicts(All(4), true).size(), 0u);
    EXPECT_EQ(FlagConflicts(All(1), true).size(), 0u);
}

TEST_F(FlagScanTest, FreeFlagRuns) {
    // Nothing but the program's own flags.
    std::vector<std::string> free = FreeFlagEntries(All());
    ASSERT_FALSE(free.empty());
    // No level has been saved yet, so what is not free here belongs to the program. Flag 0 is in
    // no run; the list starts at 1.
    EXPECT_EQ(free.front(), "Free = 1 - 140");
    EXPECT_EQ(free.back(), "Free = 3457 - 4999");
    // One free flag between two used ones, a range of item flags, a script flag.
    Event a = Ev(EventType::Text);
    a.condFlag = 500;
    a.doneFlag = 502;
    SetEventAt(2, 2, a);
    Event items = Ev(EventType::Items);
    // An item heap takes seven flags from its first one, one more than a chest.
    items.items.itemFlag = 600;  // 600..606
    SetEventAt(3, 3, items);
    ScriptLine(0, 4, "SEF", 4998);
    ScriptLine(1, 0, "IFF", 1);
    Save(7);
    free = FreeFlagEntries(All());
    // Testing a flag uses it as much as setting it does: the IFF on flag 1 moves the start of the
    // first run to 2.
    EXPECT_EQ(free.front(), "Free = 2 - 140");
    EXPECT_NE(std::find(free.begin(), free.end(), "Free = 501"), free.end());
    EXPECT_NE(std::find(free.begin(), free.end(), "Free = 503 - 599"), free.end());
    // The run begins after the heap's last flag, 606, and ends where the program's own flags go on
    // at 1764.
    EXPECT_NE(std::find(free.begin(), free.end(), "Free = 607 - 1763"), free.end());
    // SEF uses 4998, which leaves 4999 alone. A lone last flag is written with both ends, unlike
    // the lone 501 above.
    EXPECT_EQ(free.back(), "Free = 4999 - 4999");
}

TEST_F(FlagScanTest, SearchesListScriptsThenEventsAndCountBothTileLayers) {
    ScriptLine(2, 9, "SEF", 0);
    ScriptLine(3, 1, "GIT", 45);
    Event e = Ev(EventType::Text);
    e.condFlag = 0;
    SetEventAt(4, 6, e);
    Event item = Ev(EventType::Item);
    item.item.item = 45;
    SetEventAt(8, 1, item);
    // Both layers of one cell hold the tile and count separately, so with the one at 3,3 the total
    // is 3.
    gLevel.bottomLayer[0][0] = 77;
    gLevel.topLayer[0][0] = 77;
    gLevel.topLayer[3][3] = 77;
    Save(3);
    // The fresh item's flag word is 0 too.
    EXPECT_EQ(FindFlagUses(All(), 0),
              (std::vector<std::string>{"Flag 0 found : (Lvl=3, Script=2, Line=9)", "Flag 0 found : (Lvl=3, X=4, Y=6)",
                                        "Flag 0 found : (Lvl=3, X=8, Y=1)"}));
    EXPECT_EQ(FindItemUses(All(), 45),
              (std::vector<std::string>{"Item 45 found : (Lvl=3, Script=3, Line=1)", "Item 45 found : (Lvl=3, X=8, Y=1)"}));
    EXPECT_EQ(FindEventUses(All(), EventType::Item), (std::vector<std::string>{"Found : (Lvl=3, X=8, Y=1)"}));
    EXPECT_EQ(CountTileUses(All(), 77), 3);
    // Neither event was given a text, so both are listed, whatever their type.
    EXPECT_EQ(MissingTexts(All()),
              (std::vector<std::string>{"Missing Text = ( lvl=3, X=4, Y=6 )", "Missing Text = ( lvl=3, X=8, Y=1 )"}));
}

TEST_F(FlagScanTest, TheLevelInMemoryIsScannedInPlaceOfItsFileAndLeftAsItWas) {
    SetEventAt(1, 1, Trap(70));
    Save(2);
    // Level 2 being edited, not saved: its trap moved to another flag.
    ASSERT_TRUE(LoadLevel(2, true));
    EventAt(1, 1)->trap.statusFlag = 71;
    SetEventAt(10, 10, Trap(71));
    // A scan has to load other levels, and this image, compared at the end, shows that doing so
    // does not disturb the one being edited.
    const std::string before = LevelImage();
    ScanRange r = All();
    r.editedNumber = 2, r.edited = &gLevel, r.editedEvents = gLevelEvents;
    EXPECT_EQ(FlagConflicts(r, true).size(), 1u);
    EXPECT_EQ(FindFlagUses(r, 70).size(), 0u);
    // Flag 70 is free again because only the saved file uses it, so the first run stops just
    // before 71.
    EXPECT_EQ(FreeFlagEntries(r)[0], "Free = 1 - 70");
    EXPECT_EQ(LevelImage(), before);
}

TEST_F(FlagScanTest, TheSwitchesOfOneOrderPuzzleShareTheirFlag) {
    auto order = [](int16_t flag, int16_t no) {
        Event e = Ev(EventType::Order);
        e.order.statusFlag = flag;
        e.order.orderNo = no;
        return e;
    };
    // Order numbers 0, 1 and 2 on one level make a single puzzle, so these three give no conflict
    // among themselves.
    for (int k = 0; k < 3; ++k) SetEventAt(30 + k, 38, order(1516, static_cast<int16_t>(k)));
    // A second puzzle on one flag: its first switch repeats an order number.
    SetEventAt(10, 10, order(400, 0));
    SetEventAt(10, 12, order(400, 1));
    SetEventAt(12, 10, order(400, 0));
    // A fire on a puzzle's flag.
    SetEventAt(20, 20, order(600, 0));
    Event fire = Ev(EventType::Fire);
    fire.fire.fireFlag = 600;
    SetEventAt(22, 20, fire);
    // Its order number is new, yet it is reported too: once something other than a switch uses the
    // flag, the switches no longer count as one puzzle. Each line is named after the second event
    // of its pair, hence "Fire" for the cell at 22,20.
    SetEventAt(24, 20, order(600, 1));
    Save(5);
    // Number 3 would continue the puzzle on level 5, but a puzzle does not reach across levels, so
    // it conflicts.
    SetEventAt(1, 1, order(1516, 3));  // the same flag on another level
    Save(6);
    EXPECT_EQ(FlagConflicts(All(), true),
              (std::vector<std::string>{
                  "Order Switch = Flag 400 conflict  between (Lvl=5 ,X=10 ,Y=10)and (lvl=5 ,X=12 ,Y=10)",
                  "Fire = Flag 600 conflict  between (Lvl=5 ,X=20 ,Y=20)and (lvl=5 ,X=22 ,Y=20)",
                  "Order Switch = Flag 600 conflict  between (Lvl=5 ,X=20 ,Y=20)and (lvl=5 ,X=24 ,Y=20)",
                  "Order Switch = Flag 1516 conflict  between (Lvl=5 ,X=30 ,Y=38)and (lvl=6 ,X=1 ,Y=1)"}));
}

TEST_F(FlagScanTest, MissingTextsAreTheTextsAnEventWouldShowAndAgreeWithTheLevelCheck) {
    // Text 3 is the only one given any words; the cases below rely on text 7 and text 9 being
    // empty.
    std::strncpy(gLevel.texts[3][0], "Hello", kTextLineSize);
    const struct {
        int16_t type, activeText, elseText;
        bool missing;
    } cases[] = {
        {EventType::Script, -1, -1, false},  // runs its script, shows no text
        {EventType::Fire, -1, -1, false},
        {EventType::Door, -1, -1, false},    // a door without a text says nothing
        {EventType::Items, -1, -1, true},    // "MISSING TEXT MESSAGE!" over the heap
        {EventType::Text, -1, -1, true},
        {EventType::Text, 3, -1, false},
        {EventType::Text, kNoText, -1, false},
        {EventType::Text, 7, -1, true},      // an empty text
        {EventType::Script, 60, -1, true},   // past the table
        {EventType::Npc, -1, 9, true},       // the empty text shown while inactive
        {EventType::Npc, -1, 3, false},
    };
    std::vector<std::string> expected;
    for (int k = 0; k < static_cast<int>(std::size(cases)); ++k) {
        Event e = Ev(cases[k].type);
        e.activeText = cases[k].activeText;
        e.elseText = cases[k].elseText;
        // Case k lies at X=k in one row, so the scan's lines come in the order of the table and
        // can be compared with `expected` directly.
        SetEventAt(k, 5, e);
        EXPECT_EQ(TextMissing(gLevel, e), cases[k].missing) << k;
        if (cases[k].missing) expected.push_back("Missing Text = ( lvl=2, X=" + std::to_string(k) + ", Y=5 )");
        // A number the level check finds wrong is missing here too.
        bool checked = false;
        // The level already holds the events of earlier cases, so only problems at this case's
        // cell count. The agreement is asked one way only: a text may be missing here without the
        // level check complaining.
        for (const LevelProblem& p : CheckLevel(gLevel, gLevelEvents, [](int) { return true; }))
            checked = checked || (p.x == k && p.y == 5 && p.text.find("Text") != std::string::npos);
        if (checked) {
            EXPECT_TRUE(cases[k].missing) << k;
        }
    }
    Save(2);
    EXPECT_EQ(MissingTexts(All()), expected);
}

TEST(ReportLineCell, ReadsTheCellOfEveryKindOfLine) {
    const struct {
        const char* line;
        bool has;
        int level, x, y;
    } cases[] = {
        {"Flag 5 found : (Lvl=3, X=4, Y=49)", true, 3, 4, 49},
        {"Found : (Lvl=12, X=0, Y=7)", true, 12, 0, 7},
        {"Missing Text = ( lvl=2, X=10, Y=11 )", true, 2, 10, 11},
        {"Trap = Flag 200 conflict  between (Lvl=1 ,X=5 ,Y=5)and (lvl=6 ,X=9 ,Y=8)", true, 6, 9, 8},
        {"Flag 5 found : (Lvl=3, Script=2, Line=17)", false, 0, 0, 0},
        {"Free = 1 - 140", false, 0, 0, 0},
        {"Found : (Lvl=3, X=50, Y=1)", false, 0, 0, 0},
    };
    // A conflict line names two cells and the second is the one returned. A script line has a
    // level but no cell, and X=50 lies past the last column, 49, so both are refused.
    for (const auto& c : cases) {
        int level = 0, x = 0, y = 0;
        EXPECT_EQ(ReportLineCell(c.line, level, x, y), c.has) << c.line;
        // After a refusal the three numbers are not looked at, so nothing is promised about them.
        if (!c.has) continue;
        EXPECT_EQ(level, c.level) << c.line;
        EXPECT_EQ(x, c.x) << c.line;
        EXPECT_EQ(y, c.y) << c.line;
    }
}

}  // namespace
