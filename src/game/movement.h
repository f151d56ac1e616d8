#pragma once
// Whether the character may enter a neighbouring cell, and what moves with
// it on the way: monsters attacked, blocks pushed, the boat, pressure pads
// and the footsteps. Also the death scene.

struct Event;

// The character at (oldX, oldY) tries to enter (newX, newY) = (oldX + dx,
// oldY + dy), a cell inside the map. 1 when it may; the caller moves it.
int TryMove(int newX, int newY, int dx, int dy, int oldX, int oldY);

// 1 when the IF GOT event in (x, y) lets the character pass (0 for a cell
// without one).
int IfGotPasses(int x, int y);
int IfGotPasses(const Event& ev);

// Apply a pressure pad's flag group, or undo it. Nothing for flag -1.
void PressPad(const Event& pad);
void ReleasePad(const Event& pad);

// The character's death: the splat over its cell, the sound and the
// message of how it died.
void DeathScene(int scrollView);
