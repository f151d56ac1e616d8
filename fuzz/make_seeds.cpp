// Writes a small seed corpus for every fuzz target into the given folder.
#include <cstdio>
#include <string>

#include "events/script.h"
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

    // One event of every type, so every touch and step handler is reached
    // from the start.
    NewLevel(3);
    for (int16_t t = EventType::First; t <= EventType::Last; ++t) {
        const int i = t - EventType::First;
        SetEventAt(2 + (i % 12) * 4, 2 + (i / 12) * 6, NewEvent(t));
    }
    std::string every = LevelImage();
    Write(dir + "/level/every-type", every.data(), every.size());

    // Scripts: a conversation with a choice, a typed answer and the state
    // opcodes, and a loop that never waits.
    NewLevel(3);
    {
        Script& s = gLevel.scripts[0];
        const int16_t ops[] = {Op::Txt, Op::Use, Op::Mrk, Op::Gan, Op::Gan, Op::Git, Op::Seq,
                               Op::Rde, Op::Csc, Op::Mrk, Op::Pen, Op::Mrk, Op::Got};
        const int16_t first[] = {0, 1, 1, 2, 2, 20, 3, 500, 1, 2, 0, 3, 3};
        for (int i = 0; i < 13; ++i) {
            s.opcode[i] = ops[i];
            s.operand[i][0] = first[i];
            s.operand[i][1] = static_cast<int16_t>(i == 1 ? 3 : 1);
        }
        std::strcpy(s.text[0], "Hello, %.");
        std::strcpy(s.text[3], "door");
    }
    Write(dir + "/script/sample", gLevel.scripts, sizeof gLevel.scripts);

    std::memset(&gGame, 0, sizeof gGame);
    for (auto& e : gGame.pc.backpack) e = {-1, -1, -1};
    std::memset(gGame.pc.backpackGrid, 0xFF, sizeof gGame.pc.backpackGrid);
    std::memset(gGame.savedOccupancy, 0xFF, sizeof gGame.savedOccupancy);
    // A living character on level 1, so play from the save goes past the
    // death check to the step and the turn.
    Character& pc = gGame.pc;
    std::strcpy(pc.name, "Fuzzwick");
    pc.level = 1;
    pc.x = pc.y = 5;
    pc.hp = pc.maxHp = 20;
    pc.charLevel = 1;
    pc.food = 3;
    std::memset(pc.equipment, 0xFF, sizeof pc.equipment);
    std::memset(pc.keys, 0xFF, sizeof pc.keys);
    for (auto& p : pc.pendingItems) p = {-1, -1, -1, -1, -1, -1};
    gGame.savedOccupancy[3][3] = {Occupant::Monster, 3, 3};
    Write(dir + "/save/fresh", &gGame, sizeof gGame);
    // The same with its door block: one door of the fuzz levels open, one shut.
    std::string withDoors(reinterpret_cast<const char*>(&gGame), sizeof gGame);
    std::string doors(kSavedDoorsSize, '\0');
    doors.replace(0, 4, "DOOR");
    doors[4 + 1 * kMapSize + 1] = 2;
    doors[4 + 2 * kMapSize + 2] = 1;
    withDoors += doors;
    Write(dir + "/save/fresh_doors", withDoors.data(), withDoors.size());
    return 0;
}
