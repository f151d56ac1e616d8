#pragma once
// Monsters on the map: where a monster may stand, how it chooses its step
// toward the character and what it decides on its turn. The blows are in
// combat; the turn with its reports is in game/fight.
#include <cstdint>

struct Event;
struct MonsterDef;

// The most monsters that act in one turn.
constexpr int kMaxActingMonsters = 50;

// Step the monster anchored at (x, y) by (dx, dy) when every movement rule
// allows it: inside the map, fitting ground, not onto the character, free
// cells, no blocking event at the new anchor and no portal beside it.
// A monster that opens doors opens a simple door it steps into.
// 1 when it moved, 0 when refused (nothing changes).
int TryMonsterStep(int monsterNumber, int x, int y, int dx, int dy);
// One step toward the character along the farther axis (y when equal),
// and when that is refused one along the other axis. 1 when it moved.
int MonsterStepToward(int x, int y, int monsterNumber);
// 1 when the character stands on a cell that shares an edge with a cell of
// the monster's footprint (and is not one of them).
int MonsterAdjacent(int monsterNumber, int x, int y);

enum class MonsterChoice : int8_t { Nothing, Stayed, Moved, Attack };
// One monster's decision with its anchor at (x, y); visible when that cell
// was lit at the last view redraw. Noticing, then a step, or Attack: the
// caller strikes the blow and shows it.
MonsterChoice MonsterAct(bool visible, int x, int y, int monsterNumber);

// The monsters that act this turn: anchors of living, active monsters in
// the 13 x 13 window at (viewX0, viewY0), x outermost, at most
// kMaxActingMonsters. Anchors whose owner is no longer an NPC are freed.
struct ActingMonster {
    int16_t x, y;            // anchor cell
    int16_t eventX, eventY;  // its NPC event
};
int ListActingMonsters(int viewX0, int viewY0, ActingMonster out[kMaxActingMonsters]);
// The NPC event and type of a listed monster if it may still act now
// (still anchored there, alive, active, a known type); else false.
bool MonsterReady(const ActingMonster& m, const Event*& npc, const MonsterDef*& def);
