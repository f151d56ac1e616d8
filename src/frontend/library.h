#pragma once
// The lore: the library of four books and the layered world map.

// The library selection; returns when "Done" is chosen.
void ShowLibrary();
// The book reader. Books with chapters open on their contents page (0),
// the others on page 1.
void ReadBook(int book, int chapters, int pages);
// One page of a book, drawn and flipped.
void DrawBookPage(int book, int page, int pages);
// The world map; returns when "Done" is chosen. Always opens on layer 1.
void ShowWorldMap();
void DrawWorldMap(int layer);

// The first page of chapter k (0-based) of a book; 0 when there is none.
int ChapterFirstPage(int book, int chapter);
