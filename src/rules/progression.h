#pragma once
// Quests, runes, the status display and the direction actions of the
// side panel.

void QuestLog();
void RunePages();
// Clicks on the three status bars and on the affliction icons; called on
// every pass of the game loop.
void StatusClicks();
// The direction prompt and its action: 0 close a door, 1 remove a trap, 2 dig.
void DirectionAction(int mode);
