// The route recorder. A route file is a replay with a few orders more:
//
//   go X Y        walk to the cell (X, Y) of this level, fighting whatever
//                 stands in the way or next to the path, Enter on any box;
//                 done there, or when an exit or a portal leads elsewhere
//   go X Y calm   the same without fighting what only stands beside the path
//   go X Y fight  the same, and there fight on while a creature stands beside
//                 (at half its life or less the character drinks a
//                 healing draught first, while it has one)
//   zap X Y       use the worn wand on the first target while the creature
//                 of the event at (X, Y) lives and the wand has charges
//   report NAME   print a line of the balance table (level, gold, life, gear)
//   at X Y        stop with an error unless the character stands there
//
// The orders are worked out while the game runs, from what is on the map at
// that moment, and written out as the keys they pressed: the replay made
// plays the same game again, key for key.
//
//   route [--seed N] [--shots DIR] [--trace FILE] WORLD OUT.replay ROUTE...
//   route --map N OUT.png [--map ...] WORLD    whole levels, for looking over
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/database.h"
#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/map_tiles.h"
#include "data/occupancy.h"
#include "events/event.h"
#include "frontend/main_menu.h"
#include "game/event_pictures.h"
#include "main_reset.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/replay_host.h"
#include "platform/sprites.h"
#include "rules/items.h"
#include "rules/occupancy.h"

namespace {

namespace fs = std::filesystem;

struct Order {
    std::string text;  // the line as written
    int line = 0;
    std::string file;
};

[[noreturn]] void Die(const std::string& msg) {
    std::fprintf(stderr, "route: %s\n", msg.c_str());
    std::fflush(nullptr);  // the trace too, to show what went before
    std::_Exit(1);
}

std::string ItemName(int item) {
    if (item < 0 || item >= kItemCount) return "";
    return FixedString(gItems[item].name);
}

std::string Gear() {
    std::string out;
    for (int slot : {EquipSlot::Weapon, EquipSlot::Armour, EquipSlot::Shield, EquipSlot::Helm, EquipSlot::Gloves,
                     EquipSlot::Boots, EquipSlot::Ring1, EquipSlot::Ring2, EquipSlot::Amulet}) {
        const ItemInstance* it = EntryAt(SlotEntry(slot));
        if (!it || it->item < 0) continue;
        if (!out.empty()) out += ", ";
        out += ItemName(it->item);
    }
    return out.empty() ? "-" : out;
}

bool MonsterAt(int x, int y) {
    const OccupancyCell* c = OccupancyAt(x, y);
    if (!c || (c->kind != Occupant::Monster && c->kind != Occupant::Extension)) return false;
    const Event* ev = EventAt(c->eventX, c->eventY);
    return ev && ev->type == EventType::Npc && EventActive(*ev) && GetFlag(ev->npc.statusFlag) != -1;
}

constexpr int kDx[4] = {0, 0, -1, 1}, kDy[4] = {-1, 1, 0, 0};
const char* const kKey[4] = {"Up", "Down", "Left", "Right"};

class RouteHost : public ReplayHost {
  public:
    std::deque<Order> orders;
    std::vector<std::string> written;  // the replay made
    int steps = 0, lastX = -1, lastY = -1, lastLevel = -1;

  protected:
    void OutOfCommands() override {
        Count();
        while (!orders.empty()) {
            const int r = Work(orders.front());
            if (r != kBusy) {
                orders.pop_front();
                goStarted = false;
            }
            if (r != kDone) return;
        }
    }

  private:
    bool goStarted = false;
    int goPresses = 0, stuck = 0, enters = 0;
    size_t traceSeen = 0;
    std::array<std::array<bool, 50>, 50> avoid{};

    void Count() {
        const Character& pc = gGame.pc;
        if (pc.level == lastLevel && (pc.x != lastX || pc.y != lastY)) ++steps;
        lastX = pc.x, lastY = pc.y, lastLevel = pc.level;
    }

    void Emit(const std::string& line) {
        std::vector<ReplayCommand> cmds;
        std::string error;
        if (!ParseReplay(line, cmds, error)) Die(error);
        AppendCommands(cmds);
        written.push_back(line);
    }

    bool FoughtSince() {
        bool fought = false;
        const auto& t = TraceLines();
        for (; traceSeen < t.size(); ++traceSeen)
            if (t[traceSeen].find("You hit the") != std::string::npos ||
                t[traceSeen].find("You missed") != std::string::npos)
                fought = true;
        return fought;
    }

    std::string Where(const Order& o) const { return o.file + ":" + std::to_string(o.line); }

    // What an order did at a poll: finished without a key, still at work
    // (it pressed one), or pressed its last.
    enum { kDone, kBusy, kLast };
    int Work(const Order& o) {
        std::stringstream in(o.text);
        std::string cmd;
        in >> cmd;
        const Character& pc = gGame.pc;
        if (cmd == "report") {
            std::string name;
            std::getline(in, name);
            std::printf("| %s | %d | %d | %d | %d | %d/%d | %s | %d |\n", name.c_str() + (name.empty() ? 0 : 1),
                        pc.level, pc.charLevel, pc.experience, pc.gold, pc.hp, pc.maxHp, Gear().c_str(), steps);
            std::string pack;
            for (const ItemInstance& it : pc.backpack)
                if (it.item > 0) pack += " " + std::to_string(it.item);
            std::printf("    debt %d, combat %d, position %d %d, food %d, armour %d, heat %d, pack%s\n", gGame.debt, pc.stats[0],
                        pc.x, pc.y, pc.food, pc.armour, pc.heatProtection, pack.c_str());
            return kDone;
        }
        if (cmd == "at") {
            int x, y;
            in >> x >> y;
            if (pc.x != x || pc.y != y)
                Die(Where(o) + ": at " + std::to_string(pc.x) + " " + std::to_string(pc.y) + " on level " +
                    std::to_string(pc.level) + ", not " + std::to_string(x) + " " + std::to_string(y));
            return kDone;
        }
        if (cmd == "go") return Go(o, in) ? kBusy : kDone;
        if (cmd == "zap") {
            int x = -1, y = -1;
            in >> x >> y;
            const Event* ev = EventAt(x, y);
            if (!ev || ev->type != EventType::Npc) Die(Where(o) + ": no creature's event there");
            const int wand = pc.equipment[EquipSlot::Wand];
            const bool charged = wand >= 0 && pc.backpack[wand].charges > 0;
            if (!goStarted) goStarted = true, goPresses = 0;
            if (GetFlag(ev->npc.statusFlag) == -1 || !charged || ++goPresses > 12) return kDone;
            Emit("press W\npress A\nwait 3000");
            return kBusy;
        }
        if (cmd == "wear" || cmd == "drink") {
            int item = -1;
            in >> item;
            return Handle(o, cmd == "wear", item) ? kLast : kDone;
        }
        Emit(o.text);
        return kLast;
    }

    // The inventory: lift the item from the backpack and put it on its slot,
    // or use it.
    bool Handle(const Order& o, bool wear, int item) {
        const Character& pc = gGame.pc;
        int entry = -1;
        for (int e = 0; e < kBackpackEntries; ++e)
            if (pc.backpack[e].item == item) {
                bool worn = false;
                for (int s = 0; s < kEquipSlots; ++s) worn |= pc.equipment[s] == e;
                if (!worn) {
                    entry = e;
                    break;
                }
            }
        if (entry < 0) {
            std::printf("%s: no %s in the backpack to %s\n", Where(o).c_str(), ItemName(item).c_str(),
                        wear ? "wear" : "use");
            return false;
        }
        int col = 0, row = 0;
        if (!EntryOrigin(pc.backpackGrid, entry, col, row)) Die(Where(o) + ": item not in the grid");
        std::string keys = "press I\nclick " + std::to_string(345 + 31 * col) + " " + std::to_string(113 + 31 * row) + "\n";
        if (wear) {
            int slot = -1;
            switch (gItems[item].type) {
                case ItemType::Armour: slot = EquipSlot::Armour; break;
                case ItemType::Helm: slot = EquipSlot::Helm; break;
                case ItemType::Gloves: slot = EquipSlot::Gloves; break;
                case ItemType::Boots: slot = EquipSlot::Boots; break;
                case ItemType::Amulet: slot = EquipSlot::Amulet; break;
                case ItemType::Ring: slot = pc.equipment[EquipSlot::Ring1] < 0 ? EquipSlot::Ring1 : EquipSlot::Ring2; break;
                case ItemType::Weapon1H: case ItemType::Weapon2H: slot = EquipSlot::Weapon; break;
                case ItemType::Shield: slot = EquipSlot::Shield; break;
                case ItemType::Wand: slot = EquipSlot::Wand; break;
                default: Die(Where(o) + ": " + ItemName(item) + " is not worn");
            }
            keys += "click " + std::to_string(kSlots[slot].x + 10) + " " + std::to_string(kSlots[slot].y + 10) + "\n";
            // What was worn there is now held: back into the backpack with it,
            // where the lifted item left room or elsewhere.
            if (const int old = pc.equipment[slot]; old >= 0) {
                int w = 1, h = 1;
                ItemSize(pc.backpack[old].item, w, h);
                int fc = -1, fr = -1;
                for (int r = 0; r + h <= kBackpackRows && fc < 0; ++r)
                    for (int c = 0; c + w <= kBackpackCols && fc < 0; ++c) {
                        bool free = true;
                        for (int i = 0; i < w; ++i)
                            for (int j = 0; j < h; ++j) {
                                const int16_t e = pc.backpackGrid[c + i][r + j];
                                free &= e < 0 || e == entry;
                            }
                        if (free) fc = c, fr = r;
                    }
                if (fc < 0) Die(Where(o) + ": no room in the backpack for what was worn");
                keys += "click " + std::to_string(345 + 31 * fc) + " " + std::to_string(113 + 31 * fr) + "\n";
            }
        } else {
            keys += "press D\n";
        }
        keys += "press Escape\n";
        Emit(keys);
        return true;
    }

    bool Go(const Order& o, std::stringstream& in) {
        int tx = -1, ty = -1;
        std::string mode;
        in >> tx >> ty >> mode;
        const bool calm = mode == "calm";
        const Character& pc = gGame.pc;
        const bool fought = FoughtSince();
        if (!goStarted) {
            goStarted = true;
            goPresses = stuck = enters = 0;
            avoid = {};
            lastGoX = pc.x, lastGoY = pc.y;
            goLevel = pc.level;
        }
        if (pc.level != goLevel) return false;  // an exit or a portal took us on
        if (pc.hp < 1) Die(Where(o) + ": dead on level " + std::to_string(pc.level) + " at " + std::to_string(pc.x) + " " + std::to_string(pc.y));
        const bool stay = mode == "fight";
        bool beside = false;
        for (int d = 0; d < 4; ++d) beside |= MonsterAt(pc.x + kDx[d], pc.y + kDy[d]);
        if (pc.x == tx && pc.y == ty && !(stay && beside)) return false;
        if (++goPresses > 600) Die(Where(o) + ": cannot reach " + std::to_string(tx) + " " + std::to_string(ty));
        if (pc.x == lastGoX && pc.y == lastGoY && !fought && goPresses > 1) {
            ++stuck;
            if (stuck % 3 == 1 && enters < 20) {
                ++enters;
                Emit("press Enter");
                return true;
            }
            if (stuck >= 6 && lastDir >= 0) {
                const int bx = pc.x + kDx[lastDir], by = pc.y + kDy[lastDir];
                if (bx >= 0 && by >= 0 && bx < 50 && by < 50) avoid[bx][by] = true;
                stuck = 0;
            }
        } else {
            stuck = 0;
        }
        lastGoX = pc.x, lastGoY = pc.y;
        // A careful player drinks before the next blow can kill.
        if (pc.hp * 2 <= pc.maxHp)
            for (int potion : {17, 18, 16})
                if (IsCarrying(potion)) {
                    Handle(o, false, potion);
                    return true;
                }
        // A creature beside us is fought first.
        if (!calm)
            for (int d = 0; d < 4; ++d)
                if (MonsterAt(pc.x + kDx[d], pc.y + kDy[d])) {
                    lastDir = d;
                    Emit(std::string("press ") + kKey[d]);
                    return true;
                }
        const int d = FirstStep(pc.x, pc.y, tx, ty);
        if (d < 0) Die(Where(o) + ": no way from " + std::to_string(pc.x) + " " + std::to_string(pc.y) + " to " +
                       std::to_string(tx) + " " + std::to_string(ty) + " on level " + std::to_string(pc.level));
        lastDir = d;
        Emit(std::string("press ") + kKey[d]);
        return true;
    }
    int lastGoX = -1, lastGoY = -1, lastDir = -1, goLevel = -1;

    // The first step of the cheapest way; events cost more than bare ground
    // so that the way goes round them unless they are the goal.
    int FirstStep(int sx, int sy, int tx, int ty) {
        const bool boat = OccupancyAt(sx, sy) && OccupancyAt(sx, sy)->kind == Occupant::Boat;
        std::array<std::array<int, 50>, 50> cost;
        for (auto& col : cost) col.fill(1 << 30);
        std::array<std::array<int, 50>, 50> first;
        using Node = std::pair<int, int>;
        std::vector<std::vector<Node>> buckets(1);
        cost[tx][ty] = 0;
        // Search from the goal back, so the first step is read off directly.
        std::deque<Node> work;
        buckets[0].push_back({tx, ty});
        for (size_t c = 0; c < buckets.size(); ++c) {
            for (size_t k = 0; k < buckets[c].size(); ++k) {
                auto [x, y] = buckets[c][k];
                if (cost[x][y] != static_cast<int>(c)) continue;
                for (int d = 0; d < 4; ++d) {
                    const int nx = x - kDx[d], ny = y - kDy[d];  // a cell from which d leads to (x, y)
                    if (nx < 0 || ny < 0 || nx >= 50 || ny >= 50) continue;
                    if (nx == sx && ny == sy) {
                        if (static_cast<int>(c) + 1 < cost[nx][ny]) {
                            cost[nx][ny] = static_cast<int>(c) + 1;
                            first[nx][ny] = d;
                        }
                        continue;
                    }
                    const int step = StepCost(nx, ny, boat);
                    if (step < 0 || avoid[nx][ny]) continue;
                    const int nc = static_cast<int>(c) + step;
                    if (nc < cost[nx][ny]) {
                        cost[nx][ny] = nc;
                        first[nx][ny] = d;
                        if (buckets.size() <= static_cast<size_t>(nc)) buckets.resize(nc + 1);
                        buckets[nc].push_back({nx, ny});
                    }
                }
            }
        }
        return cost[sx][sy] < (1 << 30) ? first[sx][sy] : -1;
    }

    static int StepCost(int x, int y, bool boat) {
        const int16_t a = gLevel.accessLayer[x][y];
        if (a == Access::Water) {
            if (!boat) return -1;
        } else if (a >= Access::Blocked) {
            return -1;
        }
        int c = 1;
        if (EventAt(x, y) && EventActive(x, y)) c += 12;
        if (MonsterAt(x, y)) c += 4;
        return c;
    }
};

// The whole of a level as the view would draw it in full light, at half
// size: ground, top layer, what the events show and the creatures.
void WriteLevelPicture(int n, const std::string& path) {
    if (!LoadLevel(n, true)) Die("no level " + std::to_string(n));
    BuildOccupancy();
    constexpr int kCell = 32;
    Surface full;
    CreateSurface(full, 50 * kCell, 50 * kCell);
    auto figure = [&](int pic, int px, int py) {
        if (const Surface* f = sprites.monsterPics.Get(pic)) CopyPic(full, px, py, *f, kMixed, f->w, f->h, true);
    };
    auto picture = [&](const CellPicture& c, int px, int py) {
        if (c.kind == CellPicture::kTile) DrawMapTile(full, px, py, c.pic, true);
        if (c.kind == CellPicture::kFigure) figure(c.pic, px, py);
    };
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const int px = x * kCell, py = y * kCell;
            DrawMapTile(full, px, py, gLevel.bottomLayer[x][y], false);
            // In full light every house is seen, so its roof gives way as in the view.
            const int16_t top = gLevel.topLayer[x][y];
            if (top > 0 && !MapTile::IsRoof(top)) DrawMapTile(full, px, py, top, true);
            picture(EventPictureFirstPic(x, y), px, py);
            picture(EventPictureSecondPic(x, y, px, py), px, py);
        }
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) {
            const OccupancyCell* c = OccupancyAt(x, y);
            if (!c || c->kind != Occupant::Monster) continue;
            const Event* ev = EventAt(c->eventX, c->eventY);
            const MonsterDef* m = ev && ev->type == EventType::Npc ? FindMonster(ev->npc.monsterNumber) : nullptr;
            if (m) figure(m->pic, x * kCell, y * kCell);
        }
    Surface half;
    CreateSurface(half, 25 * kCell, 25 * kCell);
    for (int y = 0; y < half.h; ++y)
        for (int x = 0; x < half.w; ++x) half.pixels[y * half.w + x] = full.pixels[(2 * y) * full.w + 2 * x];
    if (!WriteSurfacePng(half, path)) Die("cannot write " + path);
}

std::vector<Order> ReadRoute(const std::string& path) {
    std::ifstream in(path);
    if (!in) Die("cannot read " + path);
    std::vector<Order> out;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        ++n;
        std::string s = line;
        if (s.rfind("type ", s.find_first_not_of(" \t") == std::string::npos ? 0 : s.find_first_not_of(" \t")) !=
            s.find_first_not_of(" \t")) {
            if (size_t h = s.find('#'); h != std::string::npos) s.erase(h);
        }
        const size_t a = s.find_first_not_of(" \t\r");
        if (a == std::string::npos) continue;
        s = s.substr(a, s.find_last_not_of(" \t\r") - a + 1);
        out.push_back({s, n, path});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    unsigned seed = 12345;
    std::string shots, trace;
    std::vector<std::pair<int, std::string>> maps;
    while (!args.empty() && args[0].rfind("--", 0) == 0) {
        if (args[0] == "--seed" && args.size() > 1) {
            seed = static_cast<unsigned>(std::stoul(args[1]));
            args.erase(args.begin(), args.begin() + 2);
        } else if (args[0] == "--map" && args.size() > 2) {
            maps.push_back({std::stoi(args[1]), fs::absolute(args[2]).string()});
            args.erase(args.begin(), args.begin() + 3);
        } else if (args[0] == "--trace" && args.size() > 1) {
            trace = fs::absolute(args[1]).string();
            args.erase(args.begin(), args.begin() + 2);
        } else if (args[0] == "--shots" && args.size() > 1) {
            shots = fs::absolute(args[1]).string();
            args.erase(args.begin(), args.begin() + 2);
        } else {
            Die("unknown option " + args[0]);
        }
    }
    if (!maps.empty() && args.size() == 1) {
        // Pictures of whole levels, for looking them over.
        const fs::path dir = args[0];
        ResetProgramState();
        if (chdir(dir.c_str()) != 0) Die("cannot enter " + dir.string());
        SetUpDisplay();
        std::string error;
        if (!CutSheets("art", error)) Die(error);
        LoadDatabases();
        for (const auto& [n, path] : maps) WriteLevelPicture(n, path);
        return 0;
    }
    if (args.size() < 3) Die("usage: route [--seed N] [--shots DIR] [--trace FILE] WORLD OUT.replay ROUTE...\n"
                             "       route --map N OUT.png [--map ...] WORLD");
    const std::string out = fs::absolute(args[1]).string();

    RouteHost host;
    for (size_t i = 2; i < args.size(); ++i)
        for (Order& o : ReadRoute(args[i])) host.orders.push_back(o);

    // A copy of the world, so saves and settings start fresh every time.
    char tmpl[] = "/tmp/route_XXXXXX";
    if (!mkdtemp(tmpl)) Die("no temporary folder");
    const fs::path dir = fs::path(tmpl) / "world";
    fs::copy(args[0], dir, fs::copy_options::recursive);

    ResetProgramState();
    host.SetSeed(seed);
    host.KeepTrace(true);
    if (!trace.empty() && !host.OpenTrace(trace)) Die("cannot write " + trace);
    if (!shots.empty()) {
        fs::create_directories(shots);
        host.SetShotsDir(shots);
    } else {
        host.SetShotsDir(tmpl);
    }
    SetHost(&host);
    if (chdir(dir.c_str()) != 0) Die("cannot enter the world copy");
    SetUserDataRoot("");
    SetUpDisplay();
    ResetAudio();
    std::string error;
    if (!CutSheets("art", error)) Die(error);
    try {
        MainMenu();
    } catch (const HostQuit&) {
    }
    SetHost(nullptr);

    std::ofstream o(out);
    for (const std::string& l : host.written) o << l << "\n";
    std::printf("steps %d, replay lines %zu\n", host.steps, host.written.size());
    fs::remove_all(tmpl);
    return 0;
}
