#pragma once
// The flag reports of the world editor: the menu and its result screens.
#include <string>

// The report files, in the data folder.
std::string FreeFlagReportPath();
std::string ConflictReportPath();

// The menu. The level in memory (numbered `level`) is scanned in place of
// its file and never changed.
void FlagReport(int level);
