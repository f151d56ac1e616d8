/*
 * Checks the actions a player aims at a neighbouring cell: closing a door (mode 0), removing a
 * trap (mode 1) and digging (mode 2). Each test puts an event east of the character and runs
 * DirectionAction under a key script whose first key picks the direction; some call DigFound
 * directly to skip the digging. Results are read from the flags, the character and the trace of
 * the latest run.
 */
#include "events/field_actions.h"

#include <cstring>

#include "event_fixture.h"
#include "rules/items.h"

namespace playtest {
namespace {

// The character stands at (10, 10); the cell acted on is east of it.
constexpr int kX = 11, kY = 10;

class FieldActionsTest : public EventTest {
protected:
    static void Named(int item, const char* name) { SetFixedString(gItems[item].name, name); }
    // False means the script ran out while the action still wanted a key, so asserting the result
    // also proves that the action ended by itself.
    bool Act(int mode, const std::string& replay) {
        return Run(replay, [mode] { DirectionAction(mode); });
    }
    // Flag 60 holds the trap's own state and flag 61 is written by the done action, so a test can
    // tell the two apart.
    Event& Trap(int reqPerception, int reqDex) {
        Event& e = Put(kX, kY, EventType::Trap);
        e.trap.damageType = 1;
        e.trap.reqPerception = static_cast<int16_t>(reqPerception);
        e.trap.reqDex = static_cast<int16_t>(reqDex);
        e.trap.statusFlag = 60;
        e.doneFlag = 61;
        e.doneOp = FlagOp::Set;
        e.doneValue = 1;
        return e;
    }
};

TEST_F(FieldActionsTest, ClosingADoorOnlyClosesAnOpenOne) {
    struct Case {
        const char* what;
        int16_t type;
        int16_t before, after;  // the DOOR's flag, or the SIMPLE DOOR's open word
    } cases[] = {
        {"an open door", EventType::Door, 1, 3},
        {"a broken door", EventType::Door, 2, 2},
        {"a locked door", EventType::Door, 4, 4},
        {"an open simple door", EventType::SimpleDoor, 1, 0},
        {"a closed simple door", EventType::SimpleDoor, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh level drops the previous row's door. Flag 70 needs no reset because each DOOR
        // row sets it.
        FreshLevel();
        Event& e = Put(kX, kY, c.type);
        if (c.type == EventType::Door) {
            e.door.statusFlag = 70;
            Flag(70) = c.before;
        } else {
            e.simpleDoor.open = c.before;
        }
        ASSERT_TRUE(Act(0, "press Right")) << c.what;
        // A DOOR keeps its state in a flag, 1 turning to 3 when closed, while a SIMPLE DOOR keeps
        // it in the event itself. The event is therefore looked up again in the cell.
        const int16_t now = c.type == EventType::Door ? Flag(70) : EventAt(kX, kY)->simpleDoor.open;
        EXPECT_EQ(now, c.after) << c.what;
    }
    // Something standing in the doorway keeps it open.
    FreshLevel();
    // The door starts open, so a result of 1 can only mean that the block stopped the closing.
    Put(kX, kY, EventType::SimpleDoor).simpleDoor.open = 1;
    gOccupancy[kX][kY].kind = Occupant::Block;
    ASSERT_TRUE(Act(0, "press Right"));
    EXPECT_EQ(EventAt(kX, kY)->simpleDoor.open, 1);
    // Leaving acts on nothing.
    ASSERT_TRUE(Act(0, "press L"));
}

TEST_F(FieldActionsTest, RemovingATrapNeedsSightToolsAndDexterity) {
    // The rows fix the order of the checks. An unseen trap says nothing, and true seeing replaces
    // only the perception test. The row without tools also asks for dexterity 99, yet hears about
    // the tools, so these are checked first.
    struct Case {
        const char* what;
        int reqPerception, reqDex;
        bool tools, trueSeeing;
        const char* told;
        bool disarmed;
    } cases[] = {
        {"not spotted", 20, 1, true, false, nullptr, false},
        {"true seeing spots it", 20, 1, true, true, "You have successfully", true},
        {"no tools: no dexterity test", 1, 99, false, false, "You require Thieves Tools", false},
        {"too clumsy", 1, 99, true, false, "The trap resists your", false},
        {"disarmed", 1, 1, true, false, "You have successfully", true},
    };
    Named(48, "Thieves' Tools");
    for (const Case& c : cases) {
        // Start comes before Trap because it sets up the level anew; it also clears flags 60 and
        // 61 from the row before.
        Start(1, 10, 10);
        Trap(c.reqPerception, c.reqDex);
        if (c.tools) {
            ASSERT_TRUE(GiveItem(48, 0, 0));
        }
        Pc().trueSeeing = c.trueSeeing;
        const int32_t xp = Pc().experience;
        ASSERT_TRUE(Act(1, "press Right\npress L")) << c.what;
        if (c.told) {
            EXPECT_TRUE(Traced(c.told)) << c.what;
            EXPECT_TRUE(Traced("text 465 120 \"You examine the Cold\"")) << c.what;
        }
        // A status of -1 marks the trap as disarmed. Only then do the done action and the 3
        // experience points follow.
        EXPECT_EQ(Flag(60) == -1, c.disarmed) << c.what;
        EXPECT_EQ(Flag(61) == 1, c.disarmed) << c.what << ": the done action";
        EXPECT_EQ(Pc().experience, xp + (c.disarmed ? 3 : 0)) << c.what;
    }
    // Once disarmed it is left alone: no screen, no more experience.
    const int32_t xp = Pc().experience;
    // One key is enough here: with no screen opened, nothing waits for L.
    ASSERT_TRUE(Act(1, "press Right"));
    EXPECT_EQ(Pc().experience, xp);
    EXPECT_FALSE(Traced("You examine"));
}

TEST_F(FieldActionsTest, DiggingAPlainCellWaitsForL) {
    EXPECT_FALSE(Act(2, "press Right\npress Enter\npress Escape")) << "only L ends it";
    ASSERT_TRUE(Act(2, "press Right\npress L"));
    EXPECT_TRUE(Traced("text 465 132 \"but discover nothing.\""));
}

TEST_F(FieldActionsTest, ADugHoleGivesWhatItHolds) {
    Event& e = Put(kX, kY, EventType::Dig);
    e.dig.dugFlag = 80;
    e.dig.destMap = 2;
    e.dig.destX = 5;
    e.dig.destY = 6;
    e.activeText = 1;
    Text(1, 0, "A tunnel! Go down?");
    // Refusing with N still marks the hole as dug in flag 80, but the character stays on level 1.
    ASSERT_TRUE(Act(2, "press Right\npress N"));
    EXPECT_EQ(Flag(80), 1);
    EXPECT_TRUE(Traced("A tunnel! Go down?"));
    EXPECT_EQ(Pc().level, 1);

    // Entering the hole directly asks the same question again, and Y leads to (5, 6) on level 2,
    // which the fixture saved beforehand.
    ASSERT_TRUE(Run("press Y", [] { DigFound(kX, kY); }));
    EXPECT_EQ(Pc().level, 2);
    EXPECT_EQ(Pc().x, 5);
    EXPECT_EQ(Pc().y, 6);
}

TEST_F(FieldActionsTest, ABuriedItemIsOffered) {
    Named(30, "Old Coin");
    Event& e = Put(kX, kY, EventType::Dig);
    e.dig.dugFlag = 80;
    e.dig.itemFlag = 81;
    e.dig.item = 30;
    ASSERT_TRUE(Run("press 1\npress D", [] { DigFound(kX, kY); }));
    EXPECT_EQ(Flag(80), 1);
    EXPECT_TRUE(InventoryHas(30));
}

TEST_F(FieldActionsTest, AHoleWithoutAFlagDoesNothing) {
    Event& e = Put(kX, kY, EventType::Dig);
    e.dig.dugFlag = -1;
    // A destination is set, so the missing flag alone must stop the hole. The empty script would
    // also fail the run if it asked for a key.
    e.dig.destMap = 2;
    const GameState before = gGame;
    ASSERT_TRUE(Run("", [] { DigFound(kX, kY); }));
    EXPECT_EQ(std::memcmp(&before, &gGame, sizeof before), 0);
}

}  // namespace
}  // namespace playtest
