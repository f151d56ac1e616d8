#pragma once
// Fighting on the map: the character's blows, the monsters' blows and how
// the character died.
#include <cstdint>

// How the last fatal blow looked: the splat picture (0..4 over map tile
// 837) and the manner (0 slain, 1 petrified, 2 paralysed).
struct DeathCause {
    int16_t splat = 0;
    int16_t manner = 0;
};
extern DeathCause gDeathCause;
void ResetDeathCause();

// The character attacks the monster whose NPC event is in (eventX, eventY)
// and whose anchor is (cellX, cellY). 1 when an attack happened (the monster
// is active and not dead).
int AttackMonster(int eventX, int eventY, int cellX, int cellY);

// Picture of an elemental hit (0 acid .. 4 spear) and its sound. Stores the
// map tile in tile and returns it; -1 (and no sound) for other elements.
int ElementEffect(int16_t& tile, int element);

// What the per-game settings do to a fight.
int HardnessCombatBonus(int hardness);        // +4, +2, 0, -2, -4 (Easy .. Hellish)
uint32_t CombatMessagePause(int combatSpeed);  // (5 - speed) x 300 ms (Very Slow .. Fast)
