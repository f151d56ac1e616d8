#pragma once
// The flag reports of the world editor: the menu and its result screens.
#include <string>

#include "editor/editor_view.h"

// The report files, in the data folder.
std::string FreeFlagReportPath();
std::string ConflictReportPath();

// The menu. The level in memory (numbered `level`) is scanned in place of
// its file and never changed. A click on a result that names a cell
// closes the reports and returns that cell.
CellJump FlagReport(int level);

// The menu's settings and searches as at start-up.
void ResetFlagReports();
