#pragma once
// The values of a new character: the fixed start values, and what the
// chosen statistics and the first item give it.

constexpr int kCreationPoints = 12;
constexpr int kStatStart = 5;
constexpr int kStatCap = 10;       // a statistic can be raised to this at creation
constexpr int kNameMaxLength = 12;
constexpr int kFirstItem = 282;    // every new character carries it

// The fixed start values of every new character (the whole GameState).
void ResetNewCharacter();
// Values derived from the chosen statistics, and the first item.
void ApplyFinishingValues();
