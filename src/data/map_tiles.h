#pragma once
// Map tiles the game draws by role, so each number has one name. The world's
// own tiles come from its levels; these are the ones the code picks itself.
#include <cstdint>

namespace MapTile {
constexpr int16_t Boat = 98;
constexpr int16_t Fire = 707;
constexpr int16_t Cursor = 821;  // the cell a wand or scroll aims at
// The corners that frame an area wand's cursor.
constexpr int16_t CursorTopLeft = 822;
constexpr int16_t CursorTopRight = 823;
constexpr int16_t CursorBottomLeft = 824;
constexpr int16_t CursorBottomRight = 825;
constexpr int16_t Beacon = 826;
constexpr int16_t MedalNone = 829;  // the medal under the map: none, good, evil
constexpr int16_t MarkLeft = 830;   // the pointers either side of a chosen row
constexpr int16_t MarkRight = 831;
constexpr int16_t Trap = 833;
constexpr int16_t MedalGood = 835;
constexpr int16_t MedalEvil = 836;
constexpr int16_t Splat = 837;      // the first of five death splats
constexpr int16_t Gas = 838;
constexpr int16_t Dark = 847;       // unseen cells, black-outs, sleep, card backs
constexpr int16_t Flash = 967;      // the tiled background of a flash or a page
// Roofs, four materials of three pieces each. On the top layer a roof shows
// over a cell out of sight and gives way to the floor once the cell is seen.
constexpr int16_t RoofFirst = 708;
constexpr int16_t RoofLast = 719;
constexpr bool IsRoof(int pic) { return pic >= RoofFirst && pic <= RoofLast; }
// Pictures of loot that change once it is all taken: the three open chests
// (601, 603, 605) show their emptied twins (607..609), the spoil heap loses
// its shovel, the basket of goods goes; any other picture stays.
constexpr int16_t Goods = 490;
constexpr int16_t BareSpoilHeap = 606;
constexpr int16_t EmptiedChestFirst = 607;
constexpr int16_t SpoilHeapWithShovel = 1074;
constexpr int16_t TakenPicture(int pic) {
    if (pic == 601 || pic == 603 || pic == 605) return static_cast<int16_t>(EmptiedChestFirst + (pic - 601) / 2);
    if (pic == SpoilHeapWithShovel) return BareSpoilHeap;
    if (pic == Goods) return 0;
    return static_cast<int16_t>(pic);
}
}  // namespace MapTile
