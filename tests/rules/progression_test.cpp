/*
 * Checks the quest, rune, debt and name rules against the program-wide gGame record. Each test
 * starts from ResetGameState, writes the fields it needs straight into gGame, calls the rule
 * functions and compares their results with what gGame then holds. The paging and stage tests run
 * tables of cases and put the case into the failure message.
 */
#include "rules/progression.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "data/game_state.h"

namespace {

class ProgressionTest : public ::testing::Test {
protected:
    void SetUp() override { ResetGameState(); }
    // Clears each quest before marking the listed ones as stage 1, so a table row inherits nothing
    // from the row before it.
    static void Active(std::initializer_list<int> quests) {
        for (auto& s : gGame.questState) s = 0;
        for (int q : quests) gGame.questState[q] = 1;
    }
};

TEST_F(ProgressionTest, QuestPagesShowFourAndReachTheLast) {
    struct Case {
        const char* what;
        std::initializer_list<int> active;
        int from, next, prev;
    } cases[] = {
        {"none", {}, 0, 0, 0},
        {"exactly four: Next stays", {3, 8, 9, 20}, 0, 0, 0},
        {"five: one quest on", {3, 8, 9, 20, 30}, 0, 8, 0},
        {"five, from the second", {3, 8, 9, 20, 30}, 8, 8, 3},
        {"the last five: 49 can be shown", {45, 46, 47, 48, 49}, 0, 46, 0},
        {"the last five, at the end", {45, 46, 47, 48, 49}, 46, 46, 45},
        {"Prev with nothing before goes to 0", {10, 11, 12, 13, 14}, 10, 11, 0},
    };
    // With 3, 8, 9, 20 and 30 active, a page from 0 shows 3 to 20. One step on starts at 8 and
    // shows 8, 9, 20 and 30, so Next from 8 stays at 8.
    for (const Case& c : cases) {
        Active(c.active);
        EXPECT_EQ(NextQuestPage(c.from), c.next) << c.what;
        EXPECT_EQ(PrevQuestPage(c.from), c.prev) << c.what;
    }
}

TEST_F(ProgressionTest, StageChangesAndTheirMessages) {
    struct Case {
        int16_t from;
        int stage;
        QuestChange change;
        int16_t to;
    } cases[] = {
        {0, 1, QuestChange::Added, 1},     {0, 999, QuestChange::Added, 999}, {2, 999, QuestChange::Removed, 0},
        {1, 0, QuestChange::Completed, 0}, {1, 2, QuestChange::Staged, 2},    {0, 0, QuestChange::Staged, 0},
    };
    for (const Case& c : cases) {
        // Seeds the slot directly, so the starting stage does not depend on SetQuestStage itself.
        gGame.questState[7] = c.from;
        EXPECT_EQ(SetQuestStage(7, c.stage), c.change) << c.from << " -> " << c.stage;
        EXPECT_EQ(gGame.questState[7], c.to) << c.from << " -> " << c.stage;
    }
    // A refused quest number must leave the whole record as it was, so all of gGame is compared
    // and not just the quest array.
    const GameState before = gGame;
    for (int q : {-1, 50, 30000}) EXPECT_EQ(SetQuestStage(q, 1), QuestChange::NoQuest);
    EXPECT_EQ(0, std::memcmp(&before, &gGame, sizeof before));
    EXPECT_EQ(QuestStage(50), 0);
}

TEST_F(ProgressionTest, RunesDebtAndNames) {
    LearnRuneEntry(39);
    LearnRuneEntry(40);
    LearnRuneEntry(-1);
    EXPECT_TRUE(RuneKnown(40));
    EXPECT_FALSE(RuneKnown(41));
    EXPECT_FALSE(RuneKnown(0));
    EXPECT_STREQ(RuneName(33), "Mountains");
    EXPECT_STREQ(RuneName(0), "None");
    EXPECT_STREQ(RuneName(41), "");

    // A reduction larger than the debt stops at 0 and does not go negative.
    gGame.debt = 100;
    ReduceDebt(ScriptDebtAmount(200));
    EXPECT_EQ(gGame.debt, 0);
    gGame.debt = 100000;
    ReduceDebt(ScriptDebtAmount(29999));
    EXPECT_EQ(gGame.debt, 50000);

    // The plain sum would pass the largest int by 53, so the result must stick at the limit.
    EXPECT_EQ(AddClamped(2147483600, 100), 2147483647);
    EXPECT_EQ(AddClamped(-2147483600, -100), -2147483647 - 1);
    EXPECT_STREQ(StatName(6), "Intellect");
    EXPECT_STREQ(StatName(7), "");
}

}  // namespace
