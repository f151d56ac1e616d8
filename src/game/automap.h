#pragma once
// The automap: which cells of every level the character has seen, and the
// mini map of the side panel drawn from it as 2 x 2-pixel dots.
#include <cstdint>

struct Surface;

// Mark a cell of a level seen (levels 0..64; others are not recorded).
void MarkSeen(int level, int x, int y);
bool IsSeen(int level, int x, int y);

// Dot colours (16-bit display values, 5-6-5).
namespace MiniMapColour {
constexpr uint16_t Unseen = 0x0000, Open = 0xC590, Overhang = 0x6F35, Blocked = 0x55CA,
                   Wall = 0xCAE7, Water = 0x021A, Character = 0xFFFF;
}

// Where the dots go on the screen.
constexpr int kMiniMapX = 489;
constexpr int kMiniMapY = 137;

// The side-panel page of the mini map: title, dots or "Map unavailable",
// the character's cell, the toggle text.
void DrawMiniMapPanel();
// The dots onto a surface: 0, or -1 when it has no pixels.
int DrawMiniMap(Surface& s);
// A 100 x 100 square at (300, 202) of one value (the cheat menu's colour
// finder), in the same 2 x 2 blocks; results as DrawMiniMap.
int FillSwatch(Surface& s, int32_t value);
