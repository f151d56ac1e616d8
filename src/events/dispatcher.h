#pragma once
// Which handler runs when the character bumps into a cell or steps onto it,
// and what is recorded afterwards; plus the small events that only move or
// stop the character (text, portal, random teleport, hide, IF GOT, the
// start of a solid script).
#include <string>

// Before a move from the character's cell by (dx, dy): 1 when the target's
// event makes it solid (its handler or else text has run; do not move).
int TouchCell(int dx, int dy);
// After a move: the new cell's step event. cameFrom is the arrival code
// (0 from the north .. 3 from the west); viewMode goes to the redraw.
void StepOntoCell(int cameFrom, int viewMode);

// True when the event in (x, y) makes the cell solid to a bump.
bool CellSolidToTouch(int x, int y);
// The touch handler of the event in (x, y), then its done flag.
void RunTouchEvent(int x, int y, int dx, int dy);
// The step handler of the event in (x, y), then its done flag when it completed.
void RunStepEvent(int cameFrom, int x, int y);

// The movement events.
void TextStep(int cameFrom, int x, int y);
void PortalEvent(int type, int x, int y, int dx, int dy);
void RandomTeleportEvent(int type, int x, int y);
void HideStep(int type, int x, int y);
// Why a guard post saw the character: not hidden, or too little Agility.
std::string HideRefusal(bool wasHidden, int reqAgility);
void IfGotEvent(int type, int x, int y, int dx, int dy);
void SolidScriptEvent(int type, int x, int y);
