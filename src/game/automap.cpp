/*
 * Records which cells have been seen in gGame.automap and turns that record into a mini map of 2 x
 * 2-pixel dots. MarkSeen writes the record, while IsSeen and DrawMiniMap read it. Colours come
 * from the current level's access layer and events rather than from the record, so a seen cell
 * changes colour when the level does. DrawMiniMapPanel puts the dots, the character's position and
 * the captions on the back buffer.
 */
#include "game/automap.h"

#include <string>

#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "platform/widgets.h"

namespace {

bool InAutomap(int level, int x, int y) {
    return level >= 0 && level < kAutomapLevels && x >= 0 && y >= 0 && x < kMapSize && y < kMapSize;
}

// -1 stands for a position off the map.
int ZoneAt(int x, int y) { return InMap(x, y) ? gLevel.zoneLayer[x][y] : -1; }

// 2 x 2 block of cell (cx, cy) on a surface of pitch w.
void PutDot(uint16_t* px, const Surface& s, int left, int top, int cx, int cy, uint16_t v) {
    // Cell (3, 2) with its corner at (489, 137) covers x 495 to 496 and y 141 to 142. A block that
    // would cross an edge is dropped whole, since the writes below are unchecked.
    const int x = left + 2 * cx, y = top + 2 * cy;
    if (x < 0 || y < 0 || x + 1 >= s.w || y + 1 >= s.h) return;
    uint16_t* row = px + static_cast<size_t>(y) * s.w + x;
    row[0] = v;
    row[1] = v;
    row[s.w] = v;
    row[s.w + 1] = v;
}

// One string reused between calls, so its buffer is reserved once. Callers share it: assign to it
// before appending, and do not keep the reference.
std::string& Scratch() {
    static std::string line = [] {
        std::string s;
        s.reserve(64);
        return s;
    }();
    return line;
}

}  // namespace

void MarkSeen(int level, int x, int y) {
    if (InAutomap(level, x, y)) gGame.automap[level][x][y] = kAutomapSeen;
}

bool IsSeen(int level, int x, int y) {
    return InAutomap(level, x, y) && gGame.automap[level][x][y] == kAutomapSeen;
}

namespace {

uint16_t AccessColour(int16_t access) {
    switch (access) {
        case Access::Open: return MiniMapColour::Open;
        case Access::Overhang: return MiniMapColour::Overhang;
        case Access::Blocked: return MiniMapColour::Blocked;
        case Access::Wall: return MiniMapColour::Wall;
        case Access::Water: return MiniMapColour::Water;
        default: return MiniMapColour::Unseen;  // exits and stray codes stay black
    }
}

// A seen cell of the character's zone.
uint16_t SeenColour(int x, int y) {
    uint16_t v = AccessColour(gLevel.accessLayer[x][y]);
    // Walls that come and go, and secret doors, always show as wall.
    if (gLevel.eventGrid[x][y] != 0)
        if (const Event* ev = EventAt(x, y))
            if (ev->type == EventType::Toggle || ev->type == EventType::Crack ||
                (ev->type == EventType::SimpleDoor && ev->simpleDoor.secret == 1))
                v = MiniMapColour::Wall;
    return v;
}

}  // namespace

int DrawMiniMap(Surface& s) {
    if (s.pixels.empty()) return -1;
    // Seen cells of other zones stay black, so the map shows only the zone the character stands
    // in.
    const int zone = ZoneAt(gGame.pc.x, gGame.pc.y);
    const int level = gGame.pc.level;
    // Guards the first index of gGame.automap; on a level outside the record, all cells are drawn
    // as unseen.
    const bool recorded = level >= 0 && level < kAutomapLevels;
    // Row by row across the screen: a dot is two pixels of two rows, and
    // a dot that would not fit on the surface is left out.
    for (int cy = 0; cy < kMapSize; ++cy) {
        const int y = kMiniMapY + 2 * cy;
        if (y < 0 || y + 1 >= s.h) continue;
        uint16_t* top = s.pixels.data() + static_cast<size_t>(y) * s.w;
        uint16_t* bottom = top + s.w;
        for (int cx = 0; cx < kMapSize; ++cx) {
            const int x = kMiniMapX + 2 * cx;
            if (x < 0 || x + 1 >= s.w) continue;
            uint16_t v = MiniMapColour::Unseen;
            if (recorded && gLevel.zoneLayer[cx][cy] == zone && gGame.automap[level][cx][cy] == kAutomapSeen)
                v = SeenColour(cx, cy);
            top[x] = top[x + 1] = bottom[x] = bottom[x + 1] = v;
        }
    }
    // Drawn last so that it covers the dot of the cell beneath.
    if (InMap(gGame.pc.x, gGame.pc.y))
        PutDot(s.pixels.data(), s, kMiniMapX, kMiniMapY, gGame.pc.x, gGame.pc.y, MiniMapColour::Character);
    MarkDrawn(s, kMiniMapX, kMiniMapY, 2 * kMapSize, 2 * kMapSize);
    return 0;
}

int FillSwatch(Surface& s, int32_t value) {
    uint16_t* px = LockSurface(s);
    if (!px) return -1;
    // Only the low 16 bits make the colour: 0x1F800 becomes 0xF800.
    const uint16_t v = static_cast<uint16_t>(value & 0xFFFF);
    for (int cx = 0; cx < kMapSize; ++cx)
        for (int cy = 0; cy < kMapSize; ++cy) PutDot(px, s, 300, 202, cx, cy, v);
    UnlockSurface(s);
    return 0;
}

void DrawMiniMapPanel() {
    DrawSmallText(510, 119, "Mini Map", kBlack);
    // Zone 5 gets the notice in place of both the dots and the coordinates.
    if (ZoneAt(gGame.pc.x, gGame.pc.y) == 5) {
        DrawSmallText(495, 150, "Map unavailable", kBlack);
    } else {
        DrawMiniMap(Back());
        std::string& line = Scratch();
        line.assign("X = ");
        AppendInt(line, gGame.pc.x);
        line.append(" ; Y = ");
        AppendInt(line, gGame.pc.y);
        DrawSmallText(495, 260, line, kBlack);
    }
    static const std::string kToggle = "(A)utomap toggle";
    DrawSmallText(489, 300, kToggle, kBlack);
}
