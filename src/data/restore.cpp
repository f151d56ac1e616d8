#include "data/restore.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

#include "data/file_io.h"
#include "data/game_state.h"
#include "data/level.h"
#include "data/report.h"
#include "events/event.h"

void OpenOccupiedDoors()
{
    for (int x = 0; x < kMapSize; ++x)
        for (int y = 0; y < kMapSize; ++y) {
            Event* ev = EventAt(x, y);
            if (ev && ev->type == EventType::SimpleDoor && gOccupancy[x][y].kind == Occupant::Monster)
                ev->simpleDoor.open = 1;
        }
    Event* own = EventAt(gGame.pc.x, gGame.pc.y);
    if (own && own->type == EventType::SimpleDoor) own->simpleDoor.open = 1;
}

bool LoadGame(int slot)
{
    if (slot < 0 || slot >= kSaveSlots) return false;
    std::string rel = SavePath(slot);
    std::string image;
    switch (ReadWholeFile(rel, image, kGameStateSize)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing:
        ReportProblem("The save file " + rel + " is missing; nothing was restored.");
        return false;
    case ReadStatus::TooLarge:
        ReportProblem("The save file " + rel + " is damaged (too large); nothing was restored.");
        return false;
    case ReadStatus::Error:
        ReportProblem("The save file " + rel + " could not be read (" + std::strerror(errno) +
                      "); nothing was restored.");
        return false;
    }
    auto incoming = std::make_unique<GameState>();
    if (!ReadGameState(image.data(), image.size(), rel, *incoming)) return false;
    // The level must load before the game is replaced, so a missing level
    // leaves the game in memory as it was.
    if (!LoadLevel(incoming->pc.level, true)) {
        ReportProblem("The save file " + rel + " stands on level " + std::to_string(incoming->pc.level) +
                      ", which could not be loaded. Nothing was restored; the save is kept.");
        return false;
    }
    gGame = *incoming;
    gGame.saveSlot = static_cast<int16_t>(slot);
    std::memcpy(gOccupancy, gGame.savedOccupancy, sizeof gOccupancy);
    OpenOccupiedDoors();
    return true;
}
