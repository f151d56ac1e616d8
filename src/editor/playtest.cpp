#include "editor/playtest.h"

#include <cstring>
#include <memory>

#include "data/game_state.h"
#include "data/level.h"
#include "data/occupancy.h"
#include "data/report.h"
#include "editor/editor_view.h"
#include "game/game_loop.h"
#include "game/quick_start.h"
#include "platform/audio.h"
#include "rules/combat.h"

namespace {

// What play may change and the editor must get back as it was; put back
// however play ends (a quit of the program too, so nothing stays half set).
struct Kept {
    Level level;
    Event events[kMapSize][kMapSize];
    GameState game;
    OccupancyCell occupancy[kOccupancySize][kOccupancySize];
    DataHooks hooks;
    LevelTuneSource tune;
};

class PlaytestScope {
public:
    explicit PlaytestScope(int number) : kept_(std::make_unique<Kept>()) {
        std::memcpy(&kept_->level, &gLevel, sizeof gLevel);
        std::memcpy(kept_->events, gLevelEvents, sizeof kept_->events);
        std::memcpy(&kept_->game, &gGame, sizeof gGame);
        std::memcpy(kept_->occupancy, gOccupancy, sizeof kept_->occupancy);
        kept_->hooks = gDataHooks;
        kept_->tune = levelTuneSource;
        // Every way back onto this level number (an exit, a portal, a
        // script) finds the level as edited, not its file.
        SetLevelStandIn(number, LevelImage());
        SetSavingOff(true);
    }
    ~PlaytestScope() {
        SetSavingOff(false);
        ClearLevelStandIn();
        std::memcpy(&gLevel, &kept_->level, sizeof gLevel);
        std::memcpy(gLevelEvents, kept_->events, sizeof kept_->events);
        std::memcpy(&gGame, &kept_->game, sizeof gGame);
        std::memcpy(gOccupancy, kept_->occupancy, sizeof kept_->occupancy);
        gDataHooks = kept_->hooks;
        levelTuneSource = kept_->tune;
        ResetDeathCause();
    }
    PlaytestScope(const PlaytestScope&) = delete;
    PlaytestScope& operator=(const PlaytestScope&) = delete;

private:
    std::unique_ptr<Kept> kept_;
};

}  // namespace

bool Playtest(int x, int y) {
    if (!InMap(x, y)) return false;
    PlaytestScope scope(gEditor.levelNumber);
    InstallPlayHooks();
    if (!StartFreshGame(gEditor.levelNumber, x, y)) return false;
    GameLoop(PlayMode::Playtest);
    return true;
}
