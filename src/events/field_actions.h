#pragma once
// The side panel's actions on a neighbouring cell, and what a dug hole gives.

// The direction prompt and its action: 0 close a door, 1 remove a trap, 2 dig.
void DirectionAction(int mode);
// The reward of the DIG event in (x, y): the hole, a buried item, a way down.
void DigFound(int x, int y);
