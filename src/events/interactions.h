#pragma once
// Mechanisms of the dungeons: switches, item places, riddles, spell places,
// item swaps, gems, runes, block resets, toggle walls and pressure pads.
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
