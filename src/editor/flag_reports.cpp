#include "editor/flag_reports.h"

// Placeholder until the reports are built: returns at once.
void FlagReport(int) {}
