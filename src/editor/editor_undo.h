#pragma once
// Undo and redo over the level in memory (the block and the events of its
// cells) and the database tables. An action is bracketed by UndoBegin / UndoEnd; what it changed is
// kept as byte ranges, before and after, so a paint stroke costs a few bytes.
#include <cstddef>

// Steps kept at most, and the bytes all kept steps may hold together; the
// oldest steps go first when either is passed.
constexpr int kUndoDepth = 200;
constexpr size_t kUndoMemory = 32u << 20;

// Forget every step (a new editor run).
void UndoReset();
// Remember the level as it is before an action. A second Begin before End
// keeps the first snapshot (a sub-editor inside an action is one step).
void UndoBegin();
// What a step changed.
enum UndoBlock : int {
    kUndoLevel = 1 | 2,  // the block or its events
    kUndoItems = 4,
    kUndoMonsters = 8,
    kUndoModules = 16,
    kUndoQuests = 32,
    kUndoIntro = 64,
};
// Compare with the snapshot; a change becomes one undo step and drops the
// redo steps. Returns the UndoBlock bits of what changed (0: nothing).
int UndoEnd();
// Step back or forward; the UndoBlock bits of what changed, 0 when there
// is nothing to undo or redo.
int Undo();
int Redo();
int UndoSteps();
int RedoSteps();
size_t UndoMemoryUsed();
