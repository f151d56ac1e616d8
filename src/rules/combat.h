#pragma once
// Fighting on the map, as numbers: the character's blows, the monsters'
// blows, the kill and its experience, and how the character died. What the
// player sees of a fight is in game/fight.
#include <cstdint>
#include <string>

struct MonsterDef;
struct NpcWords;
struct ItemInstance;

// How the last fatal blow looked: the splat picture (0..4 over map tile
// 837) and the manner (0 slain, 1 petrified, 2 paralysed).
struct DeathCause {
    int16_t splat = 0;
    int16_t manner = 0;
};
extern DeathCause gDeathCause;
void ResetDeathCause();

// Picture of an elemental hit (0 acid .. 4 spear) and its sound. Stores the
// map tile in tile and returns it; -1 (and no sound) for other elements.
int ElementEffect(int16_t& tile, int element);

// "1 point" or "N points": the damage as the reports write it.
std::string DamagePoints(int damage);

// What the per-game settings do to a fight.
int HardnessCombatBonus(int hardness);        // +4, +2, 0, -2, -4 (Easy .. Hellish)
uint32_t CombatMessagePause(int combatSpeed);  // (5 - speed) x 300 ms (Very Slow .. Fast)

// Adds to a Combat value what the character's state and the hardness do to
// it (the same for attacking and defending).
void AttackModifier(int& value);

// The instance in the weapon slot, or nullptr bare-handed.
const ItemInstance* WieldedWeapon();

// The character's blow before the monster's defences: a random value from
// max(1, Strength / 4) to the character's damage; when that range is empty
// the damage itself, or 0.
int BaseDamage();
// What a blow of base damage does to monster type def (number
// monsterNumber) after the slaying weapons, armour, the sneak attack,
// magic needed, elemental weapons and immunities.
int DamageAgainst(const MonsterDef& def, int monsterNumber, int base, bool sneak);

struct CharacterBlow {
    bool hit = false;
    int damage = 0;
    bool killed = false;
};
// One blow of the character at the monster of npc anchored at (cellX,
// cellY): facing, to-hit, revealing, damage into its status flag, the kill.
CharacterBlow CharacterStrike(const NpcWords& npc, int cellX, int cellY);

// What a monster's blow of rolled points does to the character after its
// armour and resistances (and being tiny).
int DamageTaken(const MonsterDef& def, int monsterNumber, int rolled);

struct MonsterBlow {
    bool hit = false;
    int damage = 0;
    const char* effect = nullptr;  // the special effect's line, if one happened
};
// One blow of monster type def at the character: to-hit, damage into life
// (with the splat when it reaches 0), the special effect of the attack type
// and the injury check.
MonsterBlow MonsterStrike(const MonsterDef& def, int monsterNumber);

// The experience a kill of that monster number pays (0 for an unknown one).
int MonsterXp(int monsterNumber);
// The kill: status flag -1, the experience paid, every cell of the
// footprint anchored at (cellX, cellY) freed and the kill action applied.
// The character's blow, the wands and a rising toggle wall all kill so.
void KillMonster(const NpcWords& npc, int cellX, int cellY);
// KillMonster when the status flag is below 1. 1 when it killed.
int KillCheck(const NpcWords& npc, int cellX, int cellY);
// Damage off the monster's status flag (stored at least -1, so a huge
// blow still kills), then KillCheck. True when it killed.
bool WoundMonster(const NpcWords& npc, int cellX, int cellY, int damage);
// Serious injury when life is below 20 percent of the maximum.
void InjuryCheck();
