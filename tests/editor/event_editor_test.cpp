// The event pages: every type's fields from the world compiler's table,
// the header, cycles and ranges, Go buttons, Erase and the clipboard,
// names from the monster table, unknown types.
#include "editor/event_editor.h"

#include "data/world_fields.h"
#include "editor_fixture.h"

namespace {

using namespace edtest;

// The bar of a field on the page of `type`.
std::string Bar(int16_t type, const std::string& field, int element = 0, int part = 0) {
    EventBar b;
    EXPECT_TRUE(EventFieldBar(type, field, element, part, b)) << type << " " << field;
    return Click(b.x + 5, b.y + 5);
}
std::string BarNumber(int16_t type, const std::string& field, int value) {
    return Bar(type, field) + "type " + std::to_string(value) + "\npress Enter\n";
}
std::string Open(int i, int j) { return "rclick " + At(15 + 32 * i + 16, 12 + 32 * j + 16); }

int16_t& WordOf(Event& ev, const WorldField& f) { return *reinterpret_cast<int16_t*>(reinterpret_cast<char*>(&ev) + f.offset); }

std::string Shown(const WorldField& f, int v) {
    const char* n = WorldNameOf(f.names, v);
    return f.name + "=" + (n ? n : std::to_string(v));
}

TEST_F(EditorTest, EveryTypeHasItsFieldsOnItsPage) {
    // One event of each type; its first single field changed on its page.
    std::string r;
    std::vector<std::pair<int16_t, std::string>> expect;
    for (int16_t type = EventType::First; type <= EventType::Last; ++type) {
        const int k = type - EventType::First, i = k % 13, j = k / 13;
        r += Pick(type) + Cell(i, j) + Open(i, j);
        const WorldEventType* t = FindWorldEventType(type);
        ASSERT_NE(t, nullptr);
        const WorldField* f = nullptr;
        for (const WorldField& field : t->fields)
            if (field.offset >= 18 && field.count == 1 && field.group == 1 && field.name[0] != 'P') {
                f = &field;
                break;
            }
        Event fresh = NewEvent(type);
        if (!f) {  // no words of its own: the header's text instead
            r += Number(205, 140, 7);
            expect.push_back({type, "activeText=7"});
        } else if (f->names || (f->lo[0] == 0 && f->hi[0] == 1)) {
            r += Bar(type, f->name);  // one step
            int v = WordOf(fresh, *f) + 1;
            if (v > f->hi[0]) v = f->lo[0];
            expect.push_back({type, Shown(*f, v)});
        } else {
            int v = f->hi[0] - f->lo[0] >= 12 ? f->lo[0] + 12 : f->hi[0];
            if (v == WordOf(fresh, *f)) --v;
            r += BarNumber(type, f->name, v);
            expect.push_back({type, Shown(*f, v)});
        }
        r += "press Escape\n";
    }
    r += SaveAs(40) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(40);
    for (const auto& [type, token] : expect) {
        const int k = type - EventType::First;
        const std::string ev = EventText(t, k % 13, k / 13);
        EXPECT_NE(ev.find(std::string(" ") + FindWorldEventType(type)->name + "\n"), std::string::npos) << ev;
        EXPECT_NE(ev.find(token), std::string::npos) << type << ": " << token << "\n" << ev;
    }
}

TEST_F(EditorTest, EventPageCyclesRangesAndGo) {
    // condOp: seven clicks from -1 come back to -1, the eighth gives " >";
    // the chest status runs 1, 2, 3, 1 and never 0; the trap damage wraps
    // after 6; a typed flag stops at 4999; Go of text 3 opens text 3.
    std::string r = Pick(EventType::Chest) + Cell(0, 0) + Open(0, 0);
    for (int k = 0; k < 8; ++k) r += Click(258, 100);
    r += Number(190, 95, 9999) + Number(205, 140, 3) + Click(255, 145) + "shot text3\npress Escape\n";
    for (int k = 0; k < 4; ++k) r += Bar(EventType::Chest, "defaultStatus");  // 0 -> 1 2 3 1
    r += "press Escape\n" + Pick(EventType::Trap) + Cell(1, 0) + Open(1, 0);
    for (int k = 0; k < 8; ++k) r += Bar(EventType::Trap, "damageType");
    r += "press Escape\n" + SaveAs(41) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(41);
    const std::string chest = EventText(t, 0, 0), trap = EventText(t, 1, 0);
    EXPECT_NE(chest.find("condFlag=4999 condOp=gt"), std::string::npos) << chest;
    EXPECT_NE(chest.find("activeText=3"), std::string::npos) << chest;
    EXPECT_NE(chest.find("defaultStatus=open"), std::string::npos) << chest;
    EXPECT_NE(trap.find("damageType=cold"), std::string::npos) << trap;
    EXPECT_TRUE(Traced("\"Text Editor\""));
    EXPECT_TRUE(Traced("text 170 422 \"3\""));  // the text editor on text 3
}

}  // namespace

namespace {

using namespace edtest;

TEST_F(EditorTest, ANewEventsFlagOperationsStartAtSet) {
    // A kill, sleep or success operation placed fresh sets its flag (a
    // comparison there would change nothing); the button steps add, sub, set.
    const struct {
        int16_t type;
        const char* op;
    } cases[] = {{EventType::Npc, "killOp"}, {EventType::Search, "successOp"}, {EventType::Beam, "successOp"},
                 {EventType::AlienCode, "successOp"}, {EventType::IfSleepHere, "sleepOp"}};
    std::string r;
    for (int k = 0; k < 5; ++k) r += Pick(cases[k].type) + Cell(k, 0);
    r += Open(0, 0) + Bar(EventType::Npc, "killOp") + "press Escape\n" + SaveAs(46);
    r += Open(0, 0) + Bar(EventType::Npc, "killOp") + Bar(EventType::Npc, "killOp") + "press Escape\n" + SaveAs(47) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    const std::string t = LevelText(46);
    EXPECT_NE(EventText(t, 0, 0).find("killOp=add"), std::string::npos) << EventText(t, 0, 0);
    for (int k = 1; k < 5; ++k)
        EXPECT_NE(EventText(t, k, 0).find(std::string(cases[k].op) + "=set"), std::string::npos) << EventText(t, k, 0);
    EXPECT_NE(EventText(LevelText(47), 0, 0).find("killOp=set"), std::string::npos) << EventText(LevelText(47), 0, 0);
}

TEST_F(EditorTest, EraseEmptiesTheCellAndTheClipboard) {
    std::string r = Pick(EventType::Door) + Cell(0, 0) + MoveTo(0, 0) + Ctrl("C") + Open(0, 0) + Click(205, 425) +
                    MoveTo(1, 1) + Ctrl("P") + SaveAs(42) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(LevelText(42).find("event "), std::string::npos);
    EXPECT_FALSE(gEditor.clipboard.valid);
}

TEST_F(EditorTest, AVisitToAPageIsOneUndoStep) {
    std::string r = Pick(EventType::Trap) + Cell(0, 0) + Open(0, 0) + BarNumber(EventType::Trap, "damage", 77) +
                    BarNumber(EventType::Trap, "reqDex", 9) + "press Escape\n" + SaveAs(43) + Ctrl("Z") + SaveAs(44) +
                    kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_NE(EventText(LevelText(43), 0, 0).find("damage=77 reqDex=9"), std::string::npos)
        << EventText(LevelText(43), 0, 0);
    EXPECT_EQ(EventText(LevelText(44), 0, 0), "event 0 0 TRAP");
}

TEST_F(EditorTest, NamesRunesAnswersAndGo) {
    // An NPC names its monster only inside the table; runes come from the
    // rune chooser; the answer page spells its word; the script page's Go
    // opens its script; Go of text 50 and of else -1 opens nothing.
    const std::string name = "Bog Troll";
    SetFixedString(gMonsters[3].name, name);
    std::string r = Pick(EventType::Npc) + Cell(0, 0) + Open(0, 0) + BarNumber(EventType::Npc, "monsterNumber", 3) +
                    "shot npc3\n" + BarNumber(EventType::Npc, "monsterNumber", 500) + "press Escape\n";
    r += Pick(EventType::Rune) + Cell(1, 0) + Open(1, 0) + Bar(EventType::Rune, "rune", 2) + Click(235, 125) +
         "press Escape\n";  // entry 23
    r += Pick(EventType::Answer) + Cell(2, 0) + Open(2, 0) + BarNumber(EventType::Answer, "answer", 72);
    {
        EventBar b;
        ASSERT_TRUE(EventFieldBar(EventType::Answer, "answer", 1, 0, b));
        r += Number(b.x, b.y, 73);
    }
    r += "press Escape\n";
    r += Pick(EventType::Script) + Cell(3, 0) + Open(3, 0) + BarNumber(EventType::Script, "script", 4);
    {
        EventBar b;
        ASSERT_TRUE(EventFieldBar(EventType::Script, "script", 0, 0, b));
        r += Click(b.x + 20 * b.cells + 10, b.y + 5) + "press Escape\n";  // Go
    }
    r += Number(205, 140, 50) + Click(255, 145) + Click(400, 145) + "press Escape\n" + SaveAs(45) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_EQ(CountTrace("\"" + name + "\""), 1);  // shown for 3, not for 500
    EXPECT_EQ(CountTrace("\"no such monster\""), 1);
    const std::string t = LevelText(45);
    EXPECT_NE(EventText(t, 0, 0).find("monsterNumber=500"), std::string::npos);
    EXPECT_NE(EventText(t, 1, 0).find("23"), std::string::npos) << EventText(t, 1, 0);
    EXPECT_NE(EventText(t, 2, 0).find("answer=\"HI\""), std::string::npos) << EventText(t, 2, 0);
    EXPECT_TRUE(Traced("text 77 265 \"\\\"HI\\\"\""));  // under the success fields, labelled
    EXPECT_TRUE(Traced("text 35 265 \"spells\""));
    EXPECT_TRUE(Traced("text 504 47 \"4\""));  // the script editor on script 4
    EXPECT_FALSE(Traced("\"Text Editor\""));
}

TEST_F(EditorTest, TheChestPageNamesItsItemsAndSaysWhatItsBarsHold) {
    // The triples' key stands under the right-hand column and each item in
    // the table is named by its slot; a bare pic says it is a map tile.
    SetFixedString(gItems[7].name, "Silver Key");
    std::string r = Pick(EventType::Chest) + Cell(0, 0) + Open(0, 0) + Bar(EventType::Chest, "item", 4) +
                    "type 7\npress Enter\npress Escape\n" + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_TRUE(Traced("text 240 265 \"item[n] = item, power, charges\""));
    EXPECT_TRUE(Traced("\"[4] Silver Key\""));
    EXPECT_TRUE(Traced("\"map tile no.\""));
}

TEST_F(EditorTest, AnUnknownTypeShowsItsRawWords) {
    ClearEvents();
    NewLevel(1);
    Event ev = NewEvent(EventType::Text);
    ev.type = 900;
    ev.p[24] = 31000;
    SetEventAt(5, 5, ev);
    ASSERT_TRUE(SaveLevelFile(LevelFileName(46)));
    std::string r = LoadLevelNo(46) + Open(5, 5) + BarNumber(900, "P3", 12) + "press Escape\n" + SaveAs(47) +
                    Open(5, 5) + Click(205, 425) + SaveAs(48) + kQuitYes;
    ASSERT_TRUE(RunEditor(r));
    EXPECT_TRUE(Traced("\"UNKNOWN EVENT (type 900)\""));
    EXPECT_TRUE(Traced("\"31000\""));
    EXPECT_NE(EventText(LevelText(47), 5, 5).find("P3=12"), std::string::npos) << EventText(LevelText(47), 5, 5);
    EXPECT_EQ(LevelText(48).find("event "), std::string::npos);
}

}  // namespace
