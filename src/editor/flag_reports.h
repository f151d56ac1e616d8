#pragma once
// The flag reports of the world editor.
void FlagReport(int level);
