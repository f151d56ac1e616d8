/*
 * Walks the events and scripts of a range of levels and reports flag, item, text, event type and
 * tile use, mostly as lines of text. Each scan goes through ForEachLevel, which hands over one
 * level at a time, and then picks out events, script lines or tiles from it. Which words of an
 * event hold flags comes from one table by event type, so a new flag-bearing type needs a row
 * there to be seen in full. The cell written in a report line can be read back with
 * ReportLineCell, so the wording of the lines and that parser must change together.
 */
#include "rules/flag_scan.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "data/file_io.h"
#include "data/level_refs.h"
#include "data/world_fields.h"
#include "events/event.h"

namespace {

// Byte offsets of an event's words, as the tables below give them.
int16_t Word(const Event& ev, int offset) { return reinterpret_cast<const int16_t*>(&ev)[offset / 2]; }

// One event type's flag words, as byte offsets for Word. The three lists serve FreeFlagEntries,
// the flag search and FlagConflicts in that order, and they may differ: Search offset 36 marks its
// flag used and is found, but sharing that flag is no conflict.
struct TypeWords {
    int16_t type;
    std::vector<int> free, find, conflict;
    // An empty kind makes FlagConflicts skip the type, whatever its conflict list holds.
    const char* kind;           // in the conflict report
    int neighbourOffset;        // 0: no neighbour rule
    int rangeOffset;            // a word whose value v names flags v..v+6 (free, find) and v..v+5 (conflicts)
};

const std::vector<TypeWords>& Types() {
    namespace T = EventType;
    static const std::vector<TypeWords> t = {
        {T::Puzzle, {20}, {20}, {}, "", 0, 0},
        {T::Search, {20, 32, 36}, {20, 32, 36}, {20, 32}, "Search", 0, 0},
        {T::Beam, {18, 20, 22, 24, 26, 38, 42, 50}, {18, 20, 22, 24, 26, 38}, {}, "", 0, 0},
        {T::Order, {18}, {18}, {18}, "Order Switch", 0, 0},
        {T::AlienCode, {28}, {28}, {28}, "Alien Code", 0, 0},
        {T::Dig, {20, 32}, {20, 32}, {20, 32}, "Dig", 0, 0},
        {T::Fire, {18}, {18}, {18}, "Fire", 0, 0},
        {T::IfSleepHere, {24}, {24}, {}, "", 0, 0},
        {T::PriseGems, {24, 26}, {24, 26}, {24}, "Prise", 0, 0},
        {T::Inn, {24}, {24}, {}, "", 0, 0},
        {T::Trap, {26}, {26}, {26}, "Trap", 26, 0},
        {T::Door, {28}, {28}, {}, "", 0, 0},
        {T::Items, {}, {}, {}, "Items", 20, 20},
        {T::Chest, {20}, {20}, {20}, "Chest", 0, 30},
        {T::StatPlus, {24}, {24}, {24}, "Stat+", 0, 0},
        {T::Crack, {20}, {20}, {20}, "Crack", 20, 0},
        {T::UseItem, {20, 28, 32, 34, 36}, {20, 28, 32, 34, 36}, {28, 32, 34, 36}, "Use Item", 0, 0},
        {T::UseSpell, {20}, {20}, {}, "", 0, 0},
        {T::Answer, {36}, {36}, {}, "", 0, 0},
        {T::Switch, {20, 24}, {20, 24}, {20}, "Switch", 0, 0},
        {T::Toggle, {18}, {18}, {}, "", 0, 0},
        {T::Npc, {18, 24}, {18, 24}, {18}, "Monster", 0, 0},
        {T::PressurePad, {18}, {18}, {}, "", 0, 0},
        {T::Item, {20}, {20}, {20}, "One Item", 20, 0},
    };
    return t;
}

// Returns nullptr for a type without a row, so callers must test it. The pointer stays valid
// because the table is static and never changes.
const TypeWords* WordsOf(int16_t type) {
    for (const TypeWords& t : Types())
        if (t.type == type) return &t;
    return nullptr;
}

// Item number words of an event.
std::vector<int> ItemOffsets(int16_t type) {
    switch (type) {
    case EventType::Search:
    case EventType::Dig:
    case EventType::Item: return {22};
    case EventType::Items: return {22, 28, 34, 40, 46, 52};
    case EventType::Chest: return {32, 38, 44, 50, 56, 62};
    default: return {};
    }
}

// These two words are read from an event of any type by the flag search and the free list.
// FlagConflicts leaves them out, since many events may wait on or set one flag.
constexpr int kCondFlag = 2, kDoneFlag = 8;

// Zero and negative words name no flag. The upper bound also keeps the number a valid index into
// the per-flag vectors.
bool CountsAsFlag(int f) { return f >= 1 && f < kFlagCount; }

int Opcode(const char* name) {
    int op = -1;
    WorldOpcodeOf(name, op);
    return op;
}

// Borrows a level and its events. It must not be kept after the visit, because the next level read
// overwrites the same record.
struct LevelView {
    int number;
    const Level& level;
    const Event (*events)[kMapSize];
    const Event* At(int x, int y) const {
        // Coordinates off the map give nullptr, so the neighbour test can ask about cells beyond
        // the edge. An event slot counts only while its grid cell is non-zero.
        return InMap(x, y) && level.eventGrid[x][y] != 0 ? &events[x][y] : nullptr;
    }
};

// Every level of the range that can be read, in order.
void ForEachLevel(const ScanRange& r, const std::function<void(const LevelView&)>& visit) {
    auto scratch = std::make_unique<LevelRecord>();
    for (int n = r.first; n <= r.last; ++n) {
        if (n == r.except) continue;
        // The level in memory stands in for the record of the same number, so the report matches
        // what is being edited. Its number must still lie between first and last to be visited.
        if (r.edited && r.editedEvents && n == r.editedNumber) {
            visit(LevelView{n, *r.edited, r.editedEvents});
            continue;
        }
        // A level that cannot be read is passed over without a line in the report.
        if (!ReadLevelRecord(n, *scratch)) continue;
        visit(LevelView{n, scratch->block, scratch->events});
    }
}

template <typename F>
void ForEachEvent(const LevelView& v, F f) {
    // The order is x first, then y. FlagConflicts depends on it for which cell counts as a flag's
    // first user.
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y)
            if (const Event* ev = v.At(x, y)) f(x, y, *ev);
}

// Op1 of every script line with one of the opcodes, with its script and line.
template <typename F>
void ForEachScriptOperand(const Level& lv, std::initializer_list<int> ops, F f) {
    for (int s = 0; s < kScriptCount; ++s)
        for (int l = 0; l < kScriptLines; ++l)
            if (std::find(ops.begin(), ops.end(), lv.scripts[s].opcode[l]) != ops.end())
                f(s, l, lv.scripts[s].operand[l][0]);
}

// ReportLineCell looks for vl=, X= and Y= in this order, so the keys must keep their spelling.
std::string At(int level, int x, int y) {
    return "(Lvl=" + std::to_string(level) + ", X=" + std::to_string(x) + ", Y=" + std::to_string(y) + ")";
}

// Flag words of one event for a search (an event may name a flag twice).
void EventFindFlags(const Event& ev, const std::function<void(int)>& use) {
    // These come before the table lookup so that types without a row are searched too. Words are
    // passed on raw, including 0 and negatives.
    use(Word(ev, kCondFlag));
    use(Word(ev, kDoneFlag));
    const TypeWords* t = WordsOf(ev.type);
    if (!t) return;
    for (int o : t->find) use(Word(ev, o));
}

// With v = 100 and span 6 this holds for 100 to 106. A v below 1 starts no range and matches only
// itself.
bool RangeHolds(int v, int span, int flag) { return v == flag || (v >= 1 && flag >= v && flag <= v + span); }

void FlagLinesOfLevel(const LevelView& v, int flag, std::vector<std::string>& out) {
    const std::string head = "Flag " + std::to_string(flag) + " found : ";
    // These lines name a script and not a cell, so ReportLineCell refuses them.
    ForEachScriptOperand(v.level, {Opcode("SEF"), Opcode("IFF")}, [&](int s, int l, int op1) {
        if (op1 == flag)
            out.push_back(head + "(Lvl=" + std::to_string(v.number) + ", Script=" + std::to_string(s) +
                          ", Line=" + std::to_string(l) + ")");
    });
    ForEachEvent(v, [&](int x, int y, const Event& ev) {
        EventFindFlags(ev, [&](int f) {
            if (f == flag) out.push_back(head + At(v.number, x, y));
        });
        // The first flag of a range is in no find list, so this test alone reports it, with one
        // line for the whole range.
        const TypeWords* t = WordsOf(ev.type);
        if (t && t->rangeOffset && RangeHolds(Word(ev, t->rangeOffset), 6, flag))
            out.push_back(head + At(v.number, x, y));
    });
}

}  // namespace

const std::vector<int>& BuiltInFlags() {
    // 3450 and 3456 are read by the blue name of one text.
    static const std::vector<int> f = {141, 1764, 1865, 1905, 1912, 2442, 2715, 2799, 3385, 3435, 3450, 3456};
    return f;
}

// Marks each flag in use, then writes the unmarked ones as runs in ascending order.
std::vector<std::string> FreeFlagEntries(const ScanRange& range) {
    std::vector<bool> used(kFlagCount, false);
    auto mark = [&](int f) {
        if (CountsAsFlag(f)) used[f] = true;
    };
    for (int f : BuiltInFlags()) mark(f);
    ForEachLevel(range, [&](const LevelView& v) {
        ForEachEvent(v, [&](int, int, const Event& ev) {
            mark(Word(ev, kCondFlag));
            mark(Word(ev, kDoneFlag));
            const TypeWords* t = WordsOf(ev.type);
            if (!t) return;
            for (int o : t->free) mark(Word(ev, o));
            if (t->rangeOffset) {
                const int base = Word(ev, t->rangeOffset);
                // The base is tested first so that a base of 0 does not mark flags 1 to 6. A base
                // of 100 marks 100 to 106, and mark drops what runs past the last flag.
                if (CountsAsFlag(base))
                    for (int k = 0; k <= 6; ++k) mark(base + k);
            }
        });
        ForEachScriptOperand(v.level, {Opcode("SEF"), Opcode("IFF")}, [&](int, int, int op1) { mark(op1); });
    });
    std::vector<std::string> out;
    int start = -1;
    // With 5 and 9 used and 6 to 8 free, the loop reaches 9 and closes the run as "Free = 6 - 8".
    // A single free flag is written without the second number.
    auto close = [&](int last) {
        std::string e = "Free = " + std::to_string(start);
        if (last > start) e += " - " + std::to_string(last);
        out.push_back(e);
        start = -1;
    };
    for (int f = 1; f < kFlagCount; ++f) {
        if (!used[f] && start < 0) start = f;
        if (used[f] && start >= 0) close(f - 1);
    }
    if (start >= 0) {
        // A run open at the end always names its last flag.
        out.push_back("Free = " + std::to_string(start) + " - " + std::to_string(kFlagCount - 1));
    }
    return out;
}

// Remembers the first user of each flag and reports later users against that one. Three separate
// chests on one flag thus give two lines, both naming the first chest. With items false the flag
// ranges of Items and Chest are left out.
std::vector<std::string> FlagConflicts(const ScanRange& range, bool items) {
    struct Seen {
        // Level -1 means that no user has been met yet.
        int level = -1, x = 0, y = 0;
        // The switches of one order puzzle count presses in one flag: while
        // every user is an order switch of that level with an order number
        // of its own, the flag is one puzzle's.
        bool orderPuzzle = false;
        // One bit for each order number from 0 to 63 already taken by a switch of the puzzle.
        uint64_t orderNos = 0;
    };
    std::vector<Seen> seen(kFlagCount);
    std::vector<std::string> out;
    ForEachLevel(range, [&](const LevelView& v) {
        ForEachEvent(v, [&](int x, int y, const Event& ev) {
            const TypeWords* t = WordsOf(ev.type);
            if (!t || !*t->kind) return;
            // One object drawn over several cells shares its flag with its neighbours.
            bool spread = false;
            // Looks at the eight surrounding cells for an event of the same type with the same
            // word at neighbourOffset.
            if (t->neighbourOffset) {
                const int16_t mine = Word(ev, t->neighbourOffset);
                for (int dx = -1; dx <= 1 && !spread; ++dx)
                    for (int dy = -1; dy <= 1 && !spread; ++dy) {
                        if (dx == 0 && dy == 0) continue;
                        const Event* n = v.At(x + dx, y + dy);
                        spread = n && n->type == ev.type && Word(*n, t->neighbourOffset) == mine;
                    }
            }
            const bool order = ev.type == EventType::Order;
            const int orderNo = ev.order.orderNo;
            // The order number is read from every event but counts only for an order switch.
            // Outside 0 to 63 the bit stays 0, which keeps the shift defined and makes the switch
            // an ordinary user of its flag.
            const uint64_t orderBit = order && orderNo >= 0 && orderNo < 64 ? uint64_t{1} << orderNo : 0;
            auto use = [&](int f) {
                if (!CountsAsFlag(f)) return;
                Seen& s = seen[f];
                // The first user is recorded before spread is looked at, so an object over several
                // cells still claims its flag and a separate one elsewhere is reported.
                if (s.level < 0) {
                    s = {v.number, x, y, orderBit != 0, orderBit};
                    return;
                }
                if (spread) return;
                // Switches numbered 0, 1 and 2 on one level take orderNos through 1, 3 and 7
                // without a line. A second switch numbered 1 finds its bit set and is reported.
                if (s.orderPuzzle && orderBit && s.level == v.number && !(s.orderNos & orderBit)) {
                    s.orderNos |= orderBit;
                    return;
                }
                s.orderPuzzle = false;  // shared with something else: later switches conflict too
                out.push_back(std::string(t->kind) + " = Flag " + std::to_string(f) + " conflict " +
                              " between (Lvl=" + std::to_string(s.level) + " ,X=" + std::to_string(s.x) +
                              " ,Y=" + std::to_string(s.y) + ")" + "and (lvl=" + std::to_string(v.number) +
                              " ,X=" + std::to_string(x) + " ,Y=" + std::to_string(y) + ")");
            };
            for (int o : t->conflict) use(Word(ev, o));
            // Items has no other conflict words, so it is checked here or not at all. A base of
            // 100 claims 100 to 105.
            if (items && t->rangeOffset) {
                const int base = Word(ev, t->rangeOffset);
                if (CountsAsFlag(base))
                    for (int k = 0; k <= 5; ++k) use(base + k);
            }
        });
    });
    return out;
}

namespace {

// Types that draw "MISSING TEXT MESSAGE!" for activeText -1: the others
// show no text then (or never show one at all).
bool MinusOneShowsMissing(int16_t type) {
    namespace T = EventType;
    static const int16_t kFine[] = {T::Search, T::IfSleepHere, T::Gas,  T::Door, T::Push,   T::Toggle,
                                    T::Boat,   T::Npc,         T::PressurePad, T::SimpleDoor, T::Beam,
                                    T::Fire,   T::Script,      T::Rune, T::Portal, T::Hide,  T::IfGot};
    return std::find(std::begin(kFine), std::end(kFine), type) == std::end(kFine);
}

// A text number that names no text or an empty one; `none` is the number
// meaning "no text" on purpose. The level check holds numbers to the same rule.
bool NamesNoText(const Level& level, int t, int none) {
    // The bounds are tested before TextBlank, so it is asked only about numbers from 0 to
    // kTextCount - 1.
    if (t == -1 || t == none) return false;
    return t < 0 || t >= kTextCount || TextBlank(level, t);
}

}  // namespace

// An activeText of -1 is judged by the event type, while an elseText of -1 is accepted for every
// type.
bool TextMissing(const Level& level, const Event& ev) {
    if (ev.activeText == -1 && MinusOneShowsMissing(ev.type)) return true;
    return NamesNoText(level, ev.activeText, kNoText) || NamesNoText(level, ev.elseText, -1);
}

std::vector<std::string> MissingTexts(const ScanRange& range) {
    std::vector<std::string> out;
    ForEachLevel(range, [&](const LevelView& v) {
        ForEachEvent(v, [&](int x, int y, const Event& ev) {
            // An event gets one line even when both of its texts are missing.
            if (!TextMissing(v.level, ev)) return;
            out.push_back("Missing Text = ( lvl=" + std::to_string(v.number) + ", X=" + std::to_string(x) +
                          ", Y=" + std::to_string(y) + " )");
        });
    });
    return out;
}

// The number is compared as it stands, so 0 would match every flag word that holds 0.
std::vector<std::string> FindFlagUses(const ScanRange& range, int flag) {
    std::vector<std::string> out;
    ForEachLevel(range, [&](const LevelView& v) { FlagLinesOfLevel(v, flag, out); });
    return out;
}

// The same search on one level already in memory, with no level read from file.
std::vector<std::string> FlagUsesOnLevel(int number, const Level& level, const Event (*events)[kMapSize], int flag) {
    std::vector<std::string> out;
    FlagLinesOfLevel(LevelView{number, level, events}, flag, out);
    return out;
}

// Script lines come before events within a level, and an event holding the item in two slots gives
// two lines.
std::vector<std::string> FindItemUses(const ScanRange& range, int item) {
    std::vector<std::string> out;
    const std::string head = "Item " + std::to_string(item) + " found : ";
    ForEachLevel(range, [&](const LevelView& v) {
        ForEachScriptOperand(v.level, {Opcode("GIT")}, [&](int s, int l, int op1) {
            if (op1 == item)
                out.push_back(head + "(Lvl=" + std::to_string(v.number) + ", Script=" + std::to_string(s) +
                              ", Line=" + std::to_string(l) + ")");
        });
        ForEachEvent(v, [&](int x, int y, const Event& ev) {
            for (int o : ItemOffsets(ev.type))
                if (Word(ev, o) == item) out.push_back(head + At(v.number, x, y));
        });
    });
    return out;
}

std::vector<std::string> FindEventUses(const ScanRange& range, int type) {
    std::vector<std::string> out;
    ForEachLevel(range, [&](const LevelView& v) {
        ForEachEvent(v, [&](int x, int y, const Event& ev) {
            if (ev.type == type) out.push_back("Found : " + At(v.number, x, y));
        });
    });
    return out;
}

// Searching from the right for "vl=" matches both "Lvl=" and "lvl=" and takes the last cell of a
// line. A conflict line ending in "(lvl=4 ,X=5 ,Y=6)" gives 4, 5, 6, the later user and not the
// first.
bool ReportLineCell(const std::string& line, int& level, int& x, int& y) {
    // Every line writes a cell as "vl=L", then "X=x" and "Y=y", with spaces or commas between.
    size_t from = line.rfind("vl=");
    if (from == std::string::npos) return false;
    auto number = [&](const char* key, int& v) {
        const size_t k = line.find(key, from);
        if (k == std::string::npos) return false;
        const char* start = line.c_str() + k + std::strlen(key);
        char* end = nullptr;
        const long n = std::strtol(start, &end, 10);
        if (end == start) return false;
        v = static_cast<int>(n);
        // Moves past the digits just read, so the next key is sought only behind them.
        from = static_cast<size_t>(end - line.c_str());
        return true;
    };
    int l, cx, cy;
    // Values go into locals first, so the caller's variables stay untouched unless all three parse
    // and the cell is on the map.
    if (!number("vl=", l) || !number("X=", cx) || !number("Y=", cy) || !InMap(cx, cy)) return false;
    level = l, x = cx, y = cy;
    return true;
}

// Counts both layers, so a cell with the tile on bottom and top adds 2.
int CountTileUses(const ScanRange& range, int tile) {
    int count = 0;
    ForEachLevel(range, [&](const LevelView& v) {
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                count += (v.level.bottomLayer[x][y] == tile) + (v.level.topLayer[x][y] == tile);
    });
    return count;
}
