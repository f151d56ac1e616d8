#include "editor/db_editors.h"

// Placeholders until the database editors are built: each returns at once.
void MonsterEditor() {}
void ItemEditor() {}
void QuestEditor() {}
void ModuleEditor() {}
void IntroEditor() {}
void ZoneNamesEditor() {}
