#pragma once
// The play loop: from arrival on the map until the character dies, the player
// quits the game from the options, or quits the program with Ctrl+Q.

// Runs one game with the character and level already in memory; returns to
// the caller (the main menu) when play ends.
void GameLoop();
