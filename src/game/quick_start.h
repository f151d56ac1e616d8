#pragma once
// Starting play without the front end's pages: a fresh character placed on
// a given level and cell (tests, benchmarks, and the program until the main
// menu can create one).
#include <string>

// Let the data layer show its messages and questions with the widgets,
// redraw the game screen and start level tunes.
void InstallPlayHooks();

// A new character ("Tester", male, the start statistics and items) at
// (x, y) of `level`, with the level loaded and its occupancy built. False
// (with the level's message) when the level cannot be loaded.
bool StartFreshGame(int level, int x, int y);
