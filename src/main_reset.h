#pragma once
// The one reset of every program-wide state, as at start-up: the level and
// its events, the game, the databases, the occupancy, the data hooks, the
// settings, the dice (seed 1), the rules' and scenes' own state, the sight
// grid, the display's flags, the level tune's source and the editor. The
// data folder is left as it is. Start-up and every test fixture use it;
// new program-wide state is reset here.
void ResetProgramState();
