#pragma once
// The database editors of the world editor and the level's zone names.
void MonsterEditor();
void ItemEditor();
void QuestEditor();
void ModuleEditor();
void IntroEditor();
void ZoneNamesEditor();
