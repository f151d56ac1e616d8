// Brackwater's keepers, gaming tables and puzzles, each met through the game
// loop where a player finds them.
#include <string>

#include "../game/starter_world_fixture.h"
#include "events/services.h"
#include "rules/items.h"

namespace playtest {
namespace {

constexpr int kBrackwater = 1;

// This adds nothing to the fixture, so StartAt here is the plain one, without fixed statistics.
// Tests set the gold they depend on themselves.
class WorldServicesTest : public SetPieceTest {};

TEST_F(WorldServicesTest, EveryServiceOfBrackwater) {
    // Each row walks into a keeper or table from (x, y) with bump, plays keys to use and leave it,
    // and looks for seen in the trace. The temple row plays Up, then L, then a short wait.
    struct Case {
        const char* what;
        int x, y;
        const char* bump;
        const char* keys;
        const char* seen;
    } cases[] = {
        {"temple", 39, 6, "Up", "press L\n", "(L)eave Temple"},
        {"trainer", 19, 20, "Right", "press L\n", "before you can train to"},
        {"inn", 7, 6, "Up", "press L\n", "(O)rder a drink..1gp"},
        {"bank", 34, 21, "Up", "press L\n", "Current Savings: 0 gp"},
        {"vault", 34, 22, "Down", "press L\n", "(H)ire vault"},
        {"weapons", 17, 21, "Down", "press E\npress D\n", "\"Weaponsmith\""},
        {"armour", 16, 23, "Left", "press E\npress D\n", "\"Armourer\""},
        {"store", 7, 21, "Down", "press E\npress D\n", "\"General Store\""},
        {"magic", 36, 8, "Down", "press E\npress D\n", "\"Magic Shop\""},
        {"jeweller", 30, 20, "Left", "press E\npress D\n", "\"Jeweler\""},
        {"library", 42, 4, "Up", "press R\npress D\n", "Library Selection:"},
        {"shields", 11, 5, "Right", "press P\npress P\npress Q\n", "Bet size is : 5 gp."},
        {"dice", 12, 8, "Right", "press P\npress P\npress Q\n", "Jackpot : 15000 gp."},
        {"wheel", 9, 8, "Down", "press P\npress P\npress Q\n", "The wheel spins..."},
        {"sliding shields", 14, 7, "Right", "press P\npress Q\n", "This is a 'sliding tile puzzle'. Click on a shield"},
        {"towers", 44, 7, "Right", "press P\npress Q\n", "Move the bars between the poles to form two pyramids -"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartAt(kBrackwater, c.x, c.y);
        // Set after StartAt so that each row has the same purse, whatever a new character starts
        // with.
        Pc().gold = 100;
        Play(std::string("press ") + c.bump + "\n" + c.keys + "wait 5\n");
        EXPECT_TRUE(Traced(c.seen));
        // A bump opens the service without moving the character, so the tile must still be the
        // starting one after leaving.
        EXPECT_EQ(Pc().x, c.x);
        EXPECT_EQ(Pc().y, c.y);
    }
}

TEST_F(WorldServicesTest, ANewPurseBuysItsFirstThingsInTown) {
    // Rope and a healing draught from the store on the starting gold.
    StartAt(kBrackwater, 7, 21);
    // The starting gold must cover the purchases before it is cut to exactly 15. Ending at 0 then
    // shows that they cost 15 in total.
    ASSERT_GE(Pc().gold, 15);
    Pc().gold = 15;
    Play("press Down\npress E\npress 1\npress B\npress D\nwait 5\n");
    EXPECT_TRUE(InventoryHas(41));
    EXPECT_EQ(Pc().gold, 0);
    // The vault takes the rope after its hire.
    StartAt(kBrackwater, 34, 22);
    // The hire takes the whole 100, which is why the gold is checked against 0 below.
    Pc().gold = 100;
    ASSERT_TRUE(GiveItem(41, 0, 0));
    int col = -1, row = -1;
    // The rope may cover several cells. The col < 0 test keeps the first one found, and any of its
    // cells would do to lift it.
    for (int c = 0; c < kBackpackCols; ++c)
        for (int r = 0; r < kBackpackRows; ++r)
            if (GridEntry(c, r) >= 0 && Pc().backpack[GridEntry(c, r)].item == 41 && col < 0) col = c, row = r;
    // With col still -1 the click below would land left of the grid, so the test stops here if the
    // rope was not found.
    ASSERT_GE(col, 0);
    // H hires the vault before E is pressed. The first click lifts the rope, at 345 112 if it lies
    // in cell (0, 0), and the second puts it in the vault's first cell.
    Play("press Down\npress H\npress E\nclick " + std::to_string(345 + 31 * col) + " " + std::to_string(112 + 31 * row) +
         "\nclick 25 112\npress D\nwait 5\n");
    EXPECT_EQ(Flag(kVaultHiredFlag), 1);
    EXPECT_EQ(Pc().gold, 0);
    // An empty cell holds a negative number, so zero or more means something is stored there.
    EXPECT_GE(Pc().vaultPage1[0][0], 0);
    EXPECT_FALSE(IsCarrying(41));
}

TEST_F(WorldServicesTest, ThePuzzlePrizesLieWhereTheySprangOpen) {
    // Unsolved, the drawer beside the sliding shields is shut; solved, its diamond lies there.
    StartAt(kBrackwater, 14, 6);
    // The same keys are played before and after solving, from the same tile. Only flag 1120
    // differs, so it alone decides whether the drawer gives up its diamond.
    Play("press Right\npress I\npress 1\npress D\nwait 5\n");
    EXPECT_FALSE(InventoryHas(5));
    EXPECT_FALSE(Traced("has sprung open."));
    StartAt(kBrackwater, 14, 6);
    Flag(1120) = 1;
    Play("press Right\npress I\npress 1\npress D\nwait 5\n");
    EXPECT_TRUE(InventoryHas(5));
    // The towers' prize, a mana tonic.
    StartAt(kBrackwater, 44, 8);
    Flag(1122) = 1;
    Play("press Right\npress I\npress 1\npress D\nwait 5\n");
    EXPECT_TRUE(InventoryHas(20));
}

}  // namespace
}  // namespace playtest
