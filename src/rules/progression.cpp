#include "rules/progression.h"

// Placeholders until the quest log, runes, status screens and direction
// actions are written.
void QuestLog() {}
void RunePages() {}
void StatusClicks() {}
void DirectionAction(int) {}
