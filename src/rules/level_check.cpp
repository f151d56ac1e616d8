/*
 * Checks one level record and its events and gathers every problem as a cell plus a line of text.
 * CheckLevel drives a Checker, which holds the level, the events, the output list and the status
 * flags met so far. Events are checked cell by cell, then the scripts, and links to missing levels
 * are put among the results where they belong. The order matters twice: the output keeps it, and
 * the first monster met on a status flag is the one later monsters are reported against.
 * SilentEnds is a separate search over the scripts' lines, whose result the script pass turns into
 * problems.
 */
#include "rules/level_check.h"

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "data/database.h"
#include "data/file_io.h"
#include "data/level_refs.h"
#include "data/script_ops.h"
#include "data/world_fields.h"
#include "events/event.h"
#include "rules/occupancy.h"

namespace {

std::string Cell(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Lines that draw a text or a report into the script window.
bool PrintsText(int op) {
    // SilentEnds learns from this list that text is pending. An opcode left out passes the pending
    // state on unchanged, so an END after it alone would not be reported.
    switch (op) {
    case Op::Txt: case Op::Btx: case Op::Ntx: case Op::Ntb:
    case Op::Ggp: case Op::Gxp: case Op::Git: case Op::Tgp: case Op::Tit: case Op::Hea:
    case Op::Seq: case Op::Gif: case Op::Rob: case Op::Ins: case Op::Rde: case Op::Sea: case Op::Gim: case Op::Dis:
        return true;
    default: return false;
    }
}

// Lines after which the run stops, whatever the window holds.
bool StopsRun(int op) {
    // PEN belongs here and not with the waits in SilentEnds: nothing runs after it, so its path
    // needs no further state.
    return op == Op::Tel || op == Op::Pen || op == Op::Sem || op == Op::Win || op == Op::Kil;
}

// The line after mark m of script s, or -1 when the script has none.
int AfterMark(const Script& sc, int m) {
    for (int l = 0; l < kScriptLines; ++l)
        if (sc.opcode[l] == Op::Mrk && sc.operand[l][0] == m) return l + 1;
    return -1;
}

// Where the interpreter stops at END (or runs off line 199) while text it
// drew since the last wait (PEN, USE, GAN, BLA) is still unshown: the
// window is drawn but never presented. Every path is walked, from line 0 of
// each script, through go-tos, branches, choices and CSC; line 200 stands
// for running off the end.
std::set<std::pair<int, int>> SilentEnds(const Level& level) {
    // A set, so a stop reached along several paths is listed once, and the pairs come out by
    // script and then by line.
    std::set<std::pair<int, int>> ends;
    // A state is script, line and whether text is pending. One line may be visited twice, once
    // with each value, since only one of the two may end silently. The extra line slot is for
    // running off the end.
    bool seen[kScriptCount][kScriptLines + 1][2] = {};
    std::vector<std::tuple<int, int, bool>> todo;
    // States are marked when queued, not when taken out, so none enters the list twice and loops
    // in a script cannot keep the walk going.
    auto go = [&](int s, int l, bool unshown) {
        if (l < 0 || l > kScriptLines || seen[s][l][unshown]) return;
        seen[s][l][unshown] = true;
        todo.emplace_back(s, l, unshown);
    };
    for (int s = 0; s < kScriptCount; ++s) go(s, 0, false);
    while (!todo.empty()) {
        // Plain copies: a lambda below captures them, which structured
        // bindings do not allow on every compiler we build with.
        const int s = std::get<0>(todo.back()), l = std::get<1>(todo.back());
        const bool unshown = std::get<2>(todo.back());
        // The pop must follow the three reads, because it destroys the tuple that back() refers
        // to.
        todo.pop_back();
        if (l == kScriptLines) {
            if (unshown) ends.insert({s, l});
            continue;
        }
        const Script& sc = level.scripts[s];
        const int op = sc.opcode[l];
        if (op == Op::End) {
            if (unshown) ends.insert({s, l});
            continue;
        }
        if (StopsRun(op)) continue;
        const bool waits = op == Op::Use || op == Op::Gan || op == Op::Bla;
        const bool now = waits ? false : unshown || PrintsText(op);
        // A go-to to a missing mark goes on with the next line.
        auto jump = [&](int to, int m) {
            // The fallback stays in script s even when the mark was looked for in another script.
            const int after = AfterMark(level.scripts[to], m);
            if (after >= 0) go(to, after, now);
            else go(s, l + 1, now);
        };
        // Bit k of marks says that operand k names a mark. The range test keeps unknown opcodes
        // out of the table; they count as having no marks and simply go on.
        const int marks = op > 0 && op < kWorldOpcodeCount ? WorldOpcodeInfo(op).marks : 0;
        if (op == Op::Csc) {
            // A script number out of range means the current script, which also keeps the index
            // valid. CSC is walked as a jump without return: the line after it is queued only when
            // the mark is missing.
            const int to = sc.operand[l][0] >= 0 && sc.operand[l][0] < kScriptCount ? sc.operand[l][0] : s;
            jump(to, sc.operand[l][1]);
        } else if (op == Op::Use) {
            // Each positive operand is one choice. The next line gets no state of its own here, so
            // a USE without positive operands ends the path.
            for (int k = 0; k < kScriptOperands; ++k)
                if (sc.operand[l][k] > 0) jump(s, sc.operand[l][k]);
        } else if (op == Op::Gan) {
            int last = l;
            for (; last < kScriptLines && sc.opcode[last] == Op::Gan; ++last) jump(s, sc.operand[last][0]);
            go(s, last, false);
        } else {
            for (int k = 0; k < kScriptOperands; ++k)
                if (marks & (1 << k)) jump(s, sc.operand[l][k]);
            // A GOT reaches the next line only through the fallback in jump. All other opcodes
            // left here, branches included, can also fall through.
            if (op != Op::Got) go(s, l + 1, now);
        }
    }
    return ends;
}

bool ScriptEmpty(const Script& sc) {
    // Only opcodes count; operands left behind on empty lines do not make a script non-empty.
    for (int l = 0; l < kScriptLines; ++l)
        if (sc.opcode[l] != 0) return false;
    return true;
}

// Lives for one CheckLevel call: it refers to the caller's level and events and copies neither.
// CheckLevel fills it by position, so a change in the order of the fields must be matched there.
struct Checker {
    const Level& level;
    // Indexed [x][y], like the event grid. An entry is read only after the grid is found non-zero
    // at that cell.
    const Event (*events)[kMapSize];
    std::vector<LevelProblem> out;
    std::map<int, std::pair<int, int>> statusFlags;  // flag -> the first monster on it

    void Add(int x, int y, const std::string& text) { out.push_back({x, y, text}); }

    // A text number an event shows: in its table and not empty.
    void Text(int x, int y, const char* field, int t, int none, int hi) {
        // -1 means no text in every field; none is a further value with that meaning for the field
        // at hand. The range test comes before TextBlank, which is thus asked only about numbers
        // from 0 to hi.
        if (t == -1 || t == none) return;
        if (t < 0 || t > hi) {
            Add(x, y, std::string(field) + " " + std::to_string(t) + " is not a text (0..49)");
        } else if (TextBlank(level, t)) {
            Add(x, y, std::string(field) + " " + std::to_string(t) + " is empty");
        }
    }

    // -1 passes as well as 0, unlike in the script check in Scripts, where items start at 1.
    void Item(int x, int y, const char* field, int item) {
        if (item >= -1 && item < kItemCount) return;
        Add(x, y, std::string(field) + " " + std::to_string(item) + " is past the item table (0..299)");
    }

    // Checks the number, then the status flag, then the cells a big monster covers. A bad number
    // does not end the checks, so the flag is still examined and recorded.
    void Monster(int x, int y, const Event& ev) {
        const NpcWords& w = ev.npc;
        if (w.monsterNumber < 0 || w.monsterNumber >= kMonsterCount)
            Add(x, y, "monster " + std::to_string(w.monsterNumber) + " is past the monster table (0..199)");
        // Zero is tested first to get its own message, and it is never put into statusFlags.
        if (w.statusFlag == 0) {
            Add(x, y, "monster on status flag 0, which every turn clears: it never stays dead");
        } else if (!IsFlagNumber(w.statusFlag)) {
            Add(x, y, "monster status flag " + std::to_string(w.statusFlag) + " is not a flag (1..4999)");
        } else if (auto seen = statusFlags.find(w.statusFlag); seen != statusFlags.end()) {
            // The map keeps the first monster. With monsters at (3, 1), (7, 1) and (2, 5) on flag
            // 900, the second and third are both reported as sharing with (3, 1).
            Add(x, y, "monster shares status flag " + std::to_string(w.statusFlag) + " with the monster at " +
                          Cell(seen->second.first, seen->second.second));
        } else {
            statusFlags[w.statusFlag] = {x, y};
        }
        const MonsterDef* def = FindMonster(w.monsterNumber);
        if (!def || def->walksThroughWalls) return;
        int width, height;
        MonsterFootprint(def->pic, width, height);
        for (int dx = 0; dx < width; ++dx)
            for (int dy = 0; dy < height; ++dy) {
                // The anchor cell is left out, so a 1 x 1 monster gives no problem here. A 2 x 2
                // monster at (4, 4) has (4, 5), (5, 4) and (5, 5) tested.
                if (dx == 0 && dy == 0) continue;
                const int cx = x + dx, cy = y + dy;
                // Must come before the access layer is read, or a monster at the edge would index
                // past the map. Both problems return at once, so a monster gets at most one line
                // about its footprint.
                if (!InMap(cx, cy)) {
                    Add(x, y, "monster " + std::to_string(w.monsterNumber) + " reaches past the map edge");
                    return;
                }
                const int16_t a = level.accessLayer[cx][cy];
                if (a == Access::Wall || a == Access::Blocked) {
                    Add(x, y, "monster " + std::to_string(w.monsterNumber) + " stands across a wall at " + Cell(cx, cy));
                    return;
                }
            }
    }

    // A word that sets, adds to or takes from a flag, holding a comparison
    // (older levels started some at 0): the flag it names never changes.
    void FlagOps(int x, int y, const Event& ev) {
        const WorldEventType* t = FindWorldEventType(ev.type);
        if (!t) return;
        const WorldFields& fields = t->fields;
        // Starts at 1 because each operation is read together with the field before it, its flag.
        // Inserting a field between the two in the event's field list would break the pairing.
        for (size_t i = 1; i < fields.size(); ++i) {
            const WorldField& op = fields[i];
            const WorldField& flag = fields[i - 1];  // each group is flag, operation, value
            // The table of names a field uses is what marks it as a flag operation.
            if (op.names != kWorldFlagOpNames) continue;
            const int16_t v = Word(ev, op), f = Word(ev, flag);
            // Flag 0 is cleared every turn: an operation on it is no use either way.
            if ((v >= FlagOp::Set && v <= FlagOp::Subtract) || !IsFlagNumber(f) || f == 0) continue;
            static const char* const kCompares[5] = {">", "<", ">=", "<=", "!="};
            // A word of 2 reads "the comparison >="; a word outside 0..4 is shown as the bare
            // number.
            const std::string held = v >= 0 && v < 5 ? std::string("the comparison ") + kCompares[v] : std::to_string(v);
            Add(x, y, op.name + " is " + held + ", not set, add or sub: " + flag.name + " " + std::to_string(f) +
                          " never changes");
        }
    }

    static int16_t Word(const Event& ev, const WorldField& f) {
        int16_t w;
        // Copies two bytes at the field's offset from the start of the event, which avoids
        // alignment and aliasing trouble. It suits only 16-bit fields.
        std::memcpy(&w, reinterpret_cast<const char*>(&ev) + f.offset, sizeof w);
        return w;
    }

    // An event that answers only a bump, on a cell the character walks onto,
    // is walked over (or stands in the way) and never runs.
    void Bump(int x, int y, const Event& ev) {
        if (!AnswersOnlyBump(ev.type) || BumpReaches(level.accessLayer[x][y])) return;
        const WorldEventType* t = FindWorldEventType(ev.type);
        Add(x, y, std::string(t ? t->name : "event") +
                      " answers only a bump, but its cell can be walked onto: block it (access 817)");
    }

    // The first four checks apply to events of every type; the switch then reads only the words
    // that belong to ev.type.
    void CheckEvent(int x, int y, const Event& ev) {
        Bump(x, y, ev);
        Text(x, y, "activeText", ev.activeText, kNoText, kTextCount - 1);
        FlagOps(x, y, ev);
        Text(x, y, "elseText", ev.elseText, -1, kTextCount - 1);
        switch (ev.type) {
        case EventType::Search: Item(x, y, "item", ev.search.item); break;
        case EventType::Dig: Item(x, y, "item", ev.dig.item); break;
        case EventType::Item: Item(x, y, "item", ev.item.item); break;
        case EventType::Items:
            for (const ItemInstance& it : ev.items.item) Item(x, y, "item", it.item);
            break;
        case EventType::Chest:
            if (ev.chest.pic <= 0) Add(x, y, "chest pic " + std::to_string(ev.chest.pic) + " draws nothing: give it a picture");
            Item(x, y, "keyItem", ev.chest.keyItem);
            for (const ItemInstance& it : ev.chest.item) Item(x, y, "item", it.item);
            break;
        case EventType::Door: Item(x, y, "keyItem", ev.door.keyItem); break;
        case EventType::UseItem: Item(x, y, "reqItem", ev.useItem.reqItem); break;
        case EventType::SwapItem: {
            const SwapItemWords& w = ev.swapItem;
            Item(x, y, "takeItem", w.takeItem);
            Item(x, y, "giveItem", w.giveItem);
            for (int k = 0; k < 3; ++k) {
                Item(x, y, "placeItem", w.placeItem[k]);
                Item(x, y, "swapItem", w.swapItem[k]);
            }
            // okText is looked at only when the first placeItem is 0.
            if (w.placeItem[0] == 0) Text(x, y, "okText", w.okText, -1, kTextCount - 1);
            break;
        }
        case EventType::PriseGems:
            Item(x, y, "gem1", ev.priseGems.gem1);
            Item(x, y, "gem2", ev.priseGems.gem2);
            Text(x, y, "failText", ev.priseGems.failText, -1, kTextCount - 1);
            break;
        case EventType::IfGot: {
            const IfGotWords& g = ev.ifGot;
            const int16_t kinds[4] = {g.kind1, g.kind2, g.kind3, g.kind4}, items[4] = {g.item1, g.item2, g.item3, g.item4};
            // Only for kinds 0 and 1 is the number held against the item table; for other kinds it
            // is left alone.
            for (int k = 0; k < 4; ++k)
                if (kinds[k] == 0 || kinds[k] == 1) Item(x, y, "item", items[k]);
            break;
        }
        case EventType::Npc: Monster(x, y, ev); break;
        case EventType::Script: {
            const int s = ev.script.script;
            // The range test guards the index into level.scripts in the next branch.
            if (s < 0 || s >= kScriptCount)
                Add(x, y, "script " + std::to_string(s) + " is not a script (0..6)");
            else if (ScriptEmpty(level.scripts[s]))
                Add(x, y, "script " + std::to_string(s) + " is empty");
            break;
        }
        default: break;
        }
    }

    // The first cell whose SCRIPT event runs script n: where a click on a
    // script's problem leads.
    std::pair<int, int> ScriptCell(int n) const {
        // Scans in the same row order as CheckLevel. The {-1, -1} for a script no event runs goes
        // straight into the problem, and ProblemLine prints it as "-".
        for (int y = 0; y < kMapSize; ++y)
            for (int x = 0; x < kMapSize; ++x)
                if (level.eventGrid[x][y] != 0 && events[x][y].type == EventType::Script && events[x][y].script.script == n)
                    return {x, y};
        return {-1, -1};
    }

    void Scripts() {
        // Worked out once for all scripts, since a CSC can carry pending text from one script into
        // another. The loop below picks out the stops of script n.
        const std::set<std::pair<int, int>> silentEnds = SilentEnds(level);
        for (int n = 0; n < kScriptCount; ++n) {
            const auto [x, y] = ScriptCell(n);
            const Script& sc = level.scripts[n];
            auto where = [&](int l) { return "script " + std::to_string(n) + " line " + std::to_string(l) + ": "; };
            for (const ScriptSlip& slip : ScriptSlips(level, n)) Add(x, y, where(slip.line) + slip.text);
            for (const auto& [s, l] : silentEnds) {
                if (s != n) continue;
                const std::string stop = l < kScriptLines ? where(l) + "END" : "script " + std::to_string(n) + " runs off line 199";
                Add(x, y, stop + " after text, which is never shown: end with PEN instead");
            }
            for (int l = 0; l < kScriptLines; ++l) {
                const int op = sc.opcode[l], v = sc.operand[l][0];
                // The name also serves as the filter: an opcode that is not listed gives an empty
                // name and is skipped.
                const std::string name = op == Op::Git ? "GIT" : op == Op::Tit ? "TIT" : op == Op::Ifc ? "IFC" : op == Op::Ifw ? "IFW"
                                       : op == Op::Seq ? "SEQ" : op == Op::Ifq ? "IFQ" : "";
                if (name.empty()) continue;
                // Quests count from 0 but items from 1, so IFQ 0 passes while IFC 0 is reported as
                // past the item table.
                if ((op == Op::Seq || op == Op::Ifq) && (v < 0 || v >= kQuestCount))
                    Add(x, y, where(l) + name + " names quest " + std::to_string(v) + ", past the quest table (0..49)");
                else if (op != Op::Seq && op != Op::Ifq && (v < 1 || v >= kItemCount))
                    Add(x, y, where(l) + name + " names item " + std::to_string(v) + ", past the item table (1..299)");
            }
        }
    }

    std::string Missing(const LevelLink& link) const {
        return link.what + " leads to level " + std::to_string(link.dest) + ", which does not exist";
    }
};

}  // namespace

std::string ProblemLine(const LevelProblem& p) {
    return (p.x >= 0 ? std::to_string(p.x) + "," + std::to_string(p.y) : std::string("-")) + ": " + p.text;
}

std::vector<LevelProblem> CheckLevel(const Level& level, const Event (*events)[kMapSize],
                                     const std::function<bool(int)>& levelExists) {
    Checker c{level, events, {}, {}};
    // The links are tested once and then handed out in three passes: those with neither cell nor
    // script first, those of a cell after that cell's own problems, and those of a script at the
    // very end.
    std::vector<LevelLink> missing;
    for (const LevelLink& link : LevelLinks(level, events))
        if (!levelExists(link.dest)) missing.push_back(link);
    for (const LevelLink& link : missing)
        if (link.x < 0 && link.script < 0) c.Add(-1, -1, c.Missing(link));
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            if (level.eventGrid[x][y] == 0) continue;
            c.CheckEvent(x, y, events[x][y]);
            for (const LevelLink& link : missing)
                if (link.x == x && link.y == y) c.Add(x, y, c.Missing(link));
        }
    c.Scripts();
    for (const LevelLink& link : missing) {
        if (link.script < 0) continue;
        const auto [x, y] = c.ScriptCell(link.script);
        c.Add(x, y, "script " + std::to_string(link.script) + " line " + std::to_string(link.line) + ": " + c.Missing(link));
    }
    return c.out;
}
