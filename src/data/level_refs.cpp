/*
 * Inspects a level without changing it: ScriptSlips finds script lines that jump to marks which do
 * not exist, and LevelLinks lists the levels that a level can lead to. The first gathers the marks
 * of every script, then checks one script's operands against them using the opcode table. The
 * second walks the edges, then the event cells row by row, then the scripts.
 */
#include "data/level_refs.h"

#include <set>

#include "data/file_io.h"
#include "data/world_fields.h"
#include "events/event.h"

// Empty lines and lines of spaces count as blank. The caller must keep t within 0..kTextCount - 1,
// as it is not checked.
bool TextBlank(const Level& level, int t) {
    for (int l = 0; l < kTextLines; ++l)
        if (FixedString(level.texts[t][l]).find_first_not_of(' ') != std::string::npos) return false;
    return true;
}

namespace {

constexpr int kMark = 25, kUse = 7, kCsc = 39, kTel = 4;

std::set<int> MarksOf(const Script& sc) {
    std::set<int> marks;
    for (int l = 0; l < kScriptLines; ++l)
        if (sc.opcode[l] == kMark) marks.insert(sc.operand[l][0]);
    return marks;
}

std::string At(int x, int y) { return " at (" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

}  // namespace

std::vector<ScriptSlip> ScriptSlips(const Level& level, int n) {
    std::vector<ScriptSlip> out;
    if (n < 0 || n >= kScriptCount) return out;
    const Script& sc = level.scripts[n];
    // Marks of all scripts are needed, since a CSC line can aim at a mark in another script.
    std::set<int> marks[kScriptCount];
    for (int s = 0; s < kScriptCount; ++s) marks[s] = MarksOf(level.scripts[s]);
    for (int l = 0; l < kScriptLines; ++l) {
        const int op = sc.opcode[l];
        // Keeps the table lookup in range and skips lines without a known opcode.
        if (op <= 0 || op >= kWorldOpcodeCount) continue;
        const WorldOpcode& info = WorldOpcodeInfo(op);
        int target = n;
        if (op == kCsc) {
            target = sc.operand[l][0];
            if (target < 0 || target >= kScriptCount) {
                out.push_back({n, l, "CSC names script " + std::to_string(target) + "; scripts are 0..6"});
                // Going on would index marks[] with the bad number.
                continue;
            }
        }
        bool any = false;
        for (int k = 0; k < kScriptOperands; ++k) {
            // Bit k of info.marks says operand k is a mark: a value of 6 would select operands 1
            // and 2.
            if (!(info.marks & (1 << k))) continue;
            const int m = sc.operand[l][k];
            if (op == kUse && m <= 0) continue;  // an unused choice
            // Set even when the mark turns out to be missing, so a USE line with a bad choice is
            // not also reported as offering none.
            any = true;
            if (!marks[target].count(m))
                out.push_back({n, l, std::string(info.mnemonic) + " goes to mark " + std::to_string(m) +
                                         ", which script " + std::to_string(target) + " does not have"});
        }
        if (op == kUse && !any) out.push_back({n, l, "USE offers no choice (no operand above 0)"});
    }
    return out;
}

std::vector<LevelLink> LevelLinks(const Level& level, const Event (*events)[kMapSize]) {
    std::vector<LevelLink> out;
    // Drops 0 and below, which name no level. Because `what` includes the cell, a random teleport
    // to 4, 4 and 7 gives two links, while another cell leading to 4 still gets its own.
    auto link = [&](int dest, const std::string& what, int x = -1, int y = -1) {
        if (dest <= 0) return;
        for (const LevelLink& l : out)
            if (l.dest == dest && l.what == what) return;  // one line for a place that names a level twice
        out.push_back({dest, what, x, y});
    };
    for (int e = 0; e < 4; ++e) {
        const std::string edge = WorldNameOf(kWorldEdgeNames, e);
        link(level.exitLevel[e], "the " + edge + " exit");
        // Listed whenever a flag is set, without testing it, so both possible destinations appear.
        if (level.exitFlag[e] > 0) link(level.altExitLevel[e], "the " + edge + " alternative exit");
    }
    for (int y = 0; y < kMapSize; ++y)
        for (int x = 0; x < kMapSize; ++x) {
            if (level.eventGrid[x][y] == 0) continue;
            const Event& ev = events[x][y];
            switch (ev.type) {
            case EventType::Portal:
                // Leaves the switch, so the alternative destination is skipped as well.
                if (ev.portal.relative && !ev.portal.blind) break;  // stays on its own level
                link(ev.portal.destMap, "the portal" + At(x, y), x, y);
                if (ev.portal.altFlag > 0) link(ev.portal.altMap, "the portal" + At(x, y), x, y);
                break;
            case EventType::Climb: link(ev.climb.destMap, "the climb" + At(x, y), x, y); break;
            case EventType::Hide: link(ev.hide.destMap, "the hiding place" + At(x, y), x, y); break;
            case EventType::IfSleepHere: link(ev.ifSleepHere.destMap, "the sleeping place" + At(x, y), x, y); break;
            case EventType::Dig: link(ev.dig.destMap, "the hole" + At(x, y), x, y); break;
            case EventType::RandomTeleport:
                for (const Destination& d : ev.randomTeleport.dest) link(d.map, "the random teleport" + At(x, y), x, y);
                break;
            default: break;
            }
        }
    for (int s = 0; s < kScriptCount; ++s)
        for (int l = 0; l < kScriptLines; ++l)
            if (level.scripts[s].opcode[l] == kTel && level.scripts[s].operand[l][0] > 0) {
                // Bypasses `link` so that each TEL line keeps its own entry with script and line,
                // even when several name the same level.
                out.push_back({level.scripts[s].operand[l][0], "TEL in script " + std::to_string(s), -1, -1, s, l});
            }
    return out;
}
