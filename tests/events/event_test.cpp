/*
 * Checks the flag rules behind events: when a condition holds, how the operators change a flag,
 * and which words a new event starts with. The tests work straight on the global game state and
 * level, without a replay, so the fixture resets both first. Conditions read the same flag array
 * that done actions write, so one event can switch another on or off.
 */
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class FlagsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGameState();
        ResetLevel();
    }
};

TEST_F(FlagsTest, ConditionCodes)
{
    Event ev = NewEvent(EventType::Door);
    EXPECT_TRUE(EventActive(ev));  // no condition flag
    ev.condFlag = 12;
    ev.condValue = 3;
    // Each row tests a flag value against condValue 3: operator 3 holds at 3 and fails at 4,
    // operator 5 holds at 3 and fails at -3. Codes 6, -1 and 99 fail even though the flag equals
    // 3.
    struct {
        int16_t op, flag;
        bool holds;
    } cases[] = {{0, 4, true},  {0, 3, false}, {1, 2, true},  {1, 3, false}, {2, 3, true},
                 {2, 2, false}, {3, 3, true},  {3, 4, false}, {4, 2, true},  {4, 3, false},
                 {5, 3, true},  {5, -3, false}, {6, 3, false}, {-1, 3, false}, {99, 3, false}};
    for (const auto& c : cases) {
        ev.condOp = c.op;
        gGame.flags[12] = c.flag;
        EXPECT_EQ(EventActive(ev), c.holds) << c.op << " " << c.flag;
    }
    ev.condFlag = -1;
    ev.condOp = 99;
    EXPECT_TRUE(EventActive(ev));  // no flag, whatever the operator
    ev.condFlag = 5000;            // not a flag: no condition
    EXPECT_TRUE(EventActive(ev));

    // By cell: an empty cell or one outside the map is never active.
    EXPECT_FALSE(EventActive(3, 3));
    EXPECT_FALSE(EventActive(-1, 3));
    SetEventAt(3, 3, NewEvent(EventType::Text));
    EXPECT_TRUE(EventActive(3, 3));
}

TEST_F(FlagsTest, FlagOperations)
{
    ApplyFlagOp(7, FlagOp::Set, 100);
    EXPECT_EQ(gGame.flags[7], 100);
    ApplyFlagOp(7, FlagOp::Add, 5);
    EXPECT_EQ(gGame.flags[7], 105);
    ApplyFlagOp(7, FlagOp::Subtract, 110);
    EXPECT_EQ(gGame.flags[7], -5);
    ApplyFlagOp(7, 4, 1);  // not an operation
    ApplyFlagOp(7, 8, 1);
    EXPECT_EQ(gGame.flags[7], -5);

    // Flags are 16 bits wide and wrap: 32767 + 1 becomes -32768, and taking 1 away brings 32767
    // back.
    gGame.flags[8] = 32767;
    ApplyFlagOp(8, FlagOp::Add, 1);
    EXPECT_EQ(gGame.flags[8], -32768);
    ApplyFlagOp(8, FlagOp::Subtract, 1);
    EXPECT_EQ(gGame.flags[8], 32767);

    int16_t before[kFlagCount];
    // Comparing the whole array shows that a bad index writes nowhere, not even into a
    // neighbouring flag.
    std::memcpy(before, gGame.flags, sizeof before);
    ApplyFlagOp(-1, FlagOp::Set, 9);
    ApplyFlagOp(5000, FlagOp::Set, 9);
    ApplyFlagOp(-2, FlagOp::Add, 9);
    EXPECT_EQ(std::memcmp(before, gGame.flags, sizeof before), 0);
    EXPECT_EQ(GetFlag(5000), 0);
    EXPECT_EQ(GetFlag(4999), 0);

    Event ev = NewEvent(EventType::Chest);
    ev.doneFlag = 4999;
    ev.doneOp = FlagOp::Set;
    ev.doneValue = 2;
    ApplyDoneAction(ev);
    EXPECT_EQ(gGame.flags[4999], 2);
}

TEST_F(FlagsTest, NewEventDefaults)
{
    Event ev = NewEvent(EventType::Switch);
    EXPECT_EQ(ev.type, EventType::Switch);
    EXPECT_EQ(ev.condFlag, -1);
    EXPECT_EQ(ev.condOp, -1);
    EXPECT_EQ(ev.doneOp, FlagOp::Set);
    EXPECT_EQ(ev.activeText, -1);
    EXPECT_EQ(ev.p[4], FlagOp::Set);  // the success operator
    for (int i = 0; i < kEventTypeWords; ++i) {
        if (i == 4) continue;
        EXPECT_EQ(ev.p[i], 0) << i;
    }
    // Which word holds a flag operator depends on the type. It starts as Set there, while word 2
    // of a Door, checked after the loop, stays 0.
    struct {
        int16_t type;
        int word;
    } withOp[] = {{EventType::Answer, 10}, {EventType::UseItem, 2},     {EventType::UseSpell, 2},
                  {EventType::PressurePad, 1}, {EventType::Puzzle, 2}, {EventType::PriseGems, 5}};
    for (const auto& c : withOp) EXPECT_EQ(NewEvent(c.type).p[c.word], FlagOp::Set) << c.type;
    EXPECT_EQ(NewEvent(EventType::Door).p[2], 0);
    EXPECT_STREQ(EventTitle(EventType::SimpleDoor), "SIMPLE (open/closed) DOOR EVENT");
    EXPECT_STREQ(EventTitle(EventType::Order), "");
    EXPECT_STREQ(EventTitle(765), "");
    EXPECT_STREQ(EventTitle(EventType::Item), "ITEM EVENT");
}

}  // namespace
