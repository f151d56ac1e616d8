// The hooks that let the data layer speak through the game's message boxes.
#pragma once

// Route data-layer messages, questions and problems to the game's widgets,
// and give the level tune its source (called once at start-up).
void UseScreenDataHooks();
