#pragma once
// Monsters acting after the character's turn.

// Every monster in the view window acts once.
void MonstersTurn();
