// Writes a small seed corpus for every fuzz target into the given folder.
#include <cstdio>
#include <string>

#include "fuzz_common.h"

static void Write(const std::string& path, const void* data, size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    std::string dir = argv[1];
    QuietDataLayer();

    NewLevel(3);
    std::string empty = LevelImage();
    Write(dir + "/level/empty", empty.data(), empty.size());
    FillDefaultMonsters();
    const int16_t types[] = {EventType::Npc, EventType::Push, EventType::Boat, EventType::SimpleDoor,
                             EventType::Chest, EventType::Portal};
    for (int i = 0; i < 6; ++i) {
        Event ev = NewEvent(types[i]);
        ev.npc.statusFlag = static_cast<int16_t>(i * 900);
        SetEventAt(i * 7, 49 - i * 5, ev);
    }
    gLevel.exitFlag[0] = 10;
    gLevel.exitOp[0] = FlagCmp::Equal;
    std::string some = LevelImage();
    Write(dir + "/level/events", some.data(), some.size());

    std::memset(&gGame, 0, sizeof gGame);
    for (auto& e : gGame.pc.backpack) e = {-1, -1, -1};
    std::memset(gGame.pc.backpackGrid, 0xFF, sizeof gGame.pc.backpackGrid);
    std::memset(gGame.savedOccupancy, 0xFF, sizeof gGame.savedOccupancy);
    gGame.pc.x = gGame.pc.y = 5;
    gGame.savedOccupancy[3][3] = {Occupant::Monster, 3, 3};
    Write(dir + "/save/fresh", &gGame, sizeof gGame);
    return 0;
}
