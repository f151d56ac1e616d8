#include "frontend/main_menu.h"

namespace {
WorldEditorEntry worldEditor = nullptr;
}

void SetWorldEditorEntry(WorldEditorEntry entry) { worldEditor = entry; }

void MainMenu() {}
void DrawMainMenu() {}
void ShowTitle() {}
void ShowCredits() {}
void ShowObjective() {}
void CheckGameDirectories() {}
void ShowFarewell() {}
