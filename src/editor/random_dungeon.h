#pragma once
// The random dungeon generator of the world editor.
void RandomDungeon();
