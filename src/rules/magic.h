#pragma once
// Scrolls, wands and their effects.

// Use the wand in the wand slot (the caller ends the turn).
void UseWand();
