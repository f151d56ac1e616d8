#pragma once
// Gambling tables, puzzles, the combination lock, order buttons and the
// searching of scenery.
void GambleEvent(int type, int x, int y);
void PuzzleEvent(int type, int x, int y);
void AlienCodeEvent(int type, int x, int y);
void OrderSwitchEvent(int type, int x, int y);
void SearchEvent(int type, int x, int y, int dx, int dy);
