// Play on small levels built in code: a temporary world folder (levels,
// empty sound files so effects show in the trace), plain pictures, a fresh
// character, and the replay host to drive the loops.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "../support/world_folder.h"
#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "game/quick_start.h"
#include "game/view.h"
#include "platform/display.h"
#include "platform/sprites.h"
#include "rules/combat.h"
#include "rules/occupancy.h"
#include "view_fixture.h"

namespace playtest {

class PlayTest : public WorldFolderTest {
protected:
    void SetUp() override {
        std::swap(saved, sprites);
        viewtest::MakePlainSprites(sprites);
        ASSERT_TRUE(EnterWorldFolder("morvaine-play", {"Click", "Walk", "WaterWalk", "Text", "Drop", "Splat", "Cheat",
                                                       "Gas", "Cold", "Elect", "Fire", "Hit"}));
        ResetWorldRecords();
        InstallPlayHooks();
        ResetDeathCause();
        FreshLevel();
    }
    void TearDown() override {
        LeaveWorldFolder();
        std::swap(saved, sprites);
        SetHost(nullptr);
    }

    // An empty open level of ground tile 1, all cells safe to rest on.
    static void FreshLevel() {
        ClearEvents();
        NewLevel(1);
        for (auto& col : gLevel.restLayer)
            for (int16_t& c : col) c = 1;
    }
    // Play the starter world the build made (its levels, databases and tunes);
    // false when it is not built.
    bool UseStarterWorld() {
        const std::filesystem::path world = MORVAINE_WORLD_DIR;
        if (!std::filesystem::exists(world / "LevelData" / "Level1.dat")) return false;
        for (const char* d : {"LevelData", "GameData", "Music"})
            if (std::filesystem::exists(world / d))
                std::filesystem::copy(world / d, root / d,
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::overwrite_existing);
        ResetDatabases();
        LoadDatabases();
        return true;
    }
    // Write the level in memory as level n.
    static void SaveAs(int n) { ASSERT_TRUE(SaveLevelFile(LevelFileName(n))); }
    // A fresh character at (x, y) of level n, which must be on disk.
    static void Start(int n, int x, int y) { ASSERT_TRUE(StartFreshGame(n, x, y)); }
    // The level in memory becomes level n, and a fresh character stands on it.
    static void StartHere(int n, int x, int y) {
        SaveAs(n);
        Start(n, x, y);
    }

    static void Access(int x, int y, int16_t code) { gLevel.accessLayer[x][y] = code; }
    static Event& Put(int x, int y, const Event& ev) {
        SetEventAt(x, y, ev);
        return *EventAt(x, y);
    }
    static Event& Put(int x, int y, int16_t type) { return Put(x, y, NewEvent(type)); }
    static void Text(int n, int line, const std::string& s) { SetFixedString(gLevel.texts[n][line], s); }
    static Character& Pc() { return gGame.pc; }
    static int16_t& Flag(int n) { return gGame.flags[n]; }
    static bool InventoryHas(int item) {
        for (const ItemInstance& it : gGame.pc.backpack)
            if (it.item == item) return true;
        return false;
    }

    // An NPC of monster number n with picture pic at (x, y), alive.
    static Event& PutMonster(int x, int y, int n, int pic, int statusFlag, int hp = 10) {
        Flag(statusFlag) = static_cast<int16_t>(hp);
        return viewtest::PutNpc(x, y, n, pic, statusFlag, hp);
    }
};

}  // namespace playtest
