// The play screen with the built pictures: keyed layers compose as they
// should, and a shot of the screen is left in the build folder.
#include <filesystem>

#include "../support/replay_run.h"
#include "view_fixture.h"
#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "game/automap.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/replay_host.h"
#include "platform/sprites.h"
#include "rules/occupancy.h"

namespace {

uint16_t At(const Surface& s, int x, int y) { return s.pixels[static_cast<size_t>(y) * s.w + x]; }

// The character at (20, 20) of a bare level 1, a wall across row 17.
Character& StandInTheTownWithAWallAt17() {
    viewtest::ResetPlayScreen();
    Character& pc = gGame.pc;
    pc.level = 1;
    pc.x = pc.y = 20;
    pc.hp = pc.maxHp = 20;
    pc.beacon[0] = -1;
    for (int x = 0; x < kMapSize; ++x) gLevel.accessLayer[x][17] = Access::Wall;
    return pc;
}

}  // namespace

TEST(ViewArt, KeyedLayersShowWhatLiesBelowAndAShotIsWritten) {
    if (!LoadBuiltArt()) GTEST_SKIP() << "no built art";
    Character& pc = StandInTheTownWithAWallAt17();
    std::snprintf(pc.name, sizeof pc.name, "Shot");
    gLevel.topLayer[22][20] = 400;  // a feature over the ground
    Event door = NewEvent(EventType::Door);
    door.door.statusFlag = 10;
    door.door.defaultStatus = 3;
    SetEventAt(20, 17, door);
    gMonsters[1].pic = 10;
    gMonsters[1].hitPoints = 10;
    Event npc = NewEvent(EventType::Npc);
    npc.npc.statusFlag = 11;
    npc.npc.monsterNumber = 1;
    SetEventAt(18, 21, npc);
    BuildOccupancy();
    ComposeGameScreen();

    const ViewPoint o = ViewOrigin();
    const Surface& b = Back();
    const Surface& ground = sprites.mapTiles[1];
    const Surface& feature = sprites.mapTiles[400];
    const int fx = kViewLeft + 32 * (22 - o.x), fy = kViewTop + 32 * (20 - o.y);
    int keyed = 0, mismatches = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const uint16_t f = At(feature, x, y);
            const bool hole = f == feature.key;
            keyed += hole;
            mismatches += At(b, fx + x, fy + y) != (hole ? At(ground, x, y) : f);
        }
    EXPECT_GT(keyed, 0);
    EXPECT_EQ(mismatches, 0);
    // The closed door, whole, in its wall (wall below? no: open ground below).
    const Surface& closed = sprites.mapTiles[84];
    const int dx = kViewLeft + 32 * (20 - o.x), dy = kViewTop + 32 * (17 - o.y);
    mismatches = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (At(closed, x, y) != closed.key) mismatches += At(b, dx + x, dy + y) != At(closed, x, y);
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(GetFlag(11), 10);  // the monster was seen

    const std::filesystem::path dir = std::filesystem::path(MORVAINE_BINARY_DIR) / "shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(WriteSurfacePng(b, (dir / "view_room.png").string()));
}

// A roof on the top layer covers a house while it is out of sight and gives
// way to the floor once the cell is seen; a house none of which is in sight
// is dark like the rest.
TEST(ViewArt, RoofsShowOutOfSightAndGiveWayToTheFloorInSight) {
    if (!LoadBuiltArt()) GTEST_SKIP() << "no built art";
    StandInTheTownWithAWallAt17();
    gLevel.topLayer[21][15] = 709;  // behind the wall: out of sight, its house
    gLevel.topLayer[21][16] = 709;  // seen by the wall it stands against
    gLevel.topLayer[21][19] = 709;  // in sight
    gLevel.topLayer[22][15] = 0;    // out of sight, no roof: dark
    gLevel.topLayer[24][14] = 709;  // a house wholly out of sight: dark
    BuildOccupancy();
    ComposeGameScreen();

    const ViewPoint o = ViewOrigin();
    const Surface& b = Back();
    auto same = [&](int cx, int cy, const Surface& pic) {
        int mismatches = 0;
        const int sx = kViewLeft + 32 * (cx - o.x), sy = kViewTop + 32 * (cy - o.y);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) mismatches += At(b, sx + x, sy + y) != At(pic, x, y);
        return mismatches == 0;
    };
    EXPECT_TRUE(same(21, 15, sprites.mapTiles[709]));
    EXPECT_TRUE(same(21, 19, sprites.mapTiles[gLevel.bottomLayer[21][19]]));
    EXPECT_TRUE(same(22, 15, sprites.mapTiles[847]));
    EXPECT_TRUE(same(24, 14, sprites.mapTiles[847]));
    EXPECT_FALSE(IsSeen(1, 21, 15));
}

// A prop on the top layer under a roof has no roof of its own: out of
// sight, the roof on both its sides runs over it instead of a black hole.
TEST(ViewArt, AnUnseenPropUnderARoofShowsTheRoofAroundIt) {
    StandInTheTownWithAWallAt17();
    struct Case {
        int16_t west, east, north, south, shows;
    };
    constexpr int16_t kBasket = 490, kSlate = 714, kRidge = 715, kDark = 847;
    for (const Case c : {Case{kSlate, kSlate, 0, 0, kSlate}, Case{0, 0, kRidge, kRidge, kRidge},
                         Case{kSlate, kRidge, 0, 0, kDark}, Case{kSlate, 0, kSlate, 0, kDark}, Case{0, 0, 0, 0, kDark}}) {
        gLevel.topLayer[30][30] = kBasket;
        gLevel.topLayer[29][30] = c.west, gLevel.topLayer[31][30] = c.east;
        gLevel.topLayer[30][29] = c.north, gLevel.topLayer[30][31] = c.south;
        EXPECT_EQ(UnseenCellPicture(30, 30), c.shows) << c.west << " " << c.east << " " << c.north << " " << c.south;
    }
    gLevel.topLayer[30][30] = kRidge;
    EXPECT_EQ(UnseenCellPicture(30, 30), kRidge) << "a roof shows itself";
    EXPECT_EQ(UnseenCellPicture(0, 0), kDark) << "the map's edge has no neighbours to borrow from";
}
