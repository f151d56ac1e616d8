/*
 * Works out single blows between the character and a monster and what follows from them.
 * CharacterStrike rolls to hit, gets its damage from BaseDamage and DamageAgainst, and hands it to
 * WoundMonster, which goes through KillCheck to KillMonster. MonsterStrike runs the other way,
 * lowering the character's hit points and adding side effects. Both read and change gGame.pc. A
 * monster's hit points live in its status flag: 1 or more is alive, and death stores -1.
 */
#include "rules/combat.h"

#include <algorithm>

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "platform/audio.h"
#include "rules/items.h"
#include "rules/occupancy.h"
#include "rules/random.h"

DeathCause gDeathCause;
// MonsterStrike sets single fields of the cause and clears none, so values from an earlier death
// stay until this runs.
void ResetDeathCause() { gDeathCause = DeathCause{}; }

namespace {

// Weapons that slay a kind of monster, and by how much.
struct Slaying {
    int16_t monsterType, weapon, factor;
};
// A row applies only when both type and weapon match, so a weapon may serve against two types
// (160) and a type may have two weapons (15).
constexpr Slaying kSlaying[] = {
    {0, 156, 2},  {3, 153, 3},  {4, 160, 2},  {5, 152, 2},  {6, 155, 2},
    {8, 158, 2},  {13, 157, 2}, {14, 112, 2}, {15, 160, 2}, {15, 154, 2},
};

constexpr int kAmbushWeapon = 67;    // ten more on a sneak attack
constexpr int kPhysicalBane = 61;    // worn anywhere: physical immunity does not help
constexpr int kWyrmMonster = 125;
constexpr int kWyrmBane = 257;
constexpr int kWhelpMonster = 126;
constexpr int kTinyFoe = 147;        // the one monster a tiny character fights as an equal

// The resistance an elemental weapon meets, or nullptr for other weapons.
const int16_t* ElementalResistance(const MonsterDef& def, int weapon) {
    switch (weapon) {
        case 77: return &def.resistCold;
        case 89: return &def.resistElect;
        case 90: return &def.resistFire;
        case 97: return &def.resistAcid;
        default: return nullptr;
    }
}

// Keeps a sum from wrapping when stored in 16 bits: 32767 + 1 stays 32767.
int16_t Clamp16(int v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); }

}  // namespace

// Adjusts a Combat value in place for the character's condition. CharacterStrike uses it to attack
// and MonsterStrike to defend, so a change here shifts both. Blessed and hidden at hardness 2 adds
// 1 + 5 + 0 = 6.
void AttackModifier(int& value) {
    const Character& pc = gGame.pc;
    if (pc.diseased) value -= 3;
    if (pc.exhausted) value -= 2;
    if (pc.seriousInjury) value -= 2;
    if (pc.blessed) value += 1;
    if (pc.heroism) value += 1;
    if (pc.hidden) value += 5;
    if (pc.invisible) value += 5;
    if (pc.energyDrain > 0) value -= pc.energyDrain;
    value += HardnessCombatBonus(pc.hardness);
}

const ItemInstance* WieldedWeapon() { return EntryAt(SlotEntry(EquipSlot::Weapon)); }

// Rolls between a quarter of Strength (at least 1) and the character's damage, taking
// RandomNumber(n) as 1 to n. Strength 17 and damage 10 give 4 to 10.
int BaseDamage() {
    const Character& pc = gGame.pc;
    const int low = std::max(1, pc.stats[Stat::Strength] / 4), high = pc.damage;
    // A stale or zero damage gives an empty range: no division by it.
    if (high < low) return high > 0 ? high : 0;
    return low + RandomNumber(high - low + 1) - 1;
}

// The order of the steps decides the result: slaying multiplies before armour is taken off, and a
// sneak attack doubles what is left. Base 6 with factor 2 against armour 5 gives 12 - 5 = 7, or 14
// from hiding.
int DamageAgainst(const MonsterDef& def, int monsterNumber, int base, bool sneak) {
    // Has to come before the armour step, whose minimum of 1 would turn no damage into some.
    if (base <= 0) return 0;
    const ItemInstance* weapon = WieldedWeapon();
    const int item = weapon ? weapon->item : -1;
    int d = base;
    for (const Slaying& s : kSlaying)
        if (s.monsterType == def.type && s.weapon == item) {
            d *= s.factor;
            break;
        }
    d = std::max(1, d - def.armour);
    if (sneak) {
        d *= 2;
        if (item == kAmbushWeapon) d += 10;
    }
    // Such a monster is hurt only by a weapon of at least this power; bare hands do nothing.
    if (def.toHit > 0 && (!weapon || weapon->power < def.toHit)) d = 0;
    const int16_t* resist = ElementalResistance(def, item);
    if (resist) {
        const int before = d;
        d -= *resist;
        // When resistance outweighs the blow, a quarter of it still lands: 7 against 10 gives 7 /
        // 4 = 1.
        if (d < 0) d = before / 4;
    }
    // An elemental weapon passes physical immunity, but the next line stops it too when the
    // monster is immune to spells as well.
    if (def.immunePhysical && !resist && !IsWearing(kPhysicalBane)) d = 0;
    if (def.immunePhysical && def.immuneSpell) d = 0;
    // Last on purpose: it replaces the result, so armour, weapon power and immunities do not count
    // for this pair.
    if (monsterNumber == kWyrmMonster && item == kWyrmBane) d = 49 + RandomNumber(20);
    return d;
}

CharacterBlow CharacterStrike(const NpcWords& npc, int cellX, int cellY) {
    CharacterBlow blow;
    Character& pc = gGame.pc;
    const MonsterDef* def = FindMonster(npc.monsterNumber);
    if (!def) return blow;
    int a = pc.stats[Stat::Combat];
    AttackModifier(a);
    if (cellX > pc.x) pc.facing = 1;
    if (cellX < pc.x) pc.facing = 0;
    // A roll up to the target hits: 12 against a monster's 9 gives 13. The target is not held to a
    // range, so a large enough gap decides the blow before the roll.
    const int target = a - def->combat + 10;
    const int roll = RandomNumber(20);
    // Noted before the flags are cleared, since the damage needs it. A miss also ends hiding and
    // invisibility.
    const bool sneak = pc.hidden || pc.invisible;
    pc.hidden = 0;
    pc.invisible = 0;
    if (roll > target || (pc.tiny && npc.monsterNumber != kTinyFoe)) return blow;
    blow.hit = true;
    blow.damage = DamageAgainst(*def, npc.monsterNumber, BaseDamage(), sneak);
    blow.killed = WoundMonster(npc, cellX, cellY, blow.damage);
    return blow;
}

// Takes resistance and armour off the rolled damage. Fire for 20 against resistance 5 and armour
// 40 leaves 20 - (5 + 4) = 11.
int DamageTaken(const MonsterDef& def, int monsterNumber, int rolled) {
    const Character& pc = gGame.pc;
    int reduction;
    switch (def.attackType) {
        case AttackType::None: reduction = 0; break;
        case AttackType::Acid: reduction = pc.resist[Resist::Acid] + pc.armour / 10; break;
        case AttackType::Cold: reduction = pc.resist[Resist::Cold] + pc.armour / 10; break;
        case AttackType::Elect: reduction = pc.resist[Resist::Elect] + pc.armour / 10; break;
        case AttackType::Fire: reduction = pc.resist[Resist::Fire] + pc.armour / 10; break;
        default: reduction = pc.armour / 8; break;  // melee and the other kinds
    }
    int d = std::max(1, rolled - reduction);
    if (def.damage > 24) d = std::max(5, d);
    // Multiplied after the minimums, so a tiny character loses at least 4, or 20 to a monster
    // whose damage is above 24.
    if (pc.tiny && monsterNumber != kTinyFoe) d *= 4;
    return d;
}

MonsterBlow MonsterStrike(const MonsterDef& def, int monsterNumber) {
    MonsterBlow blow;
    Character& pc = gGame.pc;
    int d = pc.stats[Stat::Combat];
    AttackModifier(d);
    // Never below 1, however strong the defence. Combat 14 against 11 with Agility 20 gives 14 -
    // 11 + 10 - 2 = 11.
    const int target = std::max(1, def.combat - d + 10 - pc.stats[Stat::Agility] / 10);
    const int roll = RandomNumber(20);
    // A tiny character is hit whatever the roll.
    if (roll > target && !pc.tiny) return blow;
    blow.hit = true;

    int rolled = def.damage;
    // Takes off less than half: damage 10 rolls 6 to 10. Damage of 1 or 2 is not varied.
    if (rolled > 2) rolled -= RandomNumber(rolled / 2) - 1;
    blow.damage = DamageTaken(def, monsterNumber, rolled);
    pc.hp = static_cast<int16_t>(std::max(0, pc.hp - blow.damage));
    if (pc.hp == 0) {
        switch (def.attackType) {
            case AttackType::Acid: gDeathCause.splat = 1; break;
            case AttackType::Cold: gDeathCause.splat = 2; break;
            case AttackType::Elect: gDeathCause.splat = 3; break;
            case AttackType::Fire: gDeathCause.splat = 4; break;
            default: gDeathCause.splat = 0; break;
        }
    }

    const int effectRoll = RandomNumber(100);
    switch (def.attackType) {
        case AttackType::Poison:
            if (effectRoll < 25) {
                if (pc.poison < 1) pc.poison = 1;  // a worse poison stays as it is
                blow.effect = "You are poisoned!";
            }
            break;
        case AttackType::Disease:
            if (effectRoll < 25) {
                pc.diseased = 1;
                blow.effect = "You are diseased!";
            }
            break;
        case AttackType::Drain:
            if (effectRoll < 25) {
                pc.energyDrain = Clamp16(pc.energyDrain + 1);
                blow.effect = "You are drained!";
            }
            break;
        case AttackType::Petrify:
            if (effectRoll < 40 && !pc.immunePetrify) {
                // Petrifying and paralysis kill outright, whatever hit points the blow had left.
                pc.hp = 0;
                gDeathCause.manner = 1;
                blow.effect = "You are petrified!";
            }
            break;
        case AttackType::Paralysis:
            if (effectRoll < 25 && !pc.immuneParalysis) {
                pc.hp = 0;
                gDeathCause.manner = 2;
                blow.effect = "You are paralysed!";
            }
            break;
        default: break;
    }
    if (pc.hp != 0) InjuryCheck();
    return blow;
}

// Compares the plain Combat values, without the condition modifiers. A monster at 12 against 10
// gives 2 + 4 = 6, one 5 below gives the minimum of 1, and one 8 below gives nothing, before any
// additions.
int MonsterXp(int monsterNumber) {
    const MonsterDef* def = FindMonster(monsterNumber);
    if (!def) return 0;
    int v = def->combat - gGame.pc.stats[Stat::Combat];
    // Depends on the order of AttackType: Disease and the values after it count as harder.
    if (def->attackType >= AttackType::Disease) ++v;
    if (def->immuneSpell || def->immunePhysical) ++v;
    int xp = v < -7 ? 0 : std::max(1, v + 4);
    if (monsterNumber == kWhelpMonster) xp += 10;
    if (monsterNumber == kWyrmMonster) xp += 20;
    return xp;
}

void KillMonster(const NpcWords& npc, int cellX, int cellY) {
    SetFlag(npc.statusFlag, -1);
    gGame.pc.experience += MonsterXp(npc.monsterNumber);
    // Only the cells this monster owns: the anchor names its event.
    if (const OccupancyCell* anchor = OccupancyAt(cellX, cellY)) {
        // Copied because the loop's first step frees the anchor cell itself, and the other cells
        // are still compared with it.
        const int16_t ex = anchor->eventX, ey = anchor->eventY;
        int w = 1, h = 1;
        MonsterNumberFootprint(npc.monsterNumber, w, h);
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j) {
                OccupancyCell* c = OccupancyAt(cellX + i, cellY + j);
                if (c && (c->kind == Occupant::Monster || c->kind == Occupant::Extension) && c->eventX == ex &&
                    c->eventY == ey)
                    *c = {Occupant::Free, -1, -1};
            }
    }
    if (npc.killFlag != -1) ApplyFlagOp(npc.killFlag, npc.killOp, npc.killValue);
}

// Returns 1 if it found the monster dead and settled the kill. It does not know a kill already
// settled: a second call on a flag of -1 would give the experience again.
int KillCheck(const NpcWords& npc, int cellX, int cellY) {
    if (GetFlag(npc.statusFlag) >= 1) return 0;
    KillMonster(npc, cellX, cellY);
    return 1;
}

// Takes damage off the status flag and reports whether that killed: 20 - 7 leaves 13, while 3 - 50
// is stored as -1.
bool WoundMonster(const NpcWords& npc, int cellX, int cellY, int damage) {
    // Wide arithmetic, stored at least -1: a huge blow still kills.
    SetFlag(npc.statusFlag, static_cast<int16_t>(std::clamp<long>(long{GetFlag(npc.statusFlag)} - damage, -1, 32767)));
    return KillCheck(npc, cellX, cellY) != 0;
}

void InjuryCheck() {
    Character& pc = gGame.pc;
    if (pc.maxHp < 1) return;  // no maximum to measure against
    // Below a fifth of the maximum: 9 of 50 is 18 and counts, 10 of 50 is 20 and does not. The
    // injury is only set here, never healed.
    if (pc.hp * 100 / pc.maxHp < 20) pc.seriousInjury = 1;
}

// Gives the tile both through the reference and as the result, and plays the matching sound. An
// element outside 0 to 4 gives -1 and stays silent.
int ElementEffect(int16_t& tile, int element) {
    static const struct {
        int16_t tile;
        const char* sound;
    } kEffects[] = {
        {838, "sound/Gas.WAV"}, {839, "sound/Cold.WAV"}, {840, "sound/Elect.WAV"},
        {841, "sound/Fire.WAV"}, {837, "sound/Hit.WAV"},
    };
    if (element < 0 || element > 4) {
        tile = -1;
        return -1;
    }
    tile = kEffects[element].tile;
    PlaySoundEffect(kEffects[element].sound);
    return tile;
}

// Runs from 4 at hardness 0 through 0 at 2 down to -4 at 4; a value out of range changes nothing.
int HardnessCombatBonus(int hardness) {
    if (hardness < 0 || hardness > 4) return 0;
    return 4 - 2 * hardness;
}

// Milliseconds, shorter as the speed rises: speed 0 gives 1500 and speed 4 gives 300.
uint32_t CombatMessagePause(int combatSpeed) {
    if (combatSpeed < 0) combatSpeed = 0;
    if (combatSpeed > 4) combatSpeed = 4;
    return static_cast<uint32_t>(5 - combatSpeed) * 300;
}

std::string DamagePoints(int damage) { return std::to_string(damage) + (damage == 1 ? " point" : " points"); }
