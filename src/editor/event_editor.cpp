#include "editor/event_editor.h"

// Placeholder until the event pages are built: returns at once.
void EventEditor(int, int, bool&) {}
