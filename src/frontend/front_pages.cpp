/*
 * Stops the player at a help page when the world's data is absent, and offers the key tests that
 * other title pages share. The help page returns after a key press, leaving the caller to decide
 * what happens next.
 */
#include "frontend/front_pages.h"

#include "data/database.h"
#include "data/file_io.h"
#include "data/map_tiles.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"

bool AnyTitleKey() {
    return KeyDown(kVkLButton) || KeyDown(kVkSpace) || KeyDown(kVkEscape) || KeyDown(kVkReturn);
}

void WaitTitleKeysUp() {
    while (AnyTitleKey()) PollInput();
}

void CheckGameDirectories() {
    // One file stands for both data folders; LevelData is not looked at separately.
    if (FileExists(DataPath(kMonsterFile))) return;
    TileBackground(MapTile::Dark);
    BlitAll(Back(), 180, 100, sprites.mediumScroll, true);
    DrawSmallText(200, 150, "Game directories missing!", kBlack);
    static const char* const kHelp[] = {"The world's data folders,", "GameData and LevelData,",
                                        "were not found. In the",    "source folder, run ./run",
                                        "to build the world, then",  "start the game again."};
    for (int i = 0; i < 6; ++i) DrawSmallText(200, 190 + 20 * i, kHelp[i], kBlack);
    Flip();
    while (!AnyTitleKey()) PollInput();
    // Waits for the release too, or the same press, still held, would dismiss the next page as
    // well.
    WaitTitleKeysUp();
}
