/*
 * Fills the occupancy grid from the level's events: push and boat events take their own cell, an
 * NPC takes its anchor and the free cells of its footprint. The footprint comes from the picture
 * in the monster's definition.
 */
#include "rules/occupancy.h"

#include "data/database.h"
#include "data/level.h"
#include "events/event.h"

void MonsterFootprint(int pic, int& w, int& h)
{
    w = h = 1;
    if (pic >= 384 && pic <= 467)
        w = 2;
    else if (pic >= 468 && pic <= 539)
        h = 2;
    else if (pic >= 540 && pic <= 587)
        w = h = 2;
}

void MonsterNumberFootprint(int monsterNumber, int& w, int& h)
{
    const MonsterDef* def = FindMonster(monsterNumber);
    // Picture 0 lies below every range, so an unknown monster gets 1 x 1.
    MonsterFootprint(def ? def->pic : 0, w, h);
}

void BuildOccupancy()
{
    ClearOccupancy();
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            const Event* ev = EventAt(x, y);
            if (!ev) continue;
            auto ex = static_cast<int16_t>(x), ey = static_cast<int16_t>(y);
            if (ev->type == EventType::Push || ev->type == EventType::Boat) {
                gOccupancy[x][y] = {ev->type, ex, ey};
            } else if (ev->type == EventType::Npc && GetFlag(ev->npc.statusFlag) != -1) {
                gOccupancy[x][y] = {Occupant::Monster, ex, ey};
                int w, h;
                MonsterNumberFootprint(ev->npc.monsterNumber, w, h);
                for (int dx = 0; dx < w; ++dx)
                    for (int dy = 0; dy < h; ++dy) {
                        if (dx == 0 && dy == 0) continue;
                        OccupancyCell* c = OccupancyAt(x + dx, y + dy);
                        // Extensions take free cells only, while an anchor is written
                        // unconditionally: an event scanned later still claims its own cell from
                        // an extension.
                        if (c && c->kind == Occupant::Free) *c = {Occupant::Extension, ex, ey};
                    }
            }
        }
}
