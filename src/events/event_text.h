// Showing an event's text in the panel beside the map view.
#pragma once

// Lines of text `text` up to and including the last non-empty one; 0 for
// an empty text or a number that is not a text.
int EventTextLineCount(int text);
// Redraw the game screen without presenting it and draw the text's lines
// at x 465. Text -1 draws "MISSING TEXT MESSAGE!" (and counts as 1 line).
// Returns the number of lines, for placing a menu below.
int ShowEventText(int text);
// ShowEventText with the Enter prompt under the text, for a text that
// waits for Enter with no menu of its own.
int ShowEventTextForEnter(int text);
// Show the active (which = 1) or else text (which = 0) of the event in
// (x, y), present it and wait until the arrow key of the bump is released.
void ShowTouchText(int x, int y, int dx, int dy, int which);
// Wait for Enter under `text` shown by ShowEventTextForEnter. The game is saved only from
// the map, so Ctrl+F here says to read on first rather than doing nothing.
void WaitForEnterOnText(int text);
void PlayEventSound();
