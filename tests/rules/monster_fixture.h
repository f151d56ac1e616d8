// Monsters and the character on an open level built in code, with every
// record of the rules back at its start and the dice seeded.
#pragma once

#include <gtest/gtest.h>

#include "main_reset.h"
#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "rules/combat.h"
#include "rules/occupancy.h"
#include "rules/random.h"

namespace monstertest {

// A picture of each footprint.
constexpr int kOneCell = 2, kTwoWide = 400, kTwoHigh = 500, kTwoByTwo = 560;

// Monster type n: a plain goblin with the picture (its footprint) pic; the
// rest of the record is left as it was.
inline MonsterDef& PlainGoblin(int n, int pic) {
    MonsterDef& d = gMonsters[n];
    SetFixedString(d.name, "Goblin");
    d.pic = static_cast<int16_t>(pic);
    d.combat = 10;
    d.hitPoints = 10;
    d.attackType = AttackType::Melee;
    d.damage = 2;
    d.awareness = 5;
    return d;
}

class MonsterRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        NewLevel(1);
        FillDefaultMonsters();
        FillDefaultItems();
        Character& pc = gGame.pc;
        for (int16_t& s : pc.stats) s = 10;
        pc.hardness = 2;  // Normal: no bonus
        pc.maxHp = pc.hp = 40;
        pc.x = pc.y = 30;
        for (int16_t& e : pc.equipment) e = -1;
        for (ItemInstance& it : pc.backpack) it = {-1, 0, 0};
    }

    static Character& Pc() { return gGame.pc; }
    static MonsterDef& Def(int n) { return gMonsters[n]; }
    // Monster type n with a picture (its footprint) and plain numbers; it
    // does not open doors.
    static MonsterDef& Kind(int n, int pic) {
        MonsterDef& d = PlainGoblin(n, pic);
        d.opensDoors = 0;
        return d;
    }
    // An NPC of type n at (x, y) with hp in its status flag, on the grid.
    static Event& Place(int x, int y, int n, int statusFlag, int hp = 10) {
        Event ev = NewEvent(EventType::Npc);
        ev.npc.statusFlag = static_cast<int16_t>(statusFlag);
        ev.npc.monsterNumber = static_cast<int16_t>(n);
        SetEventAt(x, y, ev);
        gGame.flags[statusFlag] = static_cast<int16_t>(hp);
        BuildOccupancy();
        return *EventAt(x, y);
    }
    static Event& Put(int x, int y, int16_t type) {
        SetEventAt(x, y, NewEvent(type));
        return *EventAt(x, y);
    }
    static void Wield(int item, int power = 0) {
        gGame.pc.backpack[0] = {static_cast<int16_t>(item), static_cast<int16_t>(power), 0};
        gGame.pc.equipment[EquipSlot::Weapon] = 0;
    }
    static int16_t At(int x, int y) { return gOccupancy[x][y].kind; }
    // Anchors and extension cells of the event at (ex, ey) on the grid.
    static void Count(int ex, int ey, int& anchors, int& extensions) {
        anchors = extensions = 0;
        for (int x = 0; x < kOccupancySize; ++x)
            for (int y = 0; y < kOccupancySize; ++y) {
                const OccupancyCell& c = gOccupancy[x][y];
                if (c.eventX != ex || c.eventY != ey) continue;
                if (c.kind == Occupant::Monster) ++anchors;
                if (c.kind == Occupant::Extension) ++extensions;
            }
    }
};

}  // namespace monstertest
