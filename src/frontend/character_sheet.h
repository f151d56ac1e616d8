#pragma once
// The character sheet: the Stats page of the inventory screen.

// Where the plus button of statistic i (1 Strength .. 6 Intellect) lies.
constexpr int kPlusX = 350, kPlusSize = 15;
constexpr int PlusButtonY(int stat) { return 196 + 15 * (stat - 1); }

// The sheet onto the back buffer, over the figure's page.
void DrawCharacterSheet();
// The plus buttons (keys 1..6) while skill points remain; true when one was spent.
bool SkillPointClicks();
