#include "game/view.h"

SightGrid sight;
ScrollPageDrawer scrollPageDrawer = nullptr;

void ResetSight() { sight = SightGrid{}; }

bool InSight(int i, int j) {
    return i >= 0 && j >= 0 && i < kViewCells && j < kViewCells && sight.lit[i][j] != 0;
}

ViewPoint ViewOrigin() { return ViewPoint{}; }
void RedrawGameScreen(int, int, int, int, int, int) {}
void DrawMapView(int, int, int, int, int) {}
void ComputeSight(int, int) {}
void TraceSightRay(int, int, int, int, int, int) {}
void DrawStatusIcons(int, int) {}
void DrawBar(int, int, int, int, int) {}
void DrawCharacter(int, int, int) {}
