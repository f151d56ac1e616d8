#pragma once
// The screens of the character's progress over the play screen: the quest
// log, the rune book, the status bars' values and the affliction legend.

void QuestLog();
void RunePages();
// Clicks on the three status bars and on the affliction icons; called on
// every pass of the game loop.
void StatusClicks();
void AfflictionLegend();
