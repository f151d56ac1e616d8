#include "events/minigames.h"

// Placeholders: each game returns at once until the mini-games are written.
void GambleEvent(int, int, int) {}
void PuzzleEvent(int, int, int) {}
void AlienCodeEvent(int, int, int) {}
void OrderSwitchEvent(int, int, int) {}
void SearchEvent(int, int, int, int, int) {}
