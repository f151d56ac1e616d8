#pragma once
// Scrolls, wands and the two devices as numbers and state changes: the wand
// table, what a spell does to a cell, the wand's targets, where a teleport
// may land and the recall table. The cursors that pick a cell are in
// game/spells.
#include <cstdint>
#include <optional>

#include "events/event.h"

struct MonsterDef;

namespace MagicItem {
constexpr int16_t Teleport = 42, Beacon = 43, Recall = 44, Heroism = 47;
constexpr int16_t ShrinkingDevice = 244, Flute = 277;
}  // namespace MagicItem

// Mana of each scroll.
constexpr int kTeleportMana = 20;
constexpr int kScrollMana = 5;
// Set once the initiation sequence was solved: later uses skip it.
constexpr int kInitiatedFlag = 3435;
// The flute's tune.
constexpr int kFluteTune = 17;

// Is item (of the item table) handed to the magic from the inventory?
bool IsMagicItem(int item);

// One spell a wand casts.
enum class WandEffect : int8_t {
    Death,     // kills outright, unless the type resists death
    Fixed,     // a fixed number of points
    Element,   // Intellect less the matching resistance
};
struct WandSpell {
    int16_t item;
    const char* title;   // "Casting ...:", the cursor's first line
    int16_t mana;
    bool area;           // 3 x 3 around the cursor, else one cell
    int16_t tile;        // map tile drawn on every cell of the area
    const char* sound;
    WandEffect effect;
    int16_t points;      // Fixed: the points; Element: the Resist index
    int16_t useSpell;    // the USE SPELL number it answers, or -1
};
// The wand's row, or nullptr for an item that casts nothing.
const WandSpell* FindWandSpell(int item);

// What the spell does to a monster of type def: hit points taken off
// (blessing and heroism add to it, the resistance takes off, never below 0,
// 0 for a monster immune to spells). Death: the monster's points when its
// type can be killed so, else 0.
int WandDamageToMonster(const WandSpell& w, const MonsterDef& def);
// False for the types that death spells leave alone.
bool DiesToDeathspell(const MonsterDef& def);
// What the spell does to the character on its cell (no bonus of its own).
// Death: all of its life.
int WandDamageToCharacter(const WandSpell& w);

// A cell of the 13 x 13 view window.
struct ViewCell {
    int8_t i, j;
};
constexpr int kMaxWandTargets = 10;
// The anchors of active monsters in the view at (x0, y0) whose view cell
// visible() says is lit, x outermost, at most kMaxWandTargets.
int WandTargets(int x0, int y0, bool (*visible)(int i, int j), ViewCell out[kMaxWandTargets]);
// The view cells a spell at (i, j) covers, x outermost, dropping those
// outside the window.
int WandArea(const WandSpell& w, int i, int j, ViewCell out[9]);
// The corner markers of an area wand's cursor: which of the four corners of
// the block around (i, j) lie inside the window (top-left, top-right,
// bottom-left, bottom-right), with their cells.
struct CornerMarker {
    ViewCell cell;
    int16_t tile;
};
int CornerMarkers(int i, int j, CornerMarker out[4]);

// What a spell did to one map cell.
struct CellHit {
    bool monster = false;        // a living, active monster's anchor was hit
    bool killed = false;
    int16_t monsterNumber = -1;  // the monster hit, for its name
    bool character = false;      // the character stood there
    int monsterDamage = 0;
    int characterDamage = 0;
    bool event = false;          // a USE SPELL fired, a toggle opened or a fire went out
};
// The spell on map cell (x, y): the USE SPELL and TOGGLE events, the
// monster anchored there (through the kill routine), the character, then a
// FIRE. A cold ray opens only toggles of frozen water and the magma wand
// only toggles of lava.
CellHit WandHitCell(const WandSpell& w, int x, int y);

// May the teleport land on map cell (x, y), lit when visible? Open or
// overhang ground, nothing standing there and no event.
bool TeleportCellAllowed(int x, int y, bool visible);

// Where recall (prayer = false) or an answered prayer sends the character
// from a level and the zone of its cell; none where they do not work.
std::optional<Destination> RecallDestination(int level, int zone, bool prayer);

// The heroism of the scroll: on until the next rest, and a lasting one
// stays lasting.
void ScrollHeroism();
// The goddess's favour: blessed and heroic for good.
void LastingFavour();
// Does a TEXT event at map cell (x, y) answer the flute?
bool FluteHeardAt(int x, int y);

// The initiation sequence: four columns of three nodes, each 0..6.
struct Initiation {
    int8_t node[4][3];  // [column][row]
};
// A node advances 0, 1, ..., 6, 0.
void AdvanceNode(Initiation& s, int column, int row);
bool InitiationSolved(const Initiation& s);
