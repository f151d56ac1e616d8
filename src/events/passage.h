#pragma once
// The event rules of passing through a cell: the IF GOT test and the
// pressure pad's flag group, shared by movement, touch and the mechanisms.

struct Event;

// 1 when the IF GOT event in (x, y) lets the character pass (0 for a cell
// without one).
int IfGotPasses(int x, int y);
int IfGotPasses(const Event& ev);

// Apply a pressure pad's flag group, or undo it. Nothing for flag -1.
void PressPad(const Event& pad);
void ReleasePad(const Event& pad);
