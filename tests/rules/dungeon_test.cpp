/*
 * Generates dungeons from many settings and seeds and checks properties that must hold for any of
 * them, such as connected floor, legal tiles and doors on floor only, rather than comparing with a
 * stored map. GenerateDungeon turns settings into a DungeonMap, and ApplyDungeon then writes that
 * map into the global level. The same seed must give the same map, so each check can be repeated
 * from its seed.
 */
#include "rules/dungeon.h"

#include <cstring>

#include "data/data_fixture.h"

namespace {

// Floor cells reached from the first room, four ways.
int ReachableFloor(const DungeonMap& m, int16_t floor) {
    // Walks outward from the start cell with a stack of cells still to visit. A cell is marked
    // when it is pushed and not when it is popped, so one that is reached from two sides is still
    // counted once.
    bool seen[kMapSize][kMapSize] = {};
    std::vector<std::pair<int, int>> todo{{m.startX, m.startY}};
    seen[m.startX][m.startY] = true;
    int count = 0;
    while (!todo.empty()) {
        auto [x, y] = todo.back();
        todo.pop_back();
        ++count;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& c : next)
            if (InMap(c[0], c[1]) && !seen[c[0]][c[1]] && m.tile[c[0]][c[1]] == floor) {
                seen[c[0]][c[1]] = true;
                todo.push_back({c[0], c[1]});
            }
    }
    return count;
}

// A row of settings to try. The room number says at which feature the map is mirrored, with 0 in
// the rows that do no mirroring, and symmetry picks the rows of the map that are copied.
struct Shape {
    int mode, symmetryRoom, symmetry, rooms;
};
const Shape kShapes[] = {{1, 0, 0, 40}, {0, 0, 0, 40}, {1, 0, 0, 100}, {0, 0, 0, 20},
                         {1, 5, 0, 40}, {0, 8, 1, 60}, {1, 12, 2, 100}, {0, 3, 2, 20}};

// Eight shapes with 150 seeds each make 1200 dungeons, each generated twice to prove that the
// result depends on the settings alone.
TEST(Dungeon, EveryShapeOverManySeedsStaysInsideIsConnectedAndRepeats) {
    for (const Shape& sh : kShapes)
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            SCOPED_TRACE("mode " + std::to_string(sh.mode) + " sym " + std::to_string(sh.symmetryRoom) + "/" +
                         std::to_string(sh.symmetry) + " seed " + std::to_string(seed));
            DungeonSettings s;
            s.mode = sh.mode, s.symmetryRoom = sh.symmetryRoom, s.symmetry = sh.symmetry, s.rooms = sh.rooms;
            s.seed = seed;
            // Being static keeps these large maps off the stack. It also means they still hold the
            // previous dungeon when the next one is generated, so the generator has to start by
            // clearing them.
            static DungeonMap a, b;
            ASSERT_TRUE(GenerateDungeon(s, a));
            ASSERT_TRUE(GenerateDungeon(s, b));
            ASSERT_EQ(std::memcmp(a.tile, b.tile, sizeof a.tile), 0);
            ASSERT_EQ(std::memcmp(a.door, b.door, sizeof a.door), 0);
            // The first room is not counted as a feature, so 40 rooms allow at most 39. There may
            // be fewer when no place is found for the rest.
            EXPECT_LE(a.features, s.rooms - 1);
            int floors = 0;
            for (int x = 0; x < kMapSize; ++x)
                for (int y = 0; y < kMapSize; ++y) {
                    const int16_t t = a.tile[x][y];
                    ASSERT_TRUE(t == kDungeonRock || t == s.floor || t == s.wall);
                    // Walls may stand on the edge; floor never does, so nothing walks off the map.
                    if (x == 0 || y == 0 || x == kMapSize - 1 || y == kMapSize - 1) {
                        ASSERT_NE(t, s.floor) << x << "," << y;
                    }
                    if (t == s.floor) ++floors;
                    if (a.door[x][y]) {
                        ASSERT_EQ(t, s.floor) << "door on " << x << "," << y;
                    }
                }
            // If the cells reached from the start are as many as the floor cells on the map, no
            // room is cut off.
            ASSERT_EQ(ReachableFloor(a, s.floor), floors);
            for (const DungeonRoom& r : a.rooms) ASSERT_EQ(a.tile[r.x][r.y], s.floor);
        }
}

TEST(Dungeon, OtherSeedsGiveOtherDungeons) {
    DungeonSettings s;
    static DungeonMap a, b;
    s.seed = 7;
    GenerateDungeon(s, a);
    s.seed = 8;
    GenerateDungeon(s, b);
    EXPECT_NE(std::memcmp(a.tile, b.tile, sizeof a.tile), 0);
}

// In mode 1 the ten features after the first room are corridors, one cell wide in one direction.
// About half of their openings have no door: of 400 corridors, more than 100 and fewer than 300
// must be without one.
TEST(Dungeon, CorridorsFirstLaysCorridorsAboutHalfWithoutDoors) {
    int corridors = 0, doorless = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        DungeonSettings s;
        s.rooms = 30, s.mode = 1, s.seed = seed;
        static DungeonMap m;
        GenerateDungeon(s, m);
        // The loop below reads entries 1 to 10, so at least eleven rooms have to exist.
        ASSERT_GE(m.rooms.size(), 11u);
        for (int k = 1; k <= 10; ++k) {
            const DungeonRoom& c = m.rooms[k];
            ASSERT_TRUE(c.w == 1 || c.h == 1) << "feature " << k;
            ++corridors;
            ASSERT_TRUE(InMap(c.openX, c.openY));
            ASSERT_EQ(m.tile[c.openX][c.openY], s.floor);
            if (!m.door[c.openX][c.openY]) ++doorless;
        }
    }
    EXPECT_GT(doorless, corridors / 4);
    EXPECT_LT(doorless, corridors * 3 / 4);
}

TEST(Dungeon, RefusesTilesThatCannotBeWalked) {
    const struct {
        int16_t floor, wall;
    } cases[] = {{44, 44}, {16, 44}, {8, 16}, {16, 16}};
    for (const auto& c : cases) {
        DungeonSettings s;
        s.floor = c.floor, s.wall = c.wall;
        EXPECT_FALSE(DungeonSettingsProblem(s).empty());
        static DungeonMap m;
        // A mark in the map shows that the settings are refused before anything is written: it
        // must still be there after the failed call.
        m.tile[5][5] = 123;
        EXPECT_FALSE(GenerateDungeon(s, m));
        EXPECT_EQ(m.tile[5][5], 123);  // nothing written
    }
}

TEST(Dungeon, StopKeepsWhatWasCarved) {
    DungeonSettings s;
    s.rooms = 100;
    static DungeonMap m;
    // The callback asks to stop the first time it is called. Stopping is not a failure: the call
    // still returns true, sets stopped and leaves a map whose start cell is floor.
    ASSERT_TRUE(GenerateDungeon(s, m, [] { return true; }));
    EXPECT_TRUE(m.stopped);
    EXPECT_LT(m.features, 99);
    EXPECT_EQ(m.tile[m.startX][m.startY], s.floor);
}

// Column x is compared with column kMapSize - 1 - x. The three values of symmetry cover the upper
// rows, the lower rows, or both together with the row between them.
TEST(Dungeon, MirrorAtTheLastFeatureCopiesTheWestHalfOfItsRows) {
    const int rows[3][2] = {{0, 23}, {25, 48}, {0, 48}};
    for (int sym = 0; sym < 3; ++sym)
        for (bool doors : {true, false}) {
            DungeonSettings s;
            // With 40 rooms, feature 39 is the last one, so no room is added after the mirror to
            // spoil the comparison. The count checked below has to be exactly 39, or the mirror
            // would never have been reached.
            s.rooms = 40, s.symmetryRoom = 39, s.symmetry = sym, s.seed = 5, s.mirrorDoors = doors;
            static DungeonMap m;
            GenerateDungeon(s, m);
            ASSERT_EQ(m.features, 39);
            int differ = 0, eastDoors = 0;
            for (int y = rows[sym][0]; y <= rows[sym][1]; ++y)
                for (int x = 0; x <= 24; ++x) {
                    if (m.tile[x][y] != m.tile[kMapSize - 1 - x][y]) ++differ;
                    // Doors are counted on the copied side only. With mirrorDoors off there must
                    // be none at all there, not even those that stood in the east before the copy.
                    if (m.door[kMapSize - 1 - x][y]) ++eastDoors;
                }
            EXPECT_LE(differ, 10) << sym;  // the extra openings come after the mirror
            if (!doors) {
                EXPECT_EQ(eastDoors, 0);
            }
        }
}

class DungeonLevelTest : public DataTest {};

// The level is given a text, a top tile and an event first. The text and the tile must survive,
// while the event goes, because afterwards events may stand only where the map has a door.
TEST_F(DungeonLevelTest, WritesWallAccessOnWallCellsAndDoorsOnOpenings) {
    NewLevel(3);
    SetFixedString(gLevel.texts[0][0], "kept");
    gLevel.topLayer[2][2] = 77;
    SetEventAt(1, 1, NewEvent(EventType::Text));
    DungeonSettings s;
    s.seed = 11;
    static DungeonMap m;
    GenerateDungeon(s, m);
    ApplyDungeon(m, s.wall);
    int doors = 0;
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            EXPECT_EQ(gLevel.bottomLayer[x][y], m.tile[x][y]);
            // Only wall cells block the way. Rock outside the dungeon stays open, and it does not
            // matter because the walls keep the player from reaching it.
            EXPECT_EQ(gLevel.accessLayer[x][y], m.tile[x][y] == s.wall ? Access::Wall : Access::Open);
            const Event* ev = EventAt(x, y);
            EXPECT_EQ(ev != nullptr, m.door[x][y]);
            if (ev) {
                EXPECT_EQ(ev->type, EventType::SimpleDoor);
                ++doors;
            }
        }
    // Without at least one door, the checks on door events above would pass without having tried
    // anything.
    EXPECT_GT(doors, 0);
    // Only the bottom layer, the access layer and the events are the generator's.
    EXPECT_EQ(LevelTextLine(0, 0), "kept");
    EXPECT_EQ(gLevel.topLayer[2][2], 77);
}

}  // namespace
