#pragma once
// Fights as the player sees them: the character's blow and the monsters'
// blows with their reports and the combat pause, and the monsters' turn.
#include <cstdint>

struct NpcWords;

// The character attacks the monster whose NPC event is in (eventX, eventY)
// and whose anchor is (cellX, cellY), when that monster is active and not
// dead. 1 when an attack happened.
int AttackMonster(int eventX, int eventY, int cellX, int cellY);
// One blow of the character with its report. 1 when it killed.
int CharacterAttack(const NpcWords& npc, int cellX, int cellY);
// One blow of the monster anchored at (cellX, cellY) with its report.
void MonsterAttack(int cellX, int cellY, int monsterNumber);

// Every living, active monster in the view window acts once, in scan
// order; the turn ends early once the character's life is gone.
void MonstersTurn();

// The pause after every attack report, from the combat speed.
void CombatPause();
// The splat picture over the map cell (x, y) on the back buffer, when that
// cell is in the view window.
void DrawSplatAt(int x, int y);
