#pragma once
// The property page of one event.

// Edit the event in map cell (x, y) until Done or Erase; an erase empties
// the clipboard (clipboardValid false).
void EventEditor(int x, int y, bool& clipboardValid);
