/*
 * Checks CheckLevel by damaging a small level on purpose and comparing the reported lines word for
 * word. Clean builds a level that should give no report, a case then makes its change through the
 * static helpers, and Lines runs the checker and turns each problem into text. The complete list
 * is compared, so an extra report fails a case just as a missing one does. The helpers write to
 * the global level and monster table, so the level has to be rebuilt before each change.
 */
#include "rules/level_check.h"

#include <functional>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/world_fields.h"

namespace {

constexpr int kWide = 7;  // a monster two cells wide (its picture)

class LevelCheckTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Clean();
    }
    // Static, and separate from SetUp, so the table loops can rebuild the level between cases and
    // the captureless lambdas can use the helpers without a fixture object.
    static void Clean() {
        // The whole record is replaced, so a walksThroughWalls flag set earlier cannot survive a
        // rebuild and hide the wall report.
        gMonsters[kWide] = MonsterDef{};
        // The picture decides the width: standing at (10, 10), this monster also covers (11, 10),
        // the cell that the wall cases change.
        gMonsters[kWide].pic = 400;
        // A small clean level: a text shown from a cell, a monster, a
        // conversation with its mark and a choice, an exit to level 2.
        ResetLevel();
        NewLevel(1);
        // Only text 3 is given words here; the cases point at 5 and 6 when they need an empty
        // text.
        SetFixedString(gLevel.texts[3][0], "A cold wind.");
        Event text = NewEvent(EventType::Text);
        text.activeText = 3;
        SetEventAt(4, 4, text);
        SetEventAt(10, 10, Npc(100, kWide));
        Event talk = NewEvent(EventType::Script);
        talk.script.script = 1;
        // Because this event runs script 1, problems in that script are reported at "20,5".
        // Scripts 3 and 4, which no event runs, are reported at "-".
        SetEventAt(20, 5, talk);
        // Each operand is valid on purpose: choice 2 has its mark on the next line, item 12 and
        // quest 4 lie inside their tables, and TEL goes to level 2, the one level Lines says
        // exists.
        Line(1, 0, "USE", {2, 0, 0, 0, 0});
        Line(1, 1, "MRK", {2});
        Line(1, 2, "GIT", {12});
        Line(1, 3, "SEQ", {4, 1});
        Line(1, 4, "TEL", {2, 5, 5});
        gLevel.exitLevel[Edge::North] = 2;
    }
    // Dereferences without a check, so use it only for a cell that already holds an event. The
    // reference lets a case edit the placed event directly.
    static Event& At(int x, int y) { return *EventAt(x, y); }
    // A chest at (6, 7) on the given access code.
    static Event& Chest(int16_t pic, int16_t access) {
        Event c = NewEvent(EventType::Chest);
        c.chest.pic = pic;
        SetEventAt(6, 7, c);
        // The access code decides whether the chest can be walked onto. Cases about something else
        // pass Blocked, so that the bump report does not join the line they expect.
        gLevel.accessLayer[6][7] = access;
        return At(6, 7);
    }
    static Event Npc(int16_t flag, int16_t monster) {
        Event e = NewEvent(EventType::Npc);
        e.npc.statusFlag = flag;
        e.npc.monsterNumber = monster;
        return e;
    }
    // Writes only the operands it is given; the others keep their old values when a line is
    // replaced. That is why the USE case without a choice spells out all five zeros: an empty list
    // would leave the 2 from Clean in place.
    static void Line(int s, int l, const char* op, std::vector<int16_t> operands) {
        int code = -1;
        // A failed ASSERT leaves only this helper, which must therefore return void; the test is
        // marked as failed but its caller carries on.
        ASSERT_TRUE(WorldOpcodeOf(op, code));
        gLevel.scripts[s].opcode[l] = static_cast<int16_t>(code);
        for (size_t k = 0; k < operands.size(); ++k) gLevel.scripts[s].operand[l][k] = operands[k];
    }
    static std::vector<std::string> Lines() {
        std::vector<std::string> out;
        // The lambda stands in for the list of existing levels and accepts only 2, so the 6, 7, 8
        // and 9 used in the cases all count as missing.
        for (const LevelProblem& p : CheckLevel(gLevel, gLevelEvents, [](int n) { return n == 2; }))
            out.push_back(ProblemLine(p));
        return out;
    }
};

TEST_F(LevelCheckTest, ACleanLevelHasNoProblems) { EXPECT_EQ(Lines(), std::vector<std::string>{}); }

TEST_F(LevelCheckTest, EachSlipGivesItsLine) {
    const struct {
        const char* name;
        std::function<void()> slip;
        // Empty means the change must not be reported at all.
        std::string line;
    } cases[] = {
        {"go-to to a missing mark", [] { Line(1, 5, "GOT", {9}); },
         "20,5: script 1 line 5: GOT goes to mark 9, which script 1 does not have"},
        {"USE with no choice", [] { Line(1, 0, "USE", {0, 0, 0, 0, 0}); },
         "20,5: script 1 line 0: USE offers no choice (no operand above 0)"},
        {"a script no event runs", [] { Line(4, 0, "GOT", {1}); },
         "-: script 4 line 0: GOT goes to mark 1, which script 4 does not have"},
        {"exit to a missing level", [] { gLevel.exitLevel[Edge::West] = 7; },
         "-: the west exit leads to level 7, which does not exist"},
        {"alternative exit", [] { gLevel.exitFlag[Edge::North] = 40, gLevel.altExitLevel[Edge::North] = 8; },
         "-: the north alternative exit leads to level 8, which does not exist"},
        {"portal to a missing level",
         [] {
             Event p = NewEvent(EventType::Portal);
             p.portal.destMap = 9;
             SetEventAt(30, 31, p);
         },
         "30,31: the portal at (30, 31) leads to level 9, which does not exist"},
        {"a relative portal stays", [] {
             // Same destination as the case before, but with relative set destMap is not judged as
             // a level number.
             Event p = NewEvent(EventType::Portal);
             p.portal.destMap = 9, p.portal.relative = 1;
             SetEventAt(30, 31, p);
         }, ""},
        {"script teleport", [] { Line(1, 4, "TEL", {6, 5, 5}); },
         "20,5: script 1 line 4: TEL in script 1 leads to level 6, which does not exist"},
        {"empty text", [] { At(4, 4).activeText = 5; }, "4,4: activeText 5 is empty"},
        {"empty else text", [] { At(4, 4).elseText = 6; }, "4,4: elseText 6 is empty"},
        {"text past the table", [] { At(4, 4).activeText = 51; }, "4,4: activeText 51 is not a text (0..49)"},
        {"empty script", [] { At(20, 5).script.script = 2; }, "20,5: script 2 is empty"},
        {"item past the table", [] { Chest(600, Access::Blocked).chest.item[2].item = 300; },
         "6,7: item 300 is past the item table (0..299)"},
        {"a chest on open ground", [] { Chest(600, Access::Open); },
         "6,7: CHEST answers only a bump, but its cell can be walked onto: block it (access 817)"},
        {"a lever on water", [] {
             SetEventAt(6, 7, NewEvent(EventType::Switch));
             gLevel.accessLayer[6][7] = Access::Water;
         }, "6,7: SWITCH answers only a bump, but its cell can be walked onto: block it (access 817)"},
        {"a chest in a wall with no picture", [] { Chest(0, Access::Wall); },
         "6,7: chest pic 0 draws nothing: give it a picture"},
        {"script item past the table", [] { Line(1, 2, "GIT", {300}); },
         "20,5: script 1 line 2: GIT names item 300, past the item table (1..299)"},
        {"quest past the table", [] { Line(1, 3, "SEQ", {50, 1}); },
         "20,5: script 1 line 3: SEQ names quest 50, past the quest table (0..49)"},
        {"monster past the table", [] { At(10, 10).npc.monsterNumber = 200; },
         "10,10: monster 200 is past the monster table (0..199)"},
        {"two monsters on one status flag", [] { SetEventAt(14, 12, Npc(100, 1)); },
         "14,12: monster shares status flag 100 with the monster at (10, 10)"},
        {"monster on flag 0", [] { At(10, 10).npc.statusFlag = 0; },
         "10,10: monster on status flag 0, which every turn clears: it never stays dead"},
        {"wide monster across a wall", [] { gLevel.accessLayer[11][10] = Access::Wall; },
         "10,10: monster 7 stands across a wall at (11, 10)"},
        {"wide monster past the edge", [] { SetEventAt(49, 3, Npc(101, kWide)); },
         "49,3: monster 7 reaches past the map edge"},
        // Older levels started some flag operations at 0, a comparison.
        {"kill flag with a comparison", [] { At(10, 10).npc.killFlag = 120, At(10, 10).npc.killOp = 0; },
         "10,10: killOp is the comparison >, not set, add or sub: killFlag 120 never changes"},
        {"done flag with a comparison", [] { At(4, 4).doneFlag = 7, At(4, 4).doneOp = 3; },
         "4,4: doneOp is the comparison <=, not set, add or sub: doneFlag 7 never changes"},
        {"sleep flag with no operation", [] {
             Event e = NewEvent(EventType::IfSleepHere);
             e.ifSleepHere.sleepFlag = 40, e.ifSleepHere.sleepOp = -1;
             SetEventAt(8, 9, e);
         }, "8,9: sleepOp is -1, not set, add or sub: sleepFlag 40 never changes"},
        {"a fresh event's kill flag is set", [] { At(10, 10).npc.killFlag = 120; }, ""},
        {"a comparison on no flag does no harm", [] {
             // Both operations are comparisons, yet neither is reported, because flag 0 and flag
             // -1 hold nothing worth changing. Compare killFlag 120 with killOp 0 above, which is.
             Event e = NewEvent(EventType::Search);
             e.search.successOp = 0;  // flag 0, cleared every turn anyway
             SetEventAt(8, 9, e);
             gLevel.accessLayer[8][9] = Access::Blocked;
             At(4, 4).doneOp = 0;     // doneFlag -1
         }, ""},
    };
    for (const auto& c : cases) {
        // Without this, the previous case's damage would stay and add its own line to the result.
        Clean();
        c.slip();
        // An empty string must become an empty list, not a list holding one empty line.
        const std::vector<std::string> want = c.line.empty() ? std::vector<std::string>{} : std::vector{c.line};
        EXPECT_EQ(Lines(), want) << c.name;
    }
}

// END stops without showing the window: text drawn since the last wait
// (PEN, USE, GAN) is never seen. Every path counts, through branches and CSC.
TEST_F(LevelCheckTest, TextThatEndsUnshown) {
    const std::string tail = " after text, which is never shown: end with PEN instead";
    const struct {
        const char* name;
        std::function<void()> script;
        std::vector<std::string> lines;
    } cases[] = {
        {"reports then END", [] { Line(1, 4, "END", {}); }, {"20,5: script 1 line 4: END" + tail}},
        {"PEN shows it", [] { Line(3, 0, "TXT", {}), Line(3, 1, "PEN", {}), Line(3, 2, "END", {}); }, {}},
        {"nothing drawn after the choice", [] {
             Line(3, 0, "TXT", {}), Line(3, 1, "USE", {1}), Line(3, 2, "MRK", {1}), Line(3, 3, "END", {});
         }, {}},
        {"a branch that skips the PEN", [] {
             Line(3, 0, "TXT", {}), Line(3, 1, "IFF", {5, 5, 1, 7}), Line(3, 2, "PEN", {});
             Line(3, 3, "MRK", {7}), Line(3, 4, "END", {});
         }, {"-: script 3 line 4: END" + tail}},
        {"into another script", [] {
             Line(3, 0, "GGP", {10}), Line(3, 1, "CSC", {4, 2});
             Line(4, 0, "PEN", {}), Line(4, 1, "MRK", {2}), Line(4, 2, "END", {});
         }, {"-: script 4 line 2: END" + tail}},
        {"off the last line", [] { Line(3, 0, "TXT", {}); }, {"-: script 3 runs off line 199" + tail}},
    };
    for (const auto& c : cases) {
        Clean();
        c.script();
        EXPECT_EQ(Lines(), c.lines) << c.name;
    }
}

TEST_F(LevelCheckTest, AWallWalkerMayStandAcrossAWall) {
    // The same wall without this flag gives the "stands across a wall" report in the table above.
    gMonsters[kWide].walksThroughWalls = 1;
    gLevel.accessLayer[11][10] = Access::Wall;
    EXPECT_EQ(Lines(), std::vector<std::string>{});
}

}  // namespace
