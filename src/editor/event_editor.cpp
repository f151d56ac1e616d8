/*
 * Edits one map event on a modal page built from a field table instead of one hand-made dialog per
 * event type. Layout turns the type's fields into a list of positioned bars, and DrawPage and
 * EditSlot both walk that list, so what is drawn and what reacts to a click stay in step. The
 * condition, text and completion fields sit at fixed places and go through EditHeader. Edits are
 * written straight into the event record of the level, so there is no working copy to commit or
 * drop. After a handled click the page is drawn again from the record.
 */
#include "editor/event_editor.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/file_io.h"
#include "data/level.h"
#include "data/world_fields.h"
#include "editor/db_editors.h"
#include "editor/text_editors.h"
#include "events/event.h"
#include "platform/display.h"
#include "platform/keys.h"
#include "platform/sprites.h"
#include "platform/widgets.h"
#include "rules/progression.h"

namespace {

// How a field is edited, read from its table entry.
enum class Control { Number, Cycle, Operator, Tick, Rune, Answer };

// The order of the tests matters: the two operator tables are name tables too, so they must be
// caught before the general Cycle case. A 0..1 range counts as a tick only for a field of single
// words; inside a group it stays a number.
Control ControlOf(int16_t type, const WorldField& f) {
    if (f.names == kWorldFlagOpNames || f.names == kWorldCompareNames) return Control::Operator;
    if (f.names) return Control::Cycle;
    if (type == EventType::Rune && f.name == "rune") return Control::Rune;
    if (f.textCodes) return Control::Answer;
    if (f.lo[0] == 0 && f.hi[0] == 1 && f.group == 1) return Control::Tick;
    return Control::Number;
}

// Digits of the bound that is larger in magnitude; the minus sign is not counted. For -1..1079 the
// loop starts at 1079 and gives 4.
int Digits(int lo, int hi) {
    int d = 1;
    for (int v = hi > -lo ? hi : -lo; v >= 10; v /= 10) ++d;
    return d;
}
int CellsFor(int digits) { return digits <= 3 ? 2 : 3; }

// One bar of the type section: a field's element and part.
struct Slot {
    // Points into the field table passed to Layout, so a slot must not outlive that table.
    const WorldField* field;
    // Element is the index in a repeated field, part the word inside one element; Word turns the
    // pair into an address.
    int element, part;
    int x, y, cells;
    // Left edge of the label, or -1 for the later parts of a group, which share the first part's
    // label.
    int labelX;
    bool go;  // a picture with the picker beside it, or a script
};

// The words of the record no field of a known type names: kept in the
// table for the text format, not shown on the type's page.
bool IsRawWord(int16_t type, const WorldField& f) {
    return IsEventType(type) && f.name.size() >= 2 && f.name[0] == 'P' && f.name[1] >= '0' && f.name[1] <= '9';
}

// Rows 20 pixels apart from y 180 to 340, in two columns (three for the
// raw words of an unknown type).
std::vector<Slot> Layout(int16_t type, const WorldFields& fields) {
    // Two passes: the first counts rows to choose the column width, the second places the bars.
    // Both must skip the same fields and count alike, or the column choice no longer fits the
    // rows. Nine rows fill a column: with two columns, row n = 10 lands in column 1, row 1, at x
    // 240, y 200.
    std::vector<Slot> slots;
    int elements = 0;
    for (const WorldField& f : fields)
        if (f.offset >= 18 && !IsRawWord(type, f)) elements += f.textCodes ? 1 : f.count;
    const int cols = elements > 18 ? 3 : 2;
    const int colW = cols == 3 ? 140 : 205;
    int n = 0;
    for (const WorldField& f : fields) {
        if (f.offset < 18 || IsRawWord(type, f)) continue;  // the header has its own places
        const int count = f.textCodes ? 1 : f.count;
        for (int e = 0; e < count; ++e, ++n) {
            const int col = n / 9, row = n % 9;
            const int lx = 35 + colW * col, y = 180 + 20 * row;
            std::string label = f.name;
            if (f.count > 1 && !f.textCodes) label += "[" + std::to_string(e) + "]";
            // Labels are reckoned at 6 pixels a character, and the bar starts 6 pixels after the
            // label.
            int x = lx + 6 * static_cast<int>(label.size()) + 6;
            const Control c = ControlOf(type, f);
            if (c == Control::Answer) {
                // A text-code field takes a single row however many codes it has, with one narrow
                // bar per code, 22 pixels apart.
                for (int k = 0; k < f.count; ++k) slots.push_back({&f, k, 0, x + 22 * k, y, 1, lx, false});
                continue;
            }
            for (int j = 0; j < f.group; ++j) {
                int cells = CellsFor(Digits(f.lo[j], f.hi[j]));
                if (c == Control::Cycle || c == Control::Rune) cells = 5;
                if (c == Control::Operator) cells = 1;
                if (c == Control::Tick) cells = 1;
                // Comes last so that it overrides the widths above: three bars of 2 cells take 3 *
                // 42 = 126 pixels.
                if (f.group == 3) cells = 2;
                // A picture field whose range starts at -1 gets the picker button; with another
                // lower bound it is a plain map tile number.
                const bool go = (f.name == "pic" && f.lo[0] == -1) || (type == EventType::Script && f.name == "script");
                slots.push_back({&f, e, j, x, y, cells, j == 0 ? lx : -1, go});
                x += 20 * cells + 2;
            }
        }
    }
    return slots;
}

// An unknown type falls back to the raw word fields, so its record can still be viewed and edited.
const WorldFields& FieldsOf(int16_t type) {
    const WorldEventType* t = FindWorldEventType(type);
    return t ? t->fields : WorldRawEventFields();
}

int16_t& Word(Event& ev, const WorldField& f, int element, int part) {
    // The offset is in bytes, the index in 16-bit words. With a group of 3, element 2, part 1 is
    // word 2 * 3 + 1 = 7 past the field's start. Nothing is bounds-checked here, so element and
    // part must come from the field's own count and group.
    return reinterpret_cast<int16_t*>(reinterpret_cast<char*>(&ev) + f.offset)[element * f.group + part];
}

const char* OperatorText(int v) {
    static const char* const kShown[8] = {" >", " <", ">=", "<=", "!=", "==", "+=", "-="};
    return v >= 0 && v <= 7 ? kShown[v] : "";
}

std::string ValueText(int16_t type, const WorldField& f, int16_t v) {
    switch (ControlOf(type, f)) {
        case Control::Operator: return OperatorText(v);
        case Control::Tick: return v ? "X" : "";
        case Control::Cycle: {
            const char* n = WorldNameOf(f.names, v);
            // A value without a name shows as its number, so odd data stays visible.
            return n ? n : std::to_string(v);
        }
        case Control::Rune: return RuneName(v);
        default: return std::to_string(v);
    }
}

// Next value of a stepped field: up by one, past the end back to the start.
int16_t Step(const WorldField& f, int16_t v) {
    // Computed as int, so 32767 + 1 does not wrap before the range test. A value already outside
    // the range also goes to the low end, so one click repairs it.
    int next = v + 1;
    if (next > f.hi[0] || next < f.lo[0]) next = f.lo[0];
    return static_cast<int16_t>(next);
}

// Looks in the raw field table, which serves known and unknown types alike. Null when the name is
// absent; callers then skip that bar.
const WorldField* CommonField(const char* name) {
    for (const WorldField& f : WorldRawEventFields())
        if (f.name == name) return &f;
    return nullptr;
}

struct HeaderBar {
    const char* field;
    int x, y, cells;
};
// The names are matched against the raw field table at run time, so a misspelt one gives a missing
// bar, not a build error.
const HeaderBar kHeader[] = {
    {"condFlag", 190, 95, 3},   {"condOp", 253, 95, 1},   {"condValue", 296, 95, 2},
    {"activeText", 205, 140, 1}, {"elseText", 350, 140, 1}, {"doneFlag", 190, 380, 3},
    {"doneOp", 253, 380, 1},    {"doneValue", 296, 380, 2},
};

// Whether nothing stands on s's row in the `width` pixels right of its bar.
bool RowFreeAfter(const std::vector<Slot>& slots, const Slot& s, int width) {
    // The slot itself starts left of `from` and so never blocks its own row.
    const int from = s.x + 20 * s.cells;
    for (const Slot& o : slots)
        if (o.y == s.y && o.x >= from && o.x < from + width + 20) return false;
    return true;
}

// The item triples' key and the names of the items they hold, in the free
// rows under the right-hand column, as the NPC page names its monster.
void DrawItemNames(Event& e, const std::vector<Slot>& slots, const WorldField& f) {
    // 175 puts the key on the first row (y 180) when the right column is empty. If its last bar is
    // at y 200, the key goes to 225 and the first name to 237.
    int y = 175;
    for (const Slot& o : slots)
        if (o.x >= 240) y = std::max(y, o.y + 20);
    DrawSmallText(240, y + 5, f.name + "[n] = item, power, charges", kBlack);
    for (int k = 0; k < f.count; ++k) {
        const ItemDef* item = FindItem(Word(e, f, k, 0));
        if (!item) continue;
        y += 12;
        DrawSmallText(240, y + 5, "[" + std::to_string(k) + "] " + FixedString(item->name).substr(0, 28), kBlack);
    }
}

void DrawPage(const Event& ev, const std::vector<Slot>& slots) {
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawPanel(15, 12, 20, 20);
    DrawRule(15, 50, 22);
    DrawRule(15, 400, 22);
    DrawStoneButton(200, 420, 4, "Erase");
    DrawStoneButton(300, 420, 4, "Done");
    const int16_t type = ev.type;
    if (IsEventType(type))
        DrawBigText(50, 30, EventTitle(type), kBlack);
    else
        DrawBigText(50, 30, "UNKNOWN EVENT (type " + std::to_string(type) + ")", kBlack);
    // Word returns a writable reference, hence the cast; the page only reads through it.
    Event& e = const_cast<Event&>(ev);
    for (const Slot& s : slots) {
        const WorldField& f = *s.field;
        if (s.labelX >= 0) {
            std::string label = f.name;
            if (f.count > 1 && !f.textCodes) label += "[" + std::to_string(s.element) + "]";
            if (!f.textCodes || s.element == 0) DrawSmallText(s.labelX, s.y + 5, label, kBlack);
        }
        DrawLabelBar(s.x, s.y, s.cells, ValueText(type, f, Word(e, f, s.element, s.part)));
        if (s.go) DrawStoneButton(s.x + 20 * s.cells + 4, s.y, 2, " Go");
        // Without a picker a picture is a map tile, which its bare number does not say.
        if (f.name == "pic" && !s.go && RowFreeAfter(slots, s, 90))
            DrawSmallText(s.x + 20 * s.cells + 6, s.y + 5, "map tile no.", kBlack);
        if (type == EventType::Npc && f.name == "monsterNumber") {
            // Only a number inside the table names a monster.
            if (const MonsterDef* m = FindMonster(Word(e, f, 0, 0)))
                DrawSmallText(s.x + 50, s.y + 5, m->name, kBlack);
            else if (Word(e, f, 0, 0) >= 0)
                DrawSmallText(s.x + 50, s.y + 5, "no such monster", kBlack);
        }
    }
    // Names are listed only when the first item bar stands in the left column, since the list is
    // drawn from x 240.
    for (const Slot& s : slots)
        if (s.field->group == 3 && s.field->name == "item" && s.element == 0 && s.part == 0 && s.x < 240) {
            DrawItemNames(e, slots, *s.field);
            break;
        }
    if (type == EventType::Answer) {
        // The word the codes spell, labelled like a field on the row under the last one.
        std::string word;
        // Stops at the first code that is zero or negative, or after eight. Codes 72, 73, 0 spell
        // HI; a positive code outside 32..122 shows as a question mark.
        for (int k = 0; k < 8 && ev.p[k] > 0; ++k) word += static_cast<char>(ev.p[k] >= 32 && ev.p[k] <= 122 ? ev.p[k] : '?');
        int y = 0;
        for (const Slot& s : slots) y = std::max(y, s.y);
        const std::string label = "spells";
        DrawSmallText(35, y + 25, label, kBlack);
        DrawSmallText(35 + 6 * static_cast<int>(label.size()) + 6, y + 25, "\"" + word + "\"", kBlack);
    }
    if (type == EventType::Text) {
        DrawSmallText(250, 205, "If ActiveStr = 50, no text!", kBlack);
        DrawSmallText(250, 225, "(use to set variables invisibly)", kBlack);
    }
    DrawSmallText(50, 100, "Do event only if Flag", kBlack);
    DrawRule(15, 120, 22);
    DrawSmallText(50, 145, "If active, display text:", kBlack);
    DrawSmallText(295, 145, "else :", kBlack);
    DrawStoneButton(250, 140, 2, " Go");
    DrawStoneButton(395, 140, 2, " Go");
    DrawRule(15, 160, 22);
    DrawRule(15, 360, 22);
    DrawSmallText(50, 385, "Once event done, flag", kBlack);
    for (const HeaderBar& h : kHeader)
        if (const WorldField* f = CommonField(h.field))
            DrawLabelBar(h.x, h.y, h.cells, ValueText(type, *f, Word(e, *f, 0, 0)));
    Flip();
}

// A click on a bar: type a number, step a value, pick a rune. True when
// the field was clicked.
bool EditSlot(Event& ev, const Slot& s) {
    const WorldField& f = *s.field;
    // A reference into the record itself, so an assignment below takes effect at once.
    int16_t& w = Word(ev, f, s.element, s.part);
    if (s.go && Clicked(s.x + 20 * s.cells + 4, s.y, 4)) {
        if (ev.type == EventType::Script)
            ScriptEditor(w);
        else
            w = static_cast<int16_t>(MonsterPicPicker(w, false));
        // Counts as handled even if the value is the same: the other screen has drawn over the
        // page, and the result makes EventEditor redraw it.
        return true;
    }
    // Click widths are given in half cells, hence twice the width used for drawing.
    if (!Clicked(s.x, s.y, 2 * s.cells)) return false;
    switch (ControlOf(ev.type, f)) {
        case Control::Operator:
        case Control::Cycle:
        case Control::Tick: w = Step(f, w); break;
        case Control::Rune: w = static_cast<int16_t>(SelectRune(w)); break;
        default: {
            // Each part of a group has its own range, so an item triple's words are limited
            // separately.
            const int lo = f.lo[s.part], hi = f.hi[s.part];
            w = static_cast<int16_t>(EditNumber(s.x, s.y, s.cells, Digits(lo, hi), lo, hi, w));
        }
    }
    return true;
}

bool EditHeader(Event& ev) {
    for (const HeaderBar& h : kHeader) {
        const WorldField* f = CommonField(h.field);
        if (!f || !Clicked(h.x, h.y, 2 * h.cells)) continue;
        int16_t& w = Word(ev, *f, 0, 0);
        if (f->names)
            w = Step(*f, w);
        else
            w = static_cast<int16_t>(EditNumber(h.x, h.y, h.cells, Digits(f->lo[0], f->hi[0]), f->lo[0], f->hi[0], w));
        return true;
    }
    if (Clicked(250, 140, 4)) {
        // A number outside the texts opens nothing, but the click still counts as handled.
        if (ev.activeText >= 0 && ev.activeText < kNoText) TextEditor(ev.activeText);
        return true;
    }
    if (Clicked(395, 140, 4)) {
        if (ev.elseText >= 0 && ev.elseText < kTextCount) TextEditor(ev.elseText);
        return true;
    }
    return false;
}

}  // namespace

// Runs the same Layout as the page, so the position matches what is drawn. `out` is left untouched
// when no bar fits.
bool EventFieldBar(int16_t type, const std::string& field, int element, int part, EventBar& out) {
    for (const Slot& s : Layout(type, FieldsOf(type)))
        if (s.field->name == field && s.element == element && s.part == part) {
            out = {s.x, s.y, s.cells};
            return true;
        }
    return false;
}

int SelectRune(int current) {
    (void)current;
    BlitAll(Back(), 0, 0, sprites.slateScreen, false);
    DrawRule(15, 50, 27);
    DrawBigText(30, 30, "SELECT RUNE", kBlack);
    // Two columns of 20: rune 25 stands at x 230, y 60 + 20 * 5 = 160. The click test below
    // repeats this formula and must change with it.
    for (int k = 0; k < 40; ++k) DrawStoneButton(k < 20 ? 50 : 230, 60 + 20 * (k % 20), 8, RuneName(k));
    Flip();
    for (;;) {
        PollInput();
        for (int k = 0; k < 40; ++k)
            if (Clicked(k < 20 ? 50 : 230, 60 + 20 * (k % 20), 16)) return k;
    }
}

void EventEditor(int x, int y, bool& clipboardValid) {
    Event* ev = EventAt(x, y);
    if (!ev) return;
    // Laid out once from the type found on entry and reused for drawing and clicks until the page
    // closes.
    const std::vector<Slot> slots = Layout(ev->type, FieldsOf(ev->type));
    DrawPage(*ev, slots);
    for (;;) {
        PollInput();
        bool changed = false;
        // The first slot that takes the click ends the search, and the header is tried only if
        // none did, so one poll makes at most one edit.
        for (const Slot& s : slots)
            if (EditSlot(*ev, s)) {
                changed = true;
                break;
            }
        if (!changed) changed = EditHeader(*ev);
        if (Clicked(200, 420, 8)) {
            RemoveEvent(x, y);
            clipboardValid = false;
            // Must leave at once: the event has been removed, so `ev` may no longer be used.
            return;
        }
        // Done and Escape do the same, and edits made so far stay.
        if (Clicked(300, 420, 8, kVkEscape)) return;
        if (changed) DrawPage(*ev, slots);
    }
}
