// The event handlers on a small level: a character at (10, 10) of level 1,
// named items, and the trace read back by position.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "../game/play_fixture.h"
#include "data/file_io.h"
#include "events/dispatcher.h"
#include "game/game_loop.h"

namespace playtest {

class EventTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        SaveAs(2);  // level 2 exists for teleports
        FreshLevel();
        DressLevel();
        StartHere(1, 10, 10);
    }
    // What a fixture adds to the fresh level before the character starts on it.
    virtual void DressLevel() {}
    // Item n with a name, type and requirement.
    static void NameItem(int n, const std::string& name, int16_t type, int16_t req = 0) {
        SetFixedString(gItems[n].name, name);
        gItems[n].type = type;
        gItems[n].req = req;
    }
    static void Carry(int item, int power = 0, int charges = 0) { ASSERT_TRUE(GiveItem(item, power, charges)); }
    static void FillBackpack() {
        for (int i = 0; i < 300 && GiveItem(5, 0, 0);) ++i;
    }
    static int Carried(int item) {
        int n = 0;
        for (const ItemInstance& it : Pc().backpack) n += it.item == item;
        return n;
    }
    static void GiveKey(int item) {
        for (int16_t& k : Pc().keys)
            if (k <= 0) {
                k = static_cast<int16_t>(item);
                return;
            }
    }
    static bool OnRing(int item) {
        for (int16_t k : Pc().keys)
            if (k == item) return true;
        return false;
    }
    // The trace line of text s drawn at (x, y).
    static std::string At(int x, int y, const std::string& s) {
        return "text " + std::to_string(x) + " " + std::to_string(y) + " \"" + s + "\"";
    }
    // Every (y, text) drawn at x 465 in trace order, from line `from` on.
    std::vector<std::pair<int, std::string>> PanelLines(int from = 0) const {
        std::vector<std::pair<int, std::string>> out;
        const auto& lines = host->TraceLines();
        for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.rfind("text 465 ", 0) != 0) continue;
            const size_t q = l.find('"');
            out.emplace_back(std::stoi(l.substr(9, q - 10)), l.substr(q + 1, l.size() - q - 2));
        }
        return out;
    }
    void Play(const std::string& script) { Run(script, [] { GameLoop(); }); }

    // An event of `type` east of the character, in a wall and without a text
    // of its own: the keepers, games and switches that are touched.
    static Event& PutEast(int16_t type) {
        Event e = NewEvent(type);
        e.activeText = kNoText;
        Access(11, 10, Access::Wall);
        return Put(11, 10, e);
    }
    // Touch it from the west under the replay `script`.
    void Touch(const std::string& script) {
        Run(script, [] { RunTouchEvent(11, 10, 1, 0); });
    }
};

}  // namespace playtest
