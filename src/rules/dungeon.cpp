#include "rules/dungeon.h"

#include <cstring>

#include "events/event.h"

namespace {

// The generator's own stream, so that a seed gives the same dungeon
// whatever else has drawn numbers (the same steps as the dice).
struct Stream {
    uint32_t state;
    int Next() {
        state = state * 214013u + 2531011u;
        return static_cast<int>((state >> 16) & 0x7FFF);
    }
};

constexpr int kMaxRooms = 200;
constexpr int kMaxFailures = 20000;
constexpr int kStopEvery = 256;  // how often the stop test is asked

struct Generator {
    const DungeonSettings& s;
    DungeonMap& map;
    Stream r;
    bool (*stop)();
    int calls = 0;

    bool Stopped() {
        if (!stop || ++calls % kStopEvery != 0) return false;
        return stop();
    }

    bool Carve(int x, int y, int w, int h) {
        if (x <= 0 || y <= 0 || x + w + 1 > kMapSize - 1 || y + h + 1 > kMapSize - 1) return false;
        for (int i = x; i < x + w; ++i)
            for (int j = y; j < y + h; ++j)
                if (map.tile[i][j] != kDungeonRock) return false;
        for (int i = x; i < x + w; ++i)
            for (int j = y; j < y + h; ++j) map.tile[i][j] = s.floor;
        for (int i = x - 1; i <= x + w; ++i) map.tile[i][y - 1] = map.tile[i][y + h] = s.wall;
        for (int j = y - 1; j <= y + h; ++j) map.tile[x - 1][j] = map.tile[x + w][j] = s.wall;
        return true;
    }

    bool AddFeature() {
        if (map.rooms.empty() || static_cast<int>(map.rooms.size()) >= kMaxRooms) return false;
        const DungeonRoom room = map.rooms[r.Next() % map.rooms.size()];
        bool corridor = false;
        int fw, fh;
        auto corridorSize = [&] {
            if (r.Next() % 20 < 11)
                fw = r.Next() % 5 + 5, fh = 1;
            else
                fw = 1, fh = r.Next() % 5 + 5;
        };
        auto roomSize = [&] {
            fw = r.Next() % 7 + 2;
            fh = r.Next() % 7 + 2;
        };
        if (s.mode == 0) {
            if (r.Next() % 20 < 16)
                roomSize();
            else
                corridorSize();
        } else {
            corridor = map.features < s.rooms / 3;
            if (corridor)
                corridorSize();
            else
                roomSize();
        }
        int side = r.Next() % 4;
        if (room.w + 4 < room.h && fw + 4 < fh && side >= 2) side = r.Next() % 2;
        if (room.h + 4 < room.w && fh + 4 < fw && side <= 1) side = r.Next() % 2 + 2;
        const int a = corridor ? 1 : r.Next() % 3;
        const int midX = room.x + room.w / 2, midY = room.y + room.h / 2;
        const int alongX = a == 0 ? midX : a == 1 ? midX - fw / 2 : midX - fw + 1;
        const int alongY = a == 0 ? midY : a == 1 ? midY - fh / 2 : midY - fh + 1;
        int x, y, ox, oy;
        switch (side) {
        case 0: x = alongX, y = room.y - fh - 1, ox = midX, oy = room.y - 1; break;
        case 1: x = alongX, y = room.y + room.h + 1, ox = midX, oy = room.y + room.h; break;
        case 2: x = room.x + room.w + 1, y = alongY, ox = room.x + room.w, oy = midY; break;
        default: x = room.x - fw - 1, y = alongY, ox = room.x - 1, oy = midY; break;
        }
        if (!Carve(x, y, fw, fh)) return false;
        map.tile[ox][oy] = s.floor;
        // One door at most in a cell, however many features share the opening.
        const bool doorless = corridor && r.Next() % 2 == 0;
        if (!doorless) map.door[ox][oy] = true;
        map.rooms.push_back({x, y, fw, fh, ox, oy});
        return true;
    }

    // Copy the west half of the chosen rows over the east half. What was in
    // the east half of those rows is gone: its doors go with it and the room
    // list is rebuilt from what now stands there.
    void MirrorWestHalf() {
        const int y0 = s.symmetry == 1 ? 25 : 0;
        const int y1 = s.symmetry == 0 ? 23 : 48;
        for (int y = y0; y <= y1; ++y)
            for (int x = 0; x <= 24; ++x) {
                map.tile[kMapSize - 1 - x][y] = map.tile[x][y];
                map.door[kMapSize - 1 - x][y] = s.mirrorDoors && map.door[x][y];
            }
        // A room stays in the list only while its interior and wall ring are
        // as carved, so new features never open onto something else.
        std::vector<DungeonRoom> kept;
        for (const DungeonRoom& m : map.rooms) {
            const bool ringTouchesRows = m.y + m.h >= y0 && m.y - 1 <= y1;
            const bool ringInRows = m.y - 1 >= y0 && m.y + m.h <= y1;
            if (m.x + m.w <= 24) {
                kept.push_back(m);
                if (ringInRows) kept.push_back({kMapSize - m.x - m.w, m.y, m.w, m.h, -1, -1});
            } else if (!ringTouchesRows) {
                kept.push_back(m);
            } else if (ringInRows && m.x <= 24) {
                kept.push_back({m.x, m.y, kMapSize - 2 * m.x, m.h, -1, -1});  // across the middle: now symmetric
            }
        }
        map.rooms = kept;
    }

    // Mirroring can cut parts of the east half off; floor that cannot be
    // reached from the first room goes back to rock, and its doors with it.
    // Without a mirror every feature opens onto its room, so nothing goes.
    void DropUnreachable() {
        if (map.rooms.empty()) return;
        static bool seen[kMapSize][kMapSize];
        std::memset(seen, 0, sizeof seen);
        int stack[kMapSize * kMapSize][2];
        int n = 0;
        const int sx = map.startX, sy = map.startY;
        if (!InMap(sx, sy) || map.tile[sx][sy] != s.floor) return;
        seen[sx][sy] = true;
        stack[n][0] = sx, stack[n][1] = sy, ++n;
        while (n > 0) {
            --n;
            const int x = stack[n][0], y = stack[n][1];
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& c : next) {
                if (!InMap(c[0], c[1]) || seen[c[0]][c[1]] || map.tile[c[0]][c[1]] != s.floor) continue;
                seen[c[0]][c[1]] = true;
                stack[n][0] = c[0], stack[n][1] = c[1], ++n;
            }
        }
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (map.tile[x][y] == s.floor && !seen[x][y]) map.tile[x][y] = kDungeonRock;
        std::vector<DungeonRoom> kept;
        for (const DungeonRoom& m : map.rooms)
            if (seen[m.x][m.y]) kept.push_back(m);
        map.rooms = kept;
        // A door stands only on an opening.
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (map.tile[x][y] != s.floor) map.door[x][y] = false;
    }

    void ExtraOpenings() {
        int opened = 0, misses = 0;
        while (opened < 10 && misses < 1000) {
            if (Stopped()) break;
            const int cx = r.Next() % 48 + 1, cy = r.Next() % 48 + 1;
            auto isFloor = [&](int x, int y) { return map.tile[x][y] == s.floor; };
            const bool across = isFloor(cx - 1, cy) && isFloor(cx + 1, cy) && !isFloor(cx, cy - 1) && !isFloor(cx, cy + 1);
            const bool down = isFloor(cx, cy - 1) && isFloor(cx, cy + 1) && !isFloor(cx - 1, cy) && !isFloor(cx + 1, cy);
            // Every pick that opens nothing is a miss, so the loop always ends.
            if (map.tile[cx][cy] == s.wall && (across || down)) {
                map.tile[cx][cy] = s.floor;
                ++opened;
            } else {
                ++misses;
            }
        }
    }

    void Run() {
        for (;;) {
            int w, h, x, y;
            x = r.Next() % 30 + 20;
            y = r.Next() % 30 + 20;
            w = r.Next() % 8 + 2;
            h = r.Next() % 8 + 2;
            if (s.symmetryRoom != 0) x = 24 - w / 2, y = 24 - h / 2;
            if (Carve(x, y, w, h)) {
                map.rooms.push_back({x, y, w, h, -1, -1});
                map.startX = x, map.startY = y;
                break;
            }
        }
        bool mirrored = false;
        int failures = 0;
        while (map.features < s.rooms - 1) {
            if (AddFeature())
                ++map.features;
            else
                ++failures;
            if (failures > kMaxFailures) break;
            if (Stopped()) {
                map.stopped = true;
                break;
            }
            if (s.symmetryRoom != 0 && !mirrored && map.features == s.symmetryRoom) {
                MirrorWestHalf();
                mirrored = true;
            }
        }
        if (!map.stopped) ExtraOpenings();
        DropUnreachable();
    }
};

}  // namespace

DungeonSettings gDungeonSettings;

void ResetDungeonSettings() { gDungeonSettings = DungeonSettings{}; }

std::string DungeonSettingsProblem(const DungeonSettings& s) {
    if (s.floor == s.wall) return "Floor and wall must differ!";
    if (s.floor == kDungeonRock || s.wall == kDungeonRock) return "Tile 16 is the rock: choose another!";
    return "";
}

bool GenerateDungeon(const DungeonSettings& s, DungeonMap& map, bool (*stop)()) {
    if (!DungeonSettingsProblem(s).empty()) return false;
    for (auto& column : map.tile)
        for (auto& t : column) t = kDungeonRock;
    std::memset(map.door, 0, sizeof map.door);
    map.rooms.clear();
    map.features = 0;
    map.stopped = false;
    Generator g{s, map, Stream{s.seed}, stop};
    g.Run();
    return true;
}

void ApplyDungeon(const DungeonMap& map, int16_t wall) {
    ClearEvents();
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            gLevel.bottomLayer[x][y] = map.tile[x][y];
            gLevel.accessLayer[x][y] = map.tile[x][y] == wall ? Access::Wall : Access::Open;
            if (map.door[x][y]) SetEventAt(x, y, NewEvent(EventType::SimpleDoor));
        }
}
