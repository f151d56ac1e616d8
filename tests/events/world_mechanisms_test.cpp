// The starter world's doors, traps, hazards and mechanisms, each played
// through the game loop where a player meets it: most in the old workings
// under the deeps, reached by the rope climb from the deeps' west alcove.
#include <functional>
#include <string>

#include "../game/starter_world_fixture.h"
#include "rules/items.h"

namespace playtest {
namespace {

constexpr int kDeeps = 3, kWorkings = 4;
constexpr int kRope = 41, kCellarKey = 167, kTallyChit = 246, kEmerald = 2;

// This StartAt hides the base fixture's, so tests written in this class get the steady statistics
// without asking. Anything a test wants different, such as low Perception or 3 hp, must be set
// after StartAt and before Play, or StartAt overwrites it.
class WorldMechanismsTest : public SetPieceTest {
protected:
    // A fresh character with steady statistics where the set piece is.
    static void StartAt(int n, int x, int y) {
        SetPieceTest::StartAt(n, x, y);
        // Every statistic at 12 and hp at 40 give the later checks fixed numbers to measure from,
        // such as hp at most 38 after the gas or Strength 10 after the fountain.
        for (int16_t& s : Pc().stats) s = 12;
        Pc().hp = Pc().maxHp = 40;
    }
    static bool At(int x, int y) { return Pc().x == x && Pc().y == y; }
    // The click on the backpack selection screen that picks the carried item.
    static std::string ClickOn(int item) {
        // The first cell found wins, going down each column in turn. An item at column 2, row 1
        // gives "click 252 116", from 190 + 62 and 85 + 31.
        for (int c = 0; c < kBackpackCols; ++c)
            for (int r = 0; r < kBackpackRows; ++r) {
                const int e = GridEntry(c, r);
                if (e >= 0 && Pc().backpack[e].item == item)
                    return "click " + std::to_string(190 + 31 * c) + " " + std::to_string(85 + 31 * r) + "\n";
            }
        // An item that is not carried adds no click at all, so the script would run on without
        // choosing anything; callers check GiveItem first.
        return "";
    }
};

TEST_F(WorldMechanismsTest, TheRopeClimbIntoTheOldWorkingsAndBack) {
    StartAt(kDeeps, 5, 42);
    Pc().stats[Stat::Agility] = 12;
    Play("press Left\npress C\npress L\n");
    EXPECT_TRUE(Traced("Without a rope and grapple,"));
    EXPECT_EQ(Pc().level, kDeeps);
    ASSERT_TRUE(GiveItem(kRope, 0, 0));
    // No StartAt comes between the Play calls, so each carries on from where the last one left the
    // character: refused at the alcove, then down, then back up to the tile where the climb began.
    Play("press Left\npress C\n");
    EXPECT_TRUE(Traced("(C)limb down (using rope)"));
    EXPECT_EQ(Pc().level, kWorkings);
    EXPECT_TRUE(At(6, 3));
    Play("press Up\npress C\n");
    EXPECT_EQ(Pc().level, kDeeps);
    EXPECT_TRUE(At(5, 42));
}

TEST_F(WorldMechanismsTest, TheMinersTrappedChestHoldsTheCellarKey) {
    StartAt(kWorkings, 13, 12);
    // This lowers the 12 that StartAt gave. The checks below need the spear to strike: hp must
    // drop under 40 before the chest gives up its key.
    Pc().stats[Stat::Perception] = 5;
    Play("press Down\npress L\n" + Presses("Down", 6) + "press B\npress 1\npress 1\npress 1\npress D\n");
    EXPECT_TRUE(Traced("Spear damage!"));
    EXPECT_LT(Pc().hp, 40);
    // The two flags end differently: -1 marks the trap as used up, while 1 marks the strongbox as
    // opened.
    EXPECT_EQ(Flag(1413), -1) << "the trap is spent";
    EXPECT_TRUE(HasKey(kCellarKey));
    EXPECT_EQ(Flag(1414), 1) << "the strongbox is open";

    // The key opens the cellar door.
    StartAt(kWorkings, 24, 11);
    // StartAt has made a fresh character, so the key from the chest does not count here. The first
    // bump must meet the locked door and leave the character on its tile; AddKey then supplies the
    // key for the second try.
    Play("press Down\npress L\n");
    EXPECT_TRUE(Traced("A Locked Iron Door."));
    EXPECT_TRUE(At(24, 11));
    ASSERT_TRUE(AddKey(kCellarKey));
    // The first Down only bumps the door and U opens it. The two Downs after that walk from (24,
    // 11) through the doorway at (24, 12) to (24, 13).
    Play("press Down\npress U\npress L\npress Down\npress Down\n");
    EXPECT_EQ(Flag(1416), 1);
    EXPECT_TRUE(At(24, 13)) << "in the cellar";
}

TEST_F(WorldMechanismsTest, EveryMechanismWhereItStands) {
    // Each row starts beside its set piece, arranges what it needs, plays its keys and then asks
    // done about the character and the flags. Some bounds are ranges because the harm varies: the
    // cave-in must leave hp from 34 to 39, a loss of 1 to 6.
    struct Case {
        const char* what;
        int x, y;
        std::function<void()> arrange;
        std::string script;
        std::function<bool()> done;
    } cases[] = {
        {"the gas pocket poisons", 12, 10, [] {}, Presses("Right", 2), [] { return Pc().poison == 1 && Pc().hp <= 38; }},
        {"the cave-in falls once", 19, 10, [] {}, "press Right\npress Right\npress Enter\npress Right\npress Left\npress Left\n",
         [] { return Flag(1410) == 1 && Pc().hp < 40 && Pc().hp >= 34 && Pc().x == 20; }},
        {"the healing pool", 18, 6, [] { Pc().hp = 3; }, "press Up\npress D\npress L\n", [] { return Pc().hp == 40; }},
        {"the fountain that curses", 25, 6, [] {}, "press Up\npress D\npress L\npress Up\npress D\npress L\n",
         [] { return Pc().stats[Stat::Strength] == 10; }},
        {"the miners' altar blesses", 29, 6, [] {}, "press Up\npress T\npress L\n", [] { return Pc().blessed == 1; }},
        {"the lever raises the portcullis", 31, 11, [] {},
         "press Right\nwait 5\npress Down\npress P\npress Right\n",
         [] { return Flag(1417) == 1 && Pc().x == 32; }},
        {"the dial lock", 37, 10, [] {}, "press Up\n" + Presses("T", 7) + "press L\npress Right\n",
         [] { return Flag(1419) == 1 && Pc().x == 38; }},
        {"the riddle mouth", 44, 10, [] {}, "press Up\npress A\ntype lamp\npress Enter\npress L\npress Left\npress Up\n",
         [] { return Flag(1422) == 1 && Pc().x == 43 && Pc().y == 9; }},
        {"the gem wall", 46, 4, [] {}, "press Right\npress P\npress L\n",
         [] { return Flag(1423) == 1 && IsCarrying(1) && IsCarrying(kEmerald); }},
        {"the secret larder", 9, 5, [] { Pc().food = 2; },
         "press Right\npress Enter\npress O\n" + Presses("Right", 3) + "press Up\npress Up\npress C\n",
         [] { return Pc().food == 10; }},
        {"the cracked wall", 47, 11, [] { Pc().stats[Stat::Strength] = 14; }, "press Right\npress B\npress Right\n",
         [] { return Flag(1432) == 1 && Pc().x == 48; }},
        {"the runes", 27, 15, [] {}, "press Right\npress Space\n", [] { return true; }},
        {"the clerk's hatch", 22, 15, [] { GiveItem(kTallyChit, 0, 0); }, "press Left\npress L\n",
         [] { return !IsCarrying(kTallyChit) && IsCarrying(17); }},
        {"odds and ends", 10, 16, [] {}, "press Left\npress I\npress 1\npress D\n", [] { return Flag(1446) == -1; }},
        {"the ice wall waits for a spell", 47, 10, [] {}, "press Right\npress L\n", [] { return Pc().x == 47; }},
        {"the buried coin", 9, 7, [] { Flag(1402) = 1; }, "press Left\npress 1\npress D\n",
         [] { return Flag(1403) == -1 && IsCarrying(30); }},
        {"the reset lever", 33, 14, [] { *OccupancyAt(36, 17) = {Occupant::Free, -1, -1}; }, "press Up\npress P\n",
         [] { return OccupancyAt(36, 17)->kind == Occupant::Block; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAt(kWorkings, c.x, c.y);
        // This has to run between StartAt and Play. The healing pool's 3 hp would otherwise be
        // reset to 40, and the pool would have nothing to heal.
        c.arrange();
        Play(c.script);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure. The trace names
        // the row, and the position and hp show how far its script got.
        EXPECT_TRUE(c.done()) << "at " << Pc().x << "," << Pc().y << " hp " << Pc().hp;
    }
}

TEST_F(WorldMechanismsTest, TheEmeraldInItsSocketOpensTheNiche) {
    StartAt(kWorkings, 40, 4);
    ASSERT_TRUE(GiveItem(kEmerald, 0, 0));
    // ClickOn reads the backpack while the script is being built, before any key is played, so the
    // emerald must already be in the grid at this point.
    Play("press Left\npress P\n" + ClickOn(kEmerald) + "wait 5\n");
    EXPECT_EQ(Flag(1425), 1);
    Play("press Right\npress Up\npress Up\npress Up\npress Up\npress I\npress 1\npress D\n");
    EXPECT_EQ(Flag(1430), -1) << "the purse in the niche";
}

}  // namespace
}  // namespace playtest
