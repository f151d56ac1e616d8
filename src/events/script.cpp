#include "events/script.h"

// Placeholder: scripts do nothing until the interpreter is written.
void RunScript(int, int, int) {}
