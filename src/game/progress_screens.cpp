#include "game/progress_screens.h"

// Placeholders until the screens are written.
void QuestLog() {}
void RunePages() {}
void StatusClicks() {}
void AfflictionLegend() {}
