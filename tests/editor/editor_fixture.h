// The world editor under the replay host: the front end's temporary world,
// replay pieces that press the editor's buttons, and the saved level read
// back through the world text decompiler.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "../frontend/front_fixture.h"
#include "game/screen_hooks.h"
#include "data/world_text.h"
#include "editor/editor_shell.h"
#include "editor/editor_undo.h"

namespace edtest {

// Replay lines.
inline std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
inline std::string Click(int x, int y) { return "click " + At(x, y); }
// Window cell (i, j) of the map.
inline std::string Cell(int i, int j) { return Click(15 + 32 * i + 16, 12 + 32 * j + 16); }
inline std::string MoveTo(int i, int j) { return "move " + At(15 + 32 * i + 16, 12 + 32 * j + 16); }
// Choose `tile` into palette slot 0 (F1, its page, the tile).
inline std::string Pick(int tile, int slot = 0) {
    static const int start[4] = {0, 280, 560, 860};
    int page = tile >= 860 ? 3 : tile >= 560 ? 2 : tile >= 280 ? 1 : 0;
    int index = tile - start[page];
    return "press F" + std::to_string(slot + 1) + "\npress " + std::to_string(page + 1) + "\n" +
           Click(32 * (index % 20) + 16, 32 * (index / 20) + 16);
}
inline std::string Ctrl(const std::string& key) { return "down Ctrl\npress " + key + "\nup Ctrl\n"; }
// The number field of a dialog at (x, y): click, type, Enter.
inline std::string Number(int x, int y, int value) {
    return Click(x + 5, y + 5) + "type " + std::to_string(value) + "\npress Enter\n";
}
inline std::string SaveAs(int level) { return Click(470, 427) + Number(330, 260, level) + Click(250, 315); }
inline std::string LoadLevelNo(int level) { return Click(470, 404) + Number(330, 260, level) + Click(250, 315); }
inline const std::string kQuit = "press Escape\n";  // on a clean level it asks
inline const std::string kQuitYes = "press Escape\npress Y\n";

class EditorTest : public fronttest::FrontTest {
protected:
    void SetUp() override {
        FrontTest::SetUp();
        ResetWorldEditor();
        UseScreenDataHooks();
    }
    void TearDown() override {
        ResetWorldEditor();
        FrontTest::TearDown();
    }
    bool RunEditor(const std::string& script) { return Run(script, [] { WorldEditor(); }); }

    // The level file decompiled to its world text.
    static std::string LevelText(int level) {
        std::string image = FileBytes(LevelFileName(level)), text;
        WorldLog log;
        EXPECT_TRUE(DecompileWorldImage(WorldFile::Level, "level", image, text, log)) << WorldLogText(log);
        return text;
    }
    // Value of cell (x, y) of a layer ("bottom", "top", "access", "rest", "zone")
    // as the text shows it, read through the layer's legend.
    static std::string CellText(const std::string& text, const std::string& layer, int x, int y) {
        std::istringstream in(text);
        std::string line;
        bool inLayer = false, inGrid = false;
        std::map<char, std::string> legend;
        int row = 0;
        while (std::getline(in, line)) {
            if (line.rfind("layer ", 0) == 0) {
                if (inLayer) break;
                if (line.rfind("layer " + layer + " fill=", 0) == 0) return line.substr(layer.size() + 12);
                inLayer = line == "layer " + layer;
                continue;
            }
            if (!inLayer) continue;
            if (line.rfind("  legend", 0) == 0) {
                std::istringstream ls(line.substr(8));
                std::string item;
                while (ls >> item)
                    if (item.size() > 2 && item[1] == '=') legend[item[0]] = item.substr(2);
            } else if (line == "  grid") {
                inGrid = true;
            } else if (inGrid) {
                if (row++ == y) return x < static_cast<int>(line.size()) ? legend[line[static_cast<size_t>(x)]] : "";
            }
        }
        return "";
    }
    // The lines of the event at (x, y), from "event x y TYPE" to "end".
    static std::string EventText(const std::string& text, int x, int y) {
        std::string head = "event " + std::to_string(x) + " " + std::to_string(y) + " ";
        size_t at = text.find("\n" + head);
        if (at == std::string::npos) return "";
        size_t end = text.find("\nend", at + 1);
        return text.substr(at + 1, end - at - 1);
    }
};

}  // namespace edtest
