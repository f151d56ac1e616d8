#pragma once
// The cheat page of the game screen (Ctrl+U in play).
void CheatMenu();
