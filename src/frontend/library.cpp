#include "frontend/library.h"

// Placeholders until the books and the map are written.
void ShowLibrary() {}
void ShowWorldMap() {}
