#pragma once
// Showing an event's text in the panel beside the map, and its sound.

// Redraw the game screen with the map view (not presented), then the text's
// 12 lines in the small black font at x 465 from y 120. Returns the lines up
// to the last non-empty one; text -1 draws "MISSING TEXT MESSAGE!" (1 line).
int ShowEventText(int text);
// The active (which = 1) or else text (which = 0) of the event in (x, y),
// presented, then wait until the arrow key of the bump (dx, dy) is let go.
// The next turn end keeps the text on screen.
void ShowTouchText(int x, int y, int dx, int dy, int which);
// "sound/Text.WAV".
void PlayEventSound();
