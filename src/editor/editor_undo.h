#pragma once
// Undo and redo over the level in memory (the block and the events of its
// cells). An action is bracketed by UndoBegin / UndoEnd; what it changed is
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
// Compare with the snapshot; a change becomes one undo step and drops the
// redo steps. True when the level changed.
bool UndoEnd();
bool UndoActive();
// Step back or forward; false when there is nothing to undo or redo.
bool Undo();
bool Redo();
int UndoSteps();
int RedoSteps();
size_t UndoMemoryUsed();
