#pragma once
// Whether the character may enter a neighbouring cell, and what moves with
// it on the way: monsters attacked, blocks pushed, the boat, pressure pads
// (src/events/passage) and the footsteps. Also the death scene.

struct Event;

// The character at (oldX, oldY) tries to enter (newX, newY) = (oldX + dx,
// oldY + dy), a cell inside the map. 1 when it may; the caller moves it.
int TryMove(int newX, int newY, int dx, int dy, int oldX, int oldY);

// The character's death: the splat over its cell, the sound and the
// message of how it died.
void DeathScene(int scrollView);
