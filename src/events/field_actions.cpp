#include "events/field_actions.h"

// Placeholders until the actions are written.
void DirectionAction(int) {}
void DigFound(int, int) {}
