// The restore and save screens, and the hooks that let the data layer
// speak through the game's message boxes.
#pragma once

// Route data-layer messages, questions, problems and redraws to the game's
// widgets and play screen (called once at start-up).
void UseScreenDataHooks();
