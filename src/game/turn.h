#pragma once
// Game time: the end of every turn, resting, sleeping and hiding.

// One turn passes: timed magic runs down, poison, tiredness and the
// level's temperature act, the monsters move, the screen is redrawn
// (scrollView is passed to the redraw) and the game-speed pause follows.
void EndTurn(int scrollView);
// The same without the pause (benchmarks, tests).
void EndTurnNoPause(int scrollView);

// The rest prompt with food, and without it.
void RestPrompt();
void RestWithoutFood();
// What a night's rest gives back.
void RestRecover(bool withFood);
// The IF SLEEP HERE event under the character, after resting.
void SleepEvent();
// Hide when no enemy is in sight (takes no turn).
void TryHide();
// 1 when no enemy is in sight; otherwise the message and 0.
int RestAllowed();
// 1 when a living monster's anchor stands in a lit cell of the view.
bool EnemyInSight();

// The whole rest button: the poison and safe-place checks, then the prompt.
void RestButton();
