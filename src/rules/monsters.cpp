/*
 * Chooses what each monster does on its turn and carries out its steps on the shared grid
 * gOccupancy. A monster fills one Monster cell, its anchor at the low x and y corner, plus
 * Extension cells for a larger picture; all of them hold the position of the owning event, which
 * stays put while the monster walks. ListActingMonsters collects anchors from the view,
 * MonsterReady checks such an entry against the present state, and MonsterAct settles on an
 * attack, a wait or a step through MonsterStepToward and TryMonsterStep.
 */
#include "rules/monsters.h"

#include <cstdlib>

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "rules/occupancy.h"
#include "rules/random.h"

namespace {

struct Footprint {
    int w = 1, h = 1;
    bool Covers(int ax, int ay, int cx, int cy) const { return cx >= ax && cx < ax + w && cy >= ay && cy < ay + h; }
};

Footprint FootprintOf(const MonsterDef& def) {
    Footprint f;
    MonsterFootprint(def.pic, f.w, f.h);
    return f;
}

// Water monsters need exactly Water; for the others this relies on the numeric order of the Access
// values, everything up to Overhang being walkable.
bool GroundFits(const MonsterDef& def, int16_t access) {
    return def.waterMonster ? access == Access::Water : access <= Access::Overhang;
}

// A closed or locked DOOR keeps every monster out, as it keeps out the
// character; a door not drawn yet counts with its default status.
bool DoorShut(const Event& ev) {
    int s = GetFlag(ev.door.statusFlag);
    if (s == 0) s = ev.door.defaultStatus;
    return s > 2;
}

// A closed simple door stops only monsters that cannot open it, and a toggle blocks while its flag
// test holds. Event types not named here let monsters pass.
bool StopsMonster(const Event& ev, const MonsterDef& def) {
    switch (ev.type) {
        case EventType::SimpleDoor: return ev.simpleDoor.open == 0 && !def.opensDoors;
        case EventType::Door: return DoorShut(ev);
        case EventType::Toggle: return FlagTest(ev.toggle.toggleFlag, ev.toggle.toggleOp, ev.toggle.toggleValue);
        case EventType::Inn:
        case EventType::Bank:
        case EventType::Vault:
        case EventType::Shrine:
        case EventType::Train:
        case EventType::Trap:
        case EventType::Script: return true;
        default: return false;
    }
}

bool PortalAt(int x, int y) {
    const Event* ev = EventAt(x, y);  // nullptr off the map
    return ev && ev->type == EventType::Portal;
}

// The monster's own cell: part of its footprint and owned by its event.
bool OwnCell(const OccupancyCell& c, const Footprint& f, int ax, int ay, int cx, int cy, int16_t ex, int16_t ey) {
    return f.Covers(ax, ay, cx, cy) && (c.kind == Occupant::Monster || c.kind == Occupant::Extension) &&
           c.eventX == ex && c.eventY == ey;
}

// Never 0: equal coordinates give 1, so a monster level with the character still has a sidestep to
// try when its direct way is blocked.
int Direction(int target, int from) { return target < from ? -1 : 1; }

}  // namespace

int TryMonsterStep(int monsterNumber, int x, int y, int dx, int dy) {
    const MonsterDef* def = FindMonster(monsterNumber);
    const OccupancyCell* anchor = OccupancyAt(x, y);
    if (!def || !anchor || anchor->kind != Occupant::Monster) return 0;
    const Footprint f = FootprintOf(*def);
    const int nx = x + dx, ny = y + dy;
    // Must come before the loops, which index gOccupancy unchecked. A monster 2 wide may have nx
    // no higher than kOccupancySize - 2.
    if (nx < 0 || ny < 0 || nx + f.w > kOccupancySize || ny + f.h > kOccupancySize) return 0;

    const int16_t ex = anchor->eventX, ey = anchor->eventY;
    const Character& pc = gGame.pc;
    for (int i = 0; i < f.w; ++i)
        for (int j = 0; j < f.h; ++j) {
            const int cx = nx + i, cy = ny + j;
            if (!def->walksThroughWalls && !GroundFits(*def, AccessAt(cx, cy))) return 0;
            if (cx == pc.x && cy == pc.y) return 0;
            const OccupancyCell& c = gOccupancy[cx][cy];
            // Its own cells don't block it: a 2 x 1 monster at (5, 5) stepping east needs (6, 5),
            // which it already holds.
            if (c.kind != Occupant::Free && !OwnCell(c, f, x, y, cx, cy, ex, ey)) return 0;
        }

    Event* there = EventAt(nx, ny);
    if (there && StopsMonster(*there, *def)) return 0;
    if (PortalAt(nx - 1, ny) || PortalAt(nx + 1, ny) || PortalAt(nx, ny - 1) || PortalAt(nx, ny + 1)) return 0;

    // Free the old footprint before writing the new one: a step east or
    // south lands the new anchor on an old cell.
    for (int i = 0; i < f.w; ++i)
        for (int j = 0; j < f.h; ++j) {
            OccupancyCell& c = gOccupancy[x + i][y + j];
            if (OwnCell(c, f, x, y, x + i, y + j, ex, ey)) c = {Occupant::Free, -1, -1};
        }
    for (int i = 0; i < f.w; ++i)
        for (int j = 0; j < f.h; ++j)
            gOccupancy[nx + i][ny + j] = {i == 0 && j == 0 ? Occupant::Monster : Occupant::Extension, ex, ey};

    // Done last, so that a refused step leaves the door closed.
    if (def->opensDoors && there && there->type == EventType::SimpleDoor) there->simpleDoor.open = 1;
    return 1;
}

int MonsterStepToward(int x, int y, int monsterNumber) {
    const Character& pc = gGame.pc;
    const int ddx = std::abs(pc.x - x), ddy = std::abs(pc.y - y);
    const int sx = Direction(pc.x, x), sy = Direction(pc.y, y);
    // The second try runs only if the first was refused, so a monster moves at most one cell per
    // call.
    if (ddy < ddx) return TryMonsterStep(monsterNumber, x, y, sx, 0) || TryMonsterStep(monsterNumber, x, y, 0, sy);
    return TryMonsterStep(monsterNumber, x, y, 0, sy) || TryMonsterStep(monsterNumber, x, y, sx, 0);
}

// Touching corners don't count: a 2 x 2 monster at (5, 5) reaches (6, 7) but not (7, 7). An
// unknown monster number is treated as 1 x 1.
int MonsterAdjacent(int monsterNumber, int x, int y) {
    const MonsterDef* def = FindMonster(monsterNumber);
    Footprint f;
    if (def) f = FootprintOf(*def);
    const int px = gGame.pc.x, py = gGame.pc.y;
    const bool alongX = px >= x && px < x + f.w, alongY = py >= y && py < y + f.h;
    if (alongX && (py == y - 1 || py == y + f.h)) return 1;
    if (alongY && (px == x - 1 || px == x + f.w)) return 1;
    return 0;
}

MonsterChoice MonsterAct(bool visible, int x, int y, int monsterNumber) {
    const MonsterDef* def = FindMonster(monsterNumber);
    if (!def) return MonsterChoice::Nothing;
    Character& pc = gGame.pc;
    // Being noticed clears hidden on the character itself, so monsters acting later see the
    // character too; invisible is left alone.
    if (visible && pc.stats[Stat::Agility] < def->awareness) pc.hidden = 0;
    if (pc.hidden || pc.invisible) return MonsterChoice::Nothing;
    if (visible) {
        if (MonsterAdjacent(monsterNumber, x, y) && def->attackType != AttackType::None) return MonsterChoice::Attack;
        // One chance in four to wait. The number is drawn only on this path, so reordering these
        // tests shifts the random sequence of a seeded replay.
        if (RandomValue() % 4 == 2) return MonsterChoice::Stayed;
    }
    return MonsterStepToward(x, y, monsterNumber) ? MonsterChoice::Moved : MonsterChoice::Stayed;
}

int ListActingMonsters(int viewX0, int viewY0, ActingMonster out[kMaxActingMonsters]) {
    int n = 0;
    for (int x = viewX0; x < viewX0 + kViewCells; ++x)
        for (int y = viewY0; y < viewY0 + kViewCells; ++y) {
            OccupancyCell* c = OccupancyAt(x, y);
            if (!c || c->kind != Occupant::Monster) continue;
            const Event* ev = EventAt(c->eventX, c->eventY);
            if (!ev || ev->type != EventType::Npc) {
                // The level changed under a saved grid: nothing stands here.
                *c = {Occupant::Free, -1, -1};
                continue;
            }
            if (GetFlag(ev->npc.statusFlag) <= 0 || !EventActive(*ev)) continue;
            // A full list ends the scan at once, so stale anchors further on stay in the grid.
            if (n == kMaxActingMonsters) return n;
            out[n++] = {static_cast<int16_t>(x), static_cast<int16_t>(y), c->eventX, c->eventY};
        }
    return n;
}

bool MonsterReady(const ActingMonster& m, const Event*& npc, const MonsterDef*& def) {
    const OccupancyCell* c = OccupancyAt(m.x, m.y);
    // Comparing the owner as well catches a different monster that has since stepped onto the
    // listed cell.
    if (!c || c->kind != Occupant::Monster || c->eventX != m.eventX || c->eventY != m.eventY) return false;
    npc = EventAt(m.eventX, m.eventY);
    if (!npc || npc->type != EventType::Npc) return false;
    if (GetFlag(npc->npc.statusFlag) <= 0 || !EventActive(*npc)) return false;
    def = FindMonster(npc->npc.monsterNumber);
    return def != nullptr;
}
