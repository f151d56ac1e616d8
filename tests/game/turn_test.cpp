/*
 * Checks what the end of a turn, a rest and an attempt to hide do to the character. Each test sets
 * the character's fields, and cells, events or monsters where needed, then calls the game function
 * and reads the same fields back. Calls that may show text go through Run with a script of the
 * keys they will ask for, and the text drawn is then looked up in the trace. RestRecover asks for
 * nothing and is called directly.
 */
#include "game/turn.h"

#include "play_fixture.h"

namespace playtest {
namespace {

class TurnTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Tests that change the cell underfoot rely on this position and name (10, 10) outright.
        StartHere(1, 10, 10);
    }
    void Turn(const std::string& script = "") {
        Run(script, [] { EndTurn(1); });
    }
};

// Poison takes its own value in hit points each turn but stops at 1: 10 with poison 3 falls to 7,
// while 1 with poison 3 stays at 1.
TEST_F(TurnTest, PoisonNeverTakesTheLastPoint) {
    struct Case {
        int hp, poison, after;
    } cases[] = {{1, 3, 1}, {2, 1, 1}, {10, 3, 7}, {10, 0, 10}};
    for (const Case& c : cases) {
        Pc().hp = static_cast<int16_t>(c.hp);
        Pc().poison = static_cast<int16_t>(c.poison);
        Turn();
        EXPECT_EQ(Pc().hp, c.after) << c.hp << " " << c.poison;
    }
}

// Exhaustion takes two turns from 1 energy: the first spends the point, and only the second, begun
// at 0, sets the flag.
TEST_F(TurnTest, EnergyRunsOutBeforeExhaustion) {
    Pc().energy = 1;
    Turn();
    EXPECT_EQ(Pc().energy, 0);
    EXPECT_EQ(Pc().exhausted, 0);
    Turn();
    EXPECT_EQ(Pc().exhausted, 1);
}

// A resistance of 8 stops the loss and 7 does not; a protection of 1 stops it even with no
// resistance.
TEST_F(TurnTest, TheLevelsTemperature) {
    struct Case {
        int16_t temperature;
        int cold, fire, coldProtection, heatProtection, loss;
    } cases[] = {
        {Temperature::VeryCold, 7, 0, 0, 0, 1}, {Temperature::VeryCold, 8, 0, 0, 0, 0},
        {Temperature::VeryCold, 0, 0, 1, 0, 0}, {Temperature::VeryHot, 0, 7, 0, 0, 1},
        {Temperature::VeryHot, 0, 8, 0, 0, 0},  {Temperature::VeryHot, 0, 0, 0, 1, 0},
        {Temperature::Normal, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        gLevel.temperature = c.temperature;
        Pc().resist[Resist::Cold] = static_cast<int16_t>(c.cold);
        Pc().resist[Resist::Fire] = static_cast<int16_t>(c.fire);
        Pc().coldProtection = static_cast<int16_t>(c.coldProtection);
        Pc().heatProtection = static_cast<int16_t>(c.heatProtection);
        Pc().hp = 10;
        Turn();
        EXPECT_EQ(Pc().hp, 10 - c.loss) << c.temperature << " " << c.cold << " " << c.fire;
    }
}

TEST_F(TurnTest, TimedMagicRunsDown) {
    Pc().invisible = Pc().blessed = Pc().heroism = 1;
    Pc().invisibleTurns = 2;
    // A count of -1 does not run down, so the blessing outlasts both turns, while a count of 1
    // ends its effect on the first.
    Pc().blessTurns = -1;
    Pc().heroismTurns = 1;
    Turn();
    EXPECT_EQ(Pc().invisible, 1);
    EXPECT_EQ(Pc().invisibleTurns, 1);
    EXPECT_EQ(Pc().heroism, 0);
    Turn();
    EXPECT_EQ(Pc().invisible, 0);
    EXPECT_EQ(Pc().blessed, 1) << "a lasting blessing";
    EXPECT_EQ(Pc().blessTurns, -1);
}

TEST_F(TurnTest, WaterWalkingRunsOutOnlyDrownsOnWater) {
    Pc().waterWalking = 1;
    Pc().waterWalkingTurns = 1;
    Turn();
    EXPECT_EQ(Pc().waterWalking, 0);
    EXPECT_EQ(Pc().hp, Pc().maxHp);

    // The same expiry is fatal once the cell underfoot is water. The effect has to be granted
    // again because the turn before ended it.
    Access(10, 10, Access::Water);
    Pc().waterWalking = 1;
    Pc().waterWalkingTurns = 1;
    Turn("press Enter\n");
    EXPECT_EQ(Pc().hp, 0);
    EXPECT_TRUE(Traced("\"and you have drowned!\""));
}

TEST_F(TurnTest, TheTurnEndKeepsATextOnScreenOnceAndClearsFlagZero) {
    Flag(0) = 5;
    int first = -1, second = -1;
    Run("", [&] {
        display.skipRedraw = true;  // a text was just shown
        const int before = host->FramesPresented();
        EndTurn(1);
        first = host->FramesPresented() - before;
        EndTurn(1);
        // The frame count is a running total, so the first turn's frames come off as well as the
        // starting count.
        second = host->FramesPresented() - before - first;
    });
    EXPECT_FALSE(display.skipRedraw);
    EXPECT_EQ(Flag(0), 0);
    EXPECT_EQ(first, 0) << "the text stays up";
    EXPECT_EQ(second, 1);
}

// Lacking either food or health cuts the gain to 2 hit points and 5 mana and leaves the character
// exhausted; lacking both leaves all four values as they were.
TEST_F(TurnTest, RestRecovery) {
    struct Case {
        const char* what;
        bool diseased, food;
        int hp, mana, energy, exhausted;
    } cases[] = {
        {"healthy with food", false, true, 5 + 10, 20, 1000, 0},
        {"healthy without food", false, false, 5 + 2, 5 + 5, 100, 1},
        {"diseased with food", true, true, 5 + 2, 5 + 5, 100, 1},
        {"diseased without food", true, false, 5, 5, 100, 0},
    };
    for (const Case& c : cases) {
        // RestRecover changes these values, so every row starts again from 5, 5, 100 and 0.
        Pc().maxHp = 20;
        Pc().maxMana = 20;
        Pc().maxEnergy = 1000;
        Pc().hp = 5;
        Pc().mana = 5;
        Pc().energy = 100;
        Pc().exhausted = 0;
        Pc().diseased = c.diseased;
        RestRecover(c.food);
        EXPECT_EQ(Pc().hp, c.hp) << c.what;
        EXPECT_EQ(Pc().mana, c.mana) << c.what;
        EXPECT_EQ(Pc().energy, c.energy) << c.what;
        EXPECT_EQ(Pc().exhausted, c.exhausted) << c.what;
    }
    // A full rest gives 10, which would make 29; the maximum of 20 still stands from the loop.
    Pc().hp = 19;
    Pc().diseased = 0;
    RestRecover(true);
    EXPECT_EQ(Pc().hp, 20) << "capped";
}

TEST_F(TurnTest, RestEndsMagicButNotLastingBlessings) {
    Pc().blessed = Pc().heroism = Pc().invisible = Pc().hidden = Pc().waterWalking = Pc().trueSeeing = 1;
    Pc().blessTurns = -1;   // the flute's
    // Turns still left do not save a timed effect: rest zeroes this 12, and only the -1 blessing
    // stays.
    Pc().heroismTurns = 12;  // a temple's
    RestRecover(true);
    EXPECT_EQ(Pc().blessed, 1);
    EXPECT_EQ(Pc().heroism, 0);
    EXPECT_EQ(Pc().heroismTurns, 0);
    EXPECT_EQ(Pc().invisible + Pc().hidden + Pc().waterWalking + Pc().trueSeeing, 0);
}

TEST_F(TurnTest, RestingWithoutFoodLeavesTheCharacterExhausted) {
    Pc().food = 0;
    // The lack of food is announced first and takes a key of its own before R picks the rest.
    EXPECT_TRUE(Run("press Z\npress R\n", [] { RestButton(); }));
    EXPECT_TRUE(Traced("\"You do not have any\""));
    EXPECT_TRUE(Traced("\"ZZzzzzz...\""));
    EXPECT_EQ(Pc().exhausted, 1);
}

TEST_F(TurnTest, RestingWithFoodEatsARationAndSleepsHere) {
    Pc().food = 2;
    Event s = NewEvent(EventType::IfSleepHere);
    s.condFlag = 90;  // the condition is not consulted
    s.condOp = FlagCmp::Equal;
    s.condValue = 1;
    s.ifSleepHere.sleepFlag = 91;
    s.ifSleepHere.sleepOp = FlagOp::Add;
    s.ifSleepHere.sleepValue = 2;
    // The destination is on the level already in play, so only x and y need checking afterwards.
    s.ifSleepHere.destMap = 1;
    s.ifSleepHere.destX = 30;
    s.ifSleepHere.destY = 31;
    Put(10, 10, s);
    EXPECT_TRUE(Run("press R\n", [] { RestButton(); }));
    EXPECT_TRUE(Traced("\"(R)est 8 hours\""));
    // The question stands on an empty scroll, not over the character summary.
    const int prompt = Find("\"(R)est 8 hours\"");
    int shownFrom = 0;
    // Ends on the last frame mark before the question. With marks at 3, 9 and 20 and the question
    // at 14, shownFrom is 9, so a summary at 11 shares the question's frame and fails, while one
    // at 16 passes.
    for (int i = Find("frame "); i >= 0 && i < prompt; i = Find("frame ", i + 1)) shownFrom = i;
    const int summary = Find("\"Strength\"", shownFrom);
    EXPECT_TRUE(summary < 0 || summary > prompt) << "summary drawn at trace line " << summary;
    EXPECT_EQ(Pc().food, 1);
    EXPECT_EQ(Flag(91), 2);
    EXPECT_EQ(Pc().x, 30);
    EXPECT_EQ(Pc().y, 31);
}

TEST_F(TurnTest, RestRefusals) {
    Pc().poison = 1;
    EXPECT_TRUE(Run("press Enter\n", [] { RestButton(); }));
    EXPECT_TRUE(Traced("\"Cannot rest while poisoned!\""));

    // Each reason to refuse is lifted before the next is set up, so that the message seen belongs
    // to the new one.
    Pc().poison = 0;
    gLevel.restLayer[10][10] = 0;
    EXPECT_TRUE(Run("press Enter\n", [] { RestButton(); }));
    EXPECT_TRUE(Traced("\"It's not safe to rest here!\""));

    gLevel.restLayer[10][10] = 1;
    PutMonster(12, 10, 2, 0, 95);
    EXPECT_TRUE(Run("press Enter\n", [] {
        // Composing the screen works out what is in sight, so it has to come before the call that
        // depends on it.
        ComposeGameScreen();
        RestButton();
    }));
    EXPECT_TRUE(Traced("\"  You cannot rest now!\""));
    // This is the text a completed rest shows, so its absence means the refusal stopped the rest.
    EXPECT_FALSE(Traced("ZZzzzzz"));
}

TEST_F(TurnTest, HidingNeedsNoMonsterInSight) {
    // A monster behind a wall is out of sight.
    for (int y = 0; y < 50; ++y) Access(13, y, Access::Wall);
    PutMonster(15, 10, 2, 0, 96);
    Run("", [] {
        ComposeGameScreen();
        TryHide();
    });
    EXPECT_EQ(Pc().hidden, 1);

    // Cleared so that the last attempt's success cannot pass for this one's; the new monster
    // stands on the near side of the wall.
    Pc().hidden = 0;
    PutMonster(11, 12, 3, 0, 97);
    Run("press Enter\n", [] {
        ComposeGameScreen();
        TryHide();
    });
    EXPECT_EQ(Pc().hidden, 0);
    EXPECT_TRUE(Traced("\"Cannot hide, enemy in sight.\""));

}

}  // namespace
}  // namespace playtest
