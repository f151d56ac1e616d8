// The starter world's set pieces, played through the game loop: the pad and
// the iron door, the guard post, the wandering crack, the miners' gate, the
// punt, the fire, the orchard, the sluice that turns the deeps' west tunnel
// and the gear heap in the ferrywoman's cottage.
#include <set>
#include <utility>

#include "data/map_tiles.h"
#include "events/dispatcher.h"
#include "game/event_pictures.h"
#include "game/game_loop.h"
#include "rules/items.h"
#include "starter_world_fixture.h"

namespace playtest {
namespace {


// Levels and the flags and items the set pieces use, as the world text has them.
constexpr int kTown = 1, kGalleries = 2, kDeeps = 3;
constexpr int kIronDoorFlag = 1034, kLampFireFlag = 1035, kSluiceFlag = 1072;
constexpr int kTobiahsBadge = 166, kMinersShovel = 226;

class WorldFeaturesTest : public SetPieceTest {
protected:
    static std::pair<int, int> At() { return {Pc().x, Pc().y}; }
};

TEST_F(WorldFeaturesTest, TheBoulderOnThePlateOpensTheForemansDoor) {
    StartAt(kGalleries, 30, 11);
    Play("press Up\npress Enter\npress Up\n");
    EXPECT_EQ(At(), std::make_pair(30, 10)) << "the door without a keyhole holds";
    EXPECT_TRUE(Traced("An iron door with neither"));
    EXPECT_GT(Flag(kIronDoorFlag), 2);

    // Round to the boulder, five pushes east onto the plate, up and through.
    Play(Presses("Left", 8) + Presses("Down", 5) + Presses("Right", 5) + Presses("Up", 5) + Presses("Right", 3) +
         Presses("Up", 2));
    EXPECT_EQ(gOccupancy[28][15].kind, Occupant::Block);
    EXPECT_EQ(Flag(kIronDoorFlag), 1);
    EXPECT_EQ(At(), std::make_pair(30, 8)) << "in the foreman's office";
}

// The hall's arrival text greets the first arrival only; after it the
// corridor step into the hall is a plain step.
TEST_F(WorldFeaturesTest, TheForemansHallSpeaksOnlyOnTheFirstArrival) {
    StartAt(kGalleries, 24, 20);
    Play("press Up\npress Enter\n");
    EXPECT_EQ(At(), std::make_pair(24, 19));
    EXPECT_TRUE(Traced("The foreman's hall. Bare"));

    Play("press Down\npress Up\npress Up\n");
    EXPECT_FALSE(Traced("The foreman's hall. Bare"));
    EXPECT_EQ(At(), std::make_pair(24, 18)) << "no text held the way back in";
}

// The spoil heap offers its shovel; once it is taken, a bump says what the
// heap is instead of offering nothing.
TEST_F(WorldFeaturesTest, TheSpoilHeapGivesItsShovelThenSaysWhatItIs) {
    StartAt(kGalleries, 45, 27);
    Play("press Down\npress I\npress 1\npress Escape\n");
    EXPECT_TRUE(Traced("A shovel leans against"));
    EXPECT_TRUE(IsCarrying(kMinersShovel));

    Play("press Down\n");
    EXPECT_EQ(At(), std::make_pair(45, 27));
    EXPECT_TRUE(Traced("heaped where the adit"));
    EXPECT_FALSE(Traced("A shovel leans against"));
}

// The gear heap in the ferrywoman's cottage stands under the cottage roof
// with a picture of its own, shown once the room is seen, gone once all its
// gear is taken.
TEST_F(WorldFeaturesTest, TheCottageHeapShowsUnderTheRoofUntilItIsTaken) {
    StartAt(kTown, 9, 41);
    const int16_t heap = TopLayerPicture(10, 41);
    EXPECT_NE(heap, 0);
    EXPECT_FALSE(MapTile::IsRoof(heap));
    Play("press Right\npress I\n" + Presses("1", 6) + "press Escape\n");
    EXPECT_TRUE(Traced("A heap of old gear lies"));
    EXPECT_EQ(TopLayerPicture(10, 41), 0) << "all taken";
}

TEST_F(WorldFeaturesTest, TheBruiserThrowsOutAnyoneWhoDoesNotHide) {
    struct Case { bool hide; int x, y; };
    for (const Case c : {Case{false, 31, 17}, Case{true, 32, 26}}) {
        SCOPED_TRACE(c.hide ? "hidden" : "in plain sight");
        StartAt(kTown, 32, 23);
        Pc().stats[Stat::Agility] = 12;
        // The warning on the way to the back door, then the post itself.
        Play(c.hide ? "press H\npress Down\npress Enter\npress Down\npress Down\n"
                    : "press Down\npress Enter\npress Down\npress Enter\n");
        EXPECT_EQ(Pc().level, kTown);
        EXPECT_EQ(At(), std::make_pair(c.x, c.y));
        EXPECT_EQ(Pc().hidden, c.hide ? 1 : 0);
        EXPECT_EQ(Traced("into the street."), !c.hide);
    }
}

TEST_F(WorldFeaturesTest, TheCrackSendsTheCharacterToOneOfItsFourPlaces) {
    const std::set<std::pair<int, int>> places{{10, 11}, {42, 24}, {30, 34}, {6, 30}};
    std::set<std::pair<int, int>> reached;
    for (int seed = 1; seed <= 8; ++seed) {
        StartAt(kDeeps, 19, 6);
        SeedRandom(seed);
        Play("press Left\npress Y\n");
        EXPECT_TRUE(Traced("Step in? (Y/N)"));
        EXPECT_EQ(Pc().level, kDeeps);
        EXPECT_TRUE(places.count(At())) << "seed " << seed << " reached " << Pc().x << "," << Pc().y;
        reached.insert(At());
    }
    EXPECT_GE(reached.size(), 2u) << "the crack is not one fixed portal";

    StartAt(kDeeps, 19, 6);
    Play("press Left\npress N\n");
    EXPECT_EQ(At(), std::make_pair(18, 6)) << "N stays on the crack";
}

TEST_F(WorldFeaturesTest, TheDrownedMinersLetOnlyTobiahsBadgeThrough) {
    StartAt(kDeeps, 25, 5);
    Play("press Up\n");
    EXPECT_EQ(At(), std::make_pair(25, 5));
    EXPECT_TRUE(Traced("but one of their own."));

    ASSERT_TRUE(GiveItem(kTobiahsBadge, 0, 0));
    Play("press Up\npress Up\npress Enter\n");
    EXPECT_EQ(At(), std::make_pair(25, 3)) << "in the miners' rest";
    EXPECT_TRUE(Traced("The miners' rest."));
}

TEST_F(WorldFeaturesTest, ThePuntCarriesTheCharacterOutToTheIsland) {
    StartAt(kDeeps, 11, 24);
    ASSERT_EQ(gOccupancy[13][24].kind, Occupant::Boat);
    Play("press Right\npress Enter\n" + Presses("Right", 16));
    EXPECT_EQ(At(), std::make_pair(28, 24)) << "ashore on the island";
    EXPECT_EQ(gOccupancy[27][24].kind, Occupant::Boat) << "the punt waits at the island";
    EXPECT_EQ(gOccupancy[13][24].kind, Occupant::Free);
}

TEST_F(WorldFeaturesTest, TheLampStoreFireBlocksUntilItIsOut) {
    StartAt(kGalleries, 33, 42);
    Play("press Up\n");
    EXPECT_EQ(At(), std::make_pair(33, 42));
    Flag(kLampFireFlag) = 1;
    Play("press Up\npress Up\n");
    EXPECT_EQ(At(), std::make_pair(33, 40));
}

TEST_F(WorldFeaturesTest, TheOrchardGateLeadsUnderTheTrees) {
    StartAt(kTown, 41, 45);
    Play("press Up\npress Up\npress Up\npress Left\npress Left\n");
    EXPECT_EQ(At(), std::make_pair(40, 42)) << "through the gate, under the trees, and the fence holds";
    EXPECT_EQ(AccessAt(40, 42), Access::Overhang);
    EXPECT_GT(gLevel.topLayer[40][42], 0) << "a tree drawn over the character";
}

TEST_F(WorldFeaturesTest, TheSluiceTurnsTheWestTunnelFromTheGalleriesToTheRiver) {
    // Until the sluice turns, the culvert in town is full of water and the
    // deeps' west tunnel climbs to the galleries.
    StartAt(kTown, 49, 29);
    Play("press Left\n");
    EXPECT_EQ(At(), std::make_pair(49, 29));
    StartAt(kDeeps, 4, 29);
    Play("press Left\npress Enter\n" + Presses("Left", 3));  // the step onto the edge cell goes on across it
    EXPECT_EQ(Pc().level, kGalleries);
    EXPECT_EQ(At(), std::make_pair(49, 29));

    // The wheel, then out through the drain and up the dry culvert into town.
    StartAt(kDeeps, 2, 29);
    Play("press Up\n" + Presses("Left", 4));
    EXPECT_EQ(Flag(kSluiceFlag), 1);
    EXPECT_EQ(Pc().level, kTown);
    EXPECT_EQ(At(), std::make_pair(47, 29));
}

}  // namespace
}  // namespace playtest
