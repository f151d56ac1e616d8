/*
 * Fills the global game state for a new character in two steps. ResetNewCharacter wipes everything
 * and writes the fixed start values; ApplyFinishingValues then reads the statistics as they stand
 * and derives armour, damage, life, mana and energy. Run the second only after the statistics are
 * final, because a later reset would clear its results.
 */
#include "rules/creation.h"

#include <cstring>

#include "data/database.h"
#include "data/game_state.h"
#include "rules/items.h"

void ResetNewCharacter() {
    // Everything not named below starts at 0.
    std::memset(&gGame, 0, sizeof gGame);
    Character& pc = gGame.pc;
    pc.sex = -1;
    pc.alignment = 2;
    pc.charLevel = 1;
    pc.food = 2;
    pc.skillPoints = kCreationPoints;
    pc.gold = 15;
    pc.stats[Stat::Combat] = 9;
    for (int i = Stat::Strength; i <= Stat::Intellect; ++i) pc.stats[i] = kStatStart;
    pc.reserved64 = 2;
    pc.walkSound = 1;
    pc.level = gIntro.startMap;
    pc.x = gIntro.startX;
    pc.y = gIntro.startY;
    pc.hardness = 2;
    pc.combatSpeed = 2;
    pc.music = 1;
    // The memset left 0 here, so every list that starts at -1 needs its own loop.
    for (int16_t& b : pc.beacon) b = -1;
    pc.prayers = 5;
    pc.heatProtection = 1;
    for (ItemInstance& it : pc.backpack) it = {-1, -1, -1};
    for (auto& col : pc.backpackGrid)
        for (int16_t& c : col) c = -1;
    for (auto& col : pc.vaultPage1)
        for (int16_t& c : col) c = -1;
    for (auto& col : pc.vaultPage2)
        for (int16_t& c : col) c = -1;
    for (int16_t& e : pc.equipment) e = -1;
    for (int16_t& k : pc.keys) k = -1;
    for (PendingItem& p : pc.pendingItems) p = {-1, -1, -1, -1, -1, -1};
    for (int i = 0; i < 20; ++i) gGame.runes[i] = 1;
    gGame.debt = 100000;
    for (auto& col : gGame.savedOccupancy)
        for (OccupancyCell& c : col) c = {-1, -1, -1};
}

void ApplyFinishingValues() {
    Character& pc = gGame.pc;
    const int16_t* s = pc.stats;
    // Integer division drops the remainder: Agility 7 gives armour 1, 8 gives 2.
    pc.armour = static_cast<int16_t>(s[Stat::Agility] / 4);
    pc.damage = static_cast<int16_t>(s[Stat::Strength] / 4);
    pc.maxHp = pc.hp = static_cast<int16_t>(s[Stat::Stamina] + 2);
    pc.maxMana = pc.mana = static_cast<int16_t>(s[Stat::Intellect] + 2);
    pc.maxEnergy = pc.energy = static_cast<int16_t>(s[Stat::Stamina] * 200);
    GiveItem(kFirstItem, 0, 0);
    // Points left unspent are lost.
    pc.skillPoints = 0;
}
