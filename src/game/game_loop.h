#pragma once
// The play loop: from arrival on the map until the character dies, the player
// quits the game from the options, or quits the program with Ctrl+Q.

enum class PlayMode {
    Game,      // Ctrl+Q leaves the program
    Playtest,  // the editor's test: Ctrl+Q and Escape go back to the editor
};

// Runs one game with the character and level already in memory; returns to
// the caller (the main menu, or the editor for a playtest) when play ends.
void GameLoop(PlayMode mode = PlayMode::Game);
