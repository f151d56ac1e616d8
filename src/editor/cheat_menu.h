#pragma once
// The cheat page of the game screen (Ctrl+U in play): the author's test
// bench over the character, the quests, the flags and the position.

// The flag number the page shows, kept between openings (1 at start).
extern int gCheatViewedFlag;
void ResetCheatMenu();

void CheatMenu();
// The pixel colour page: which 16-bit number gives which colour.
void PixelColourTool();
