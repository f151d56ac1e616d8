#pragma once
// The event rules of passing through a cell: the IF GOT test and the
// pressure pad's flag group, shared by movement, touch and the mechanisms.

struct Event;

// 1 when the IF GOT event lets the character pass.
int IfGotPasses(const Event& ev);

// Apply a pressure pad's flag group, or undo it. Nothing for flag -1.
void PressPad(const Event& pad);
void ReleasePad(const Event& pad);
