#pragma once
// The property page of one event: the common header and the fields of its
// type, laid out from the field table the world compiler uses.
#include <cstdint>
#include <string>

// Edit the event in map cell (x, y) until Done or Erase; an erase empties
// the clipboard (clipboardValid false).
void EventEditor(int x, int y, bool& clipboardValid);
// The rune chooser: entries 0..39 (0 "None"); there is no cancel.
int SelectRune(int current);

// Where a field's bar sits on a type's page: element k of a list, part j
// of a group of three. False when the page has no such bar.
struct EventBar {
    int x = 0, y = 0, cells = 0;
};
bool EventFieldBar(int16_t type, const std::string& field, int element, int part, EventBar& out);
