/*
 * Fights goblins with the outcome made certain by extreme combat values, then checks the messages,
 * sounds, flags and hit points. Some tests go through GameLoop with keys; others call
 * AttackMonster or MonstersTurn directly inside Run. A monster's state lives in the flag given to
 * PutMonster: a positive value is the hit points left, 0 means not met yet and -1 means dead.
 */
#include "game/fight.h"

#include "game/game_loop.h"
#include "platform/host.h"
#include "../rules/monster_fixture.h"
#include "play_fixture.h"

namespace playtest {
namespace {

class FightTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        StartHere(1, 10, 10);
        Pc().combatSpeed = 4;
        Pc().hardness = 2;
        for (int16_t& s : Pc().stats) s = 10;
        Pc().maxHp = Pc().hp = 40;
    }
    static MonsterDef& Goblin(int n, int pic = monstertest::kOneCell) { return monstertest::PlainGoblin(n, pic); }
};

TEST_F(FightTest, BumpingIntoAMonsterStrikesItUntilItDies) {
    // At 1 point of damage a blow, two hits kill it.
    Goblin(3).hitPoints = 2;
    gMonsters[3].attackType = AttackType::None;  // it only stands there
    Event& npc = PutMonster(11, 10, 3, 2, 300, 2);
    npc.npc.killFlag = 301;
    npc.npc.killOp = FlagOp::Set;
    npc.npc.killValue = 1;
    Pc().hardness = 0;  // Easy: +4, so every blow hits
    // Well below the character's 10, so the reward falls to its lowest value of 1.
    gMonsters[3].combat = 4;
    Pc().stats[Stat::Strength] = 4;
    Pc().damage = 1;
    Pc().experience = 0;
    // The first two presses strike and the third walks into the freed cell. The long waits outlast
    // the pause after each blow.
    Run("press Right\nwait 2000\npress Right\nwait 2000\npress Right\nwait 2000\nquit\n", [] { GameLoop(); });
    EXPECT_EQ(CountTrace("\"You hit the Goblin\""), 2);
    EXPECT_EQ(CountTrace("\"for 1 point of damage!\""), 2);
    EXPECT_TRUE(Traced("text 465 165 \"Goblin slain!\""));
    EXPECT_TRUE(Traced("sound sound/MonsterDie.WAV"));
    EXPECT_EQ(Flag(300), -1);
    EXPECT_EQ(Flag(301), 1) << "the kill flag";
    EXPECT_EQ(Pc().experience, 1) << "a weak monster pays at least 1";
    EXPECT_EQ(gOccupancy[11][10].kind, Occupant::Free);
    EXPECT_EQ(Pc().x, 11) << "the third step walks where the monster stood";
}

TEST_F(FightTest, TheCharactersMissAndTheCombatPause) {
    Goblin(3).combat = 60;  // never hit
    gMonsters[3].attackType = AttackType::None;
    PutMonster(11, 10, 3, 2, 300, 5);
    struct Case {
        int speed;
        uint32_t pause;
    } cases[] = {{0, 1500}, {4, 300}, {9, 300}, {-2, 1500}};  // a bad speed from a save is held in range
    // Speed 9 must pause like 4, and -2 like 0.
    for (const Case& c : cases) {
        Pc().combatSpeed = static_cast<int16_t>(c.speed);
        uint32_t took = 0;
        Run("", [&] {
            // The time comes from the host's clock, read inside the body, so only the attack
            // itself is measured.
            const uint32_t t0 = CurrentHost().Ticks();
            // The answer is 1 for a miss too: it says that a blow was struck, not that it landed.
            // The next test gets 0 where no attack takes place.
            EXPECT_EQ(AttackMonster(11, 10, 11, 10), 1);
            took = CurrentHost().Ticks() - t0;
        });
        EXPECT_TRUE(Traced("text 465 120 \"You missed!\""));
        EXPECT_TRUE(Traced("sound sound/Miss.WAV"));
        EXPECT_GE(took, c.pause) << c.speed;
        // The margin of 100 catches a second pause or any other long delay.
        EXPECT_LT(took, c.pause + 100) << c.speed;
    }
    EXPECT_EQ(Flag(300), 5);
}

TEST_F(FightTest, NoAttackOnTheDeadOrInactive) {
    Goblin(3);
    Event& npc = PutMonster(11, 10, 3, 2, 300, 5);
    Flag(300) = -1;
    Run("", [] { EXPECT_EQ(AttackMonster(11, 10, 11, 10), 0); });
    // Alive again, so only the failed condition can refuse the next attack.
    Flag(300) = 5;
    npc.condFlag = 302;
    npc.condOp = FlagCmp::Equal;
    npc.condValue = 1;
    Run("", [] { EXPECT_EQ(AttackMonster(11, 10, 11, 10), 0); });
    EXPECT_FALSE(Traced("text 465"));
}

TEST_F(FightTest, TheMonstersBlowReport) {
    MonsterDef& d = Goblin(3);
    d.attackType = AttackType::Fire;
    d.damage = 2;
    d.combat = 60;  // always hits
    PutMonster(11, 10, 3, 2, 300, 5);
    Run("", [] {
        RedrawGameScreen();  // the sight the monsters see by
        MonstersTurn();
    });
    EXPECT_TRUE(Traced("text 465 135 \"The Goblin hits\""));
    EXPECT_TRUE(Traced("text 465 150 \"you for 2 points\""));
    EXPECT_TRUE(Traced("text 465 165 \"of FIRE damage!\""));
    EXPECT_TRUE(Traced("sound sound/Hit.WAV"));
    // 40 - 2 = 38. The second half expects the same number, since a miss takes nothing.
    EXPECT_EQ(Pc().hp, 38);

    d.combat = -60;  // never hits
    Run("", [] {
        RedrawGameScreen();  // the sight the monsters see by
        MonstersTurn();
    });
    EXPECT_TRUE(Traced("text 465 135 \"The Goblin missed!\""));
    EXPECT_EQ(Pc().hp, 38);
}

// Three goblins surround a character with 3 hit points, and each blow is worth 50. The first one
// kills, hit points stop at 0 instead of -47, and the other two must not report a hit.
TEST_F(FightTest, NobodyStrikesTheDead) {
    MonsterDef& d = Goblin(3);
    d.combat = 60;
    d.damage = 50;
    PutMonster(11, 10, 3, 2, 300, 5);
    PutMonster(9, 10, 3, 2, 301, 5);
    PutMonster(10, 11, 3, 2, 302, 5);
    Pc().hp = 3;
    Run("", [] {
        RedrawGameScreen();  // the sight the monsters see by
        MonstersTurn();
    });
    EXPECT_EQ(Pc().hp, 0);
    EXPECT_EQ(CountTrace("hits\""), 1);
}

TEST_F(FightTest, AFatalBlowEndsInTheDeathScene) {
    struct Case {
        int16_t attackType, damage;
        const char* manner;
    } cases[] = {{AttackType::Melee, 50, "slain."}, {AttackType::Cold, 50, "slain."},
                 {AttackType::Petrify, 1, "petrified."}};
    for (const Case& c : cases) {
        MonsterDef& d = Goblin(3);
        d.combat = 60;
        d.damage = c.damage;
        d.attackType = c.attackType;
        // Clears the goblin of the round before, so each case meets a fresh one.
        RemoveEvent(11, 10);
        PutMonster(11, 10, 3, 2, 300, 5);
        // Without this the manner of the last death could carry over into the next case.
        ResetDeathCause();
        bool returned = false;
        // Tries seeds 1 to 49 until a run ends in death. A blow of 50 beats 40 hit points by
        // itself; petrifying does 1 point, so it depends on the roll.
        for (uint32_t seed = 1; seed < 50 && !returned; ++seed) {  // petrifying needs its roll
            SeedRandom(seed);
            Pc().hp = 40;
            // Run is true when the body came back by itself, here because the character died.
            returned = Run("press Space\nwait 3000\npress Enter\nwait 500\n", [] { GameLoop(); });
        }
        EXPECT_TRUE(returned) << "the game loop ends with the death";
        EXPECT_TRUE(Traced(std::string("You have been ") + c.manner)) << c.manner;
        EXPECT_TRUE(Traced("sound sound/Splat.WAV"));
    }
}

TEST_F(FightTest, MonstersOutOfTheWindowOrNeverSeenDoNotAct) {
    Goblin(3);
    // Around (10, 10) the window covers 4 to 16 both ways, so 30 is out, while 14 is in and only
    // its flag of 0 holds that goblin back.
    PutMonster(30, 10, 3, 2, 300, 5);  // outside the 13 x 13 window
    PutMonster(14, 10, 3, 2, 301, 0);  // never drawn: not met yet
    PutMonster(10, 14, 3, 2, 302, 5);  // in the window
    ResetSight();  // none in sight: met monsters walk up from anywhere in the window
    Run("", [] { MonstersTurn(); });
    EXPECT_EQ(gOccupancy[30][10].kind, Occupant::Monster);
    EXPECT_EQ(gOccupancy[14][10].kind, Occupant::Monster);
    EXPECT_EQ(gOccupancy[10][13].kind, Occupant::Monster) << "the one in the window walked up";
}

}  // namespace
}  // namespace playtest
