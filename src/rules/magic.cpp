/*
 * Works out what wands, scrolls and devices do and applies it to the character, the flags and the
 * monsters. A wand's item number leads to its row in a table, the target and area functions turn a
 * cursor into view cells, and WandHitCell applies the row to one map cell at a time. The damage
 * functions only compute, while the hit functions change gGame and the flags and record the
 * outcome in a CellHit. Teleport, recall, favour and initiation are separate rules that share only
 * the global state.
 */
#include "rules/magic.h"

#include <algorithm>

#include "data/database.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "rules/combat.h"
#include "rules/occupancy.h"

namespace {

constexpr int16_t kNoUseSpell = -1;

// The USE SPELL numbers the wands answer.
namespace UseSpellNo {
constexpr int16_t Cloudkill = 0, ColdRay = 1, Lightning = 2, Fireball = 3, MagicMissile = 4;
}

// FindWandSpell returns the first row with a matching item, so each item may appear only once.
constexpr WandSpell kWands[] = {
    {46, "Casting Deathspell:", 20, false, 842, "sound/Elect.WAV", WandEffect::Death, 0, kNoUseSpell},
    {50, "Casting Solidify Magma:", 1, false, 841, "sound/Fire.WAV", WandEffect::Element, Resist::Fire, kNoUseSpell},
    {52, "Casting Laserbeam:", 10, false, 842, "sound/Laser.WAV", WandEffect::Fixed, 50, kNoUseSpell},
    {53, "Casting Cloudkill:", 5, true, 838, "sound/Gas.WAV", WandEffect::Element, Resist::Acid,
     UseSpellNo::Cloudkill},
    {54, "Casting Cold Ray:", 5, false, 839, "sound/Cold.WAV", WandEffect::Element, Resist::Cold, UseSpellNo::ColdRay},
    {55, "Casting Fireball:", 5, true, 841, "sound/Fire.WAV", WandEffect::Element, Resist::Fire, UseSpellNo::Fireball},
    {56, "Casting Lightning:", 5, false, 840, "sound/Elect.WAV", WandEffect::Element, Resist::Elect,
     UseSpellNo::Lightning},
    {57, "Casting Magic Missile:", 2, false, 837, "sound/Hit.WAV", WandEffect::Fixed, 10, UseSpellNo::MagicMissile},
};
// These repeat the item numbers of two rows above and must change with them; the toggle and fire
// rules compare against them.
constexpr int16_t kColdRay = 54, kSolidifyMagma = 50;

// Monster types that death spells leave alone.
constexpr int16_t kDeathproofTypes[] = {4, 10, 13, 14, 15};  // undead, construct, angel, demon, vampire

int MonsterResistance(const MonsterDef& def, int element) {
    switch (element) {
        case Resist::Acid: return def.resistAcid;
        case Resist::Cold: return def.resistCold;
        case Resist::Elect: return def.resistElect;
        case Resist::Fire: return def.resistFire;
        default: return 0;
    }
}

int16_t Clamp16(long v) { return static_cast<int16_t>(std::clamp<long>(v, -32768, 32767)); }

bool InView(int i, int j) { return i >= 0 && j >= 0 && i < kViewCells && j < kViewCells; }

// The event effects of a cell, before the monster is hit; true when one
// took place.
bool SpellOnEvents(const WandSpell& w, const Event& ev) {
    if (ev.type == EventType::UseSpell) {
        // The test for kNoUseSpell comes first so that a wand without a number cannot match an
        // event that holds -1.
        if (w.useSpell == kNoUseSpell || ev.useSpell.spell != w.useSpell || !EventActive(ev)) return false;
        // All words are copied before the first operation, so both work on the event as the spell
        // found it. If both name the same flag, the done operation acts on the result of the
        // success operation.
        const UseSpellWords s = ev.useSpell;
        const int doneFlag = ev.doneFlag, doneOp = ev.doneOp, doneValue = ev.doneValue;
        ApplyFlagOp(s.successFlag, s.successOp, s.successValue);
        ApplyFlagOp(doneFlag, doneOp, doneValue);
        return true;
    }
    if (ev.type == EventType::Toggle) {
        const bool opens = (w.item == kColdRay && ev.toggle.freezeWater != 0) ||
                           (w.item == kSolidifyMagma && ev.toggle.solidifyLava != 0);
        // A toggle whose flag is already 1 counts as no effect, so a second cast reports nothing.
        if (!opens || !IsFlagNumber(ev.toggle.toggleFlag) || GetFlag(ev.toggle.toggleFlag) == 1) return false;
        SetFlag(ev.toggle.toggleFlag, 1);
        return true;
    }
    return false;
}

void SpellOnMonster(const WandSpell& w, int x, int y, CellHit& hit) {
    const OccupancyCell* cell = OccupancyAt(x, y);
    if (!cell || cell->kind != Occupant::Monster) return;  // a big monster is hit only through its anchor
    const Event* ev = EventAt(cell->eventX, cell->eventY);
    if (!ev || ev->type != EventType::Npc || !EventActive(*ev)) return;
    const NpcWords npc = ev->npc;
    const MonsterDef* def = FindMonster(npc.monsterNumber);
    // The status flag holds the monster's remaining hit points, so 0 or less means there is nobody
    // left to hit.
    if (!def || GetFlag(npc.statusFlag) <= 0) return;
    hit.monster = true;
    hit.monsterNumber = npc.monsterNumber;
    if (w.effect == WandEffect::Death) {
        // hit.monster is already set, so a monster that resists death is reported as hit, with 0
        // damage and not killed.
        if (!DiesToDeathspell(*def)) return;
        // Read before the kill, while the flag still holds the remaining life. This is what was
        // really taken, not the full hit points that WandDamageToMonster gives for a death spell.
        hit.monsterDamage = GetFlag(npc.statusFlag);
        KillMonster(npc, x, y);
        hit.killed = true;
        return;
    }
    hit.monsterDamage = WandDamageToMonster(w, *def);
    hit.killed = WoundMonster(npc, x, y, hit.monsterDamage);
}

void SpellOnCharacter(const WandSpell& w, CellHit& hit) {
    Character& pc = gGame.pc;
    hit.character = true;
    hit.characterDamage = WandDamageToCharacter(w);
    // Life stops at 0: 12 points less 20 damage give 0, not -8. The subtraction is done in long
    // and narrowed afterwards.
    pc.hp = Clamp16(std::max(0L, long{pc.hp} - hit.characterDamage));
    // The injury check is only for a character still alive; a death by spell resets the death
    // cause to its default.
    if (pc.hp > 0)
        InjuryCheck();
    else
        gDeathCause = DeathCause{};
}

}  // namespace

bool IsMagicItem(int item) {
    if (item == MagicItem::ShrinkingDevice || item == MagicItem::Flute) return true;
    const ItemDef* def = FindItem(item);
    return def && def->type == ItemType::Scroll;
}

const WandSpell* FindWandSpell(int item) {
    for (const WandSpell& w : kWands)
        if (w.item == item) return &w;
    return nullptr;
}

bool DiesToDeathspell(const MonsterDef& def) {
    return std::find(std::begin(kDeathproofTypes), std::end(kDeathproofTypes), def.type) == std::end(kDeathproofTypes);
}

int WandDamageToMonster(const WandSpell& w, const MonsterDef& def) {
    // Returns before the immunity test, so immuneSpell does not protect against a death spell.
    if (w.effect == WandEffect::Death) return DiesToDeathspell(def) ? def.hitPoints : 0;
    const Character& pc = gGame.pc;
    // Cold Ray with Intellect 14, blessing and heroism against a cold resistance of 6 gives 14 + 1
    // + 2 - 6 = 11. A fixed spell of 50 points gives 53 with both, and no resistance is taken off.
    long d = w.effect == WandEffect::Fixed ? w.points : pc.stats[Stat::Intellect];
    if (pc.blessed) d += 1;
    if (pc.heroism) d += 2;
    if (w.effect == WandEffect::Element) d -= MonsterResistance(def, w.points);
    // Must follow the bonuses, or blessing and heroism would still wound an immune monster.
    if (def.immuneSpell) d = 0;
    return static_cast<int>(std::clamp<long>(d, 0, 32767));
}

int WandDamageToCharacter(const WandSpell& w) {
    const Character& pc = gGame.pc;
    if (w.effect == WandEffect::Death) return std::max<int>(0, pc.hp);
    if (w.effect == WandEffect::Fixed) return w.points;
    // Keeps the index within the four resistances. Intellect 14 against a resistance of 5 gives 9;
    // against 20 it gives 0.
    const int element = std::clamp<int>(w.points, 0, 3);
    return std::max(0, pc.stats[Stat::Intellect] - pc.resist[element]);
}

int WandTargets(int x0, int y0, bool (*visible)(int i, int j), ViewCell out[kMaxWandTargets]) {
    int n = 0;
    for (int i = 0; i < kViewCells; ++i)
        for (int j = 0; j < kViewCells; ++j) {
            const OccupancyCell* cell = OccupancyAt(x0 + i, y0 + j);
            if (!cell || cell->kind != Occupant::Monster || !visible(i, j)) continue;
            const Event* ev = EventAt(cell->eventX, cell->eventY);
            if (!ev || ev->type != EventType::Npc || !EventActive(*ev)) continue;
            out[n++] = {static_cast<int8_t>(i), static_cast<int8_t>(j)};
            // Leaves as soon as the array is full. Targets further right in the view are then not
            // listed.
            if (n == kMaxWandTargets) return n;
        }
    return n;
}

int WandArea(const WandSpell& w, int i, int j, ViewCell out[9]) {
    // Radius 1 gives 3 x 3 cells and radius 0 just the cursor. An area spell at (0, 0) keeps (0,
    // 0), (0, 1), (1, 0) and (1, 1), so the result is 4.
    const int r = w.area ? 1 : 0;
    int n = 0;
    for (int a = i - r; a <= i + r; ++a)
        for (int b = j - r; b <= j + r; ++b)
            if (InView(a, b)) out[n++] = {static_cast<int8_t>(a), static_cast<int8_t>(b)};
    return n;
}

int CornerMarkers(int i, int j, CornerMarker out[4]) {
    static constexpr struct {
        int8_t di, dj;
        int16_t tile;
    } kCorners[4] = {{-1, -1, MapTile::CursorTopLeft},
                     {1, -1, MapTile::CursorTopRight},
                     {-1, 1, MapTile::CursorBottomLeft},
                     {1, 1, MapTile::CursorBottomRight}};
    int n = 0;
    // With the cursor at (0, 0) only the bottom-right marker, at (1, 1), is left. The tile goes
    // with its corner, so callers need not know which ones were dropped.
    for (const auto& c : kCorners)
        if (InView(i + c.di, j + c.dj))
            out[n++] = {{static_cast<int8_t>(i + c.di), static_cast<int8_t>(j + c.dj)}, c.tile};
    return n;
}

CellHit WandHitCell(const WandSpell& w, int x, int y) {
    CellHit hit;
    // Events come first, so flags they change already count when SpellOnMonster reads the
    // monster's status flag.
    if (const Event* ev = EventAt(x, y)) hit.event = SpellOnEvents(w, *ev);
    SpellOnMonster(w, x, y, hit);
    const Character& pc = gGame.pc;
    if (pc.x == x && pc.y == y) SpellOnCharacter(w, hit);
    // The kill action or the events above may have changed this cell.
    if (const Event* ev = EventAt(x, y); ev && ev->type == EventType::Fire && w.item == kColdRay &&
                                         IsFlagNumber(ev->fire.fireFlag)) {
        // The flag must be read before it is set, or the fire would always seem to be out already.
        // The |= keeps an effect found earlier on this cell.
        hit.event |= GetFlag(ev->fire.fireFlag) == 0;  // it was burning
        SetFlag(ev->fire.fireFlag, 1);
    }
    return hit;
}

bool TeleportCellAllowed(int x, int y, bool visible) {
    // The map bounds are tested before the access code of the cell is asked for.
    if (!visible || !InMap(x, y) || AccessAt(x, y) > Access::Overhang) return false;
    const OccupancyCell* cell = OccupancyAt(x, y);
    if (cell && cell->kind != Occupant::Free) return false;  // monsters (any of their cells), blocks, boats
    return EventAt(x, y) == nullptr;
}

std::optional<Destination> RecallDestination(int level, int zone, bool prayer) {
    constexpr Destination kTown{1, 38, 15}, kFortress{43, 8, 45}, kDeep{58, 11, 24};
    // Only levels 63 and 64 tell a prayer from a recall, and only 19, 45 and 57 look at the zone.
    // From level 45, zone 2 leads to kTown and any other zone gives no destination.
    switch (level) {
        case 19: return zone == 5 ? kTown : kFortress;
        case 43: case 44: case 49: case 60: case 61: return kFortress;
        case 63: case 64: return prayer ? kFortress : kTown;
        case 45: if (zone == 2) return kTown; return std::nullopt;
        case 50: case 58: case 59: case 62: return kDeep;
        case 57: if (zone == 0) return std::nullopt; return kDeep;
        default: return kTown;
    }
}

void ScrollHeroism() {
    Character& pc = gGame.pc;
    pc.heroism = 1;
    // -1 is the mark LastingFavour writes; resetting it to 0 would turn the lasting heroism into
    // an ordinary one.
    if (pc.heroismTurns != -1) pc.heroismTurns = 0;
}

void LastingFavour() {
    Character& pc = gGame.pc;
    pc.blessed = 1;
    pc.blessTurns = -1;
    pc.heroism = 1;
    pc.heroismTurns = -1;
}

bool FluteHeardAt(int x, int y) {
    const Event* ev = EventAt(x, y);
    return ev && ev->type == EventType::Text && ev->text.fluteEffect == 1;
}

void AdvanceNode(Initiation& s, int column, int row) {
    if (column < 0 || column > 3 || row < 0 || row > 2) return;
    int8_t& v = s.node[column][row];
    // The test is >= 6, so 5 becomes 6, and 6 or anything larger goes back to 0.
    v = static_cast<int8_t>(v >= 6 ? 0 : v + 1);
}

bool InitiationSolved(const Initiation& s) {
    // Laid out like Initiation::node, one inner group per column. Each value has to stay within
    // 0..6, or AdvanceNode could never reach it.
    static constexpr int8_t kSolution[4][3] = {{2, 0, 2}, {1, 3, 4}, {0, 5, 3}, {1, 2, 6}};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 3; ++r)
            if (s.node[c][r] != kSolution[c][r]) return false;
    return true;
}
