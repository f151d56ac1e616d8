#pragma once
// The database editors of the world editor (items, monsters, quests,
// modules, the game intro) and the level's zone names.
void MonsterEditor();
void ItemEditor();
void QuestEditor();
void ModuleEditor();
void IntroEditor();
void ZoneNamesEditor();

// The monster picture chooser: five pages; Done keeps `current`. With
// evenOnly an odd picture is rounded down to the even one below.
int MonsterPicPicker(int current, bool evenOnly);
