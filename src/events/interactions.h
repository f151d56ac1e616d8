#pragma once
// Mechanisms of the dungeons: switches, item places, riddles, spell places,
// item swaps, gems, runes, block resets, toggle walls and pressure pads.
#include <cstdint>
#include <string>

void SwitchEvent(int type, int x, int y);
void UseItemEvent(int type, int x, int y);
void AnswerEvent(int type, int x, int y);
void UseSpellEvent(int type, int x, int y);
void SwapItemEvent(int type, int x, int y);
void PriseGemsEvent(int type, int x, int y, int dx, int dy);
void RuneEvent(int type, int x, int y, int dx, int dy);
void ResetPushEvent(int type, int x, int y);
void ToggleEvent(int type, int x, int y, int dx, int dy);

// The character arrives on a pressure pad: "Click!" and the pad's flag group.
void PressurePadStep(int type, int x, int y);

// How many settings a switch kind has (2 lever, button and valve; 10 dial,
// 6 colour ring, 9 letter dial; 0 for an unknown kind).
int SwitchSettings(int switchType);
// A stored setting, or 0 when it is outside the kind's range.
int SwitchSetting(int switchType, int value);
// The setting after one pull or turn (wrapping to 0).
int NextSwitchSetting(int switchType, int value);

// 1 when typed (any case) is the stored upper-case word, which ends at its
// first 0 or after eight letters.
int AnswerMatches(const int16_t (&answer)[8], const std::string& typed);

// The backpack selection screen of USE ITEM and SWAP ITEM: the clicked
// entry, or -1 for Cancel (click, C or Escape). A right click shows the
// item's information.
int SelectBackpackItem();
// Whether a USE ITEM place takes the item: rule 0 only reqItem, 1 an item of
// reqItem's type, 2 any item; never the green gem (1) when noGreenGem.
bool PlaceAccepted(int rule, int reqItem, int noGreenGem, int item);

// Blocks inside the rectangle (clamped to the map) go; every PUSH cell in it
// that is free again (and not where the character stands) gets its block.
void ResetPushBlocks(int fromX, int fromY, int toX, int toY);
