#pragma once
// The lore: the library of books and the layered world map.

// The library selection; returns when "Done" is chosen.
void ShowLibrary();
// The world map; returns when "Done" is chosen.
void ShowWorldMap();
