// The starter world shows every event type and every script opcode at work
// somewhere, so module authors find an example of each in its sources.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "data/database.h"
#include "data/file_io.h"
#include "data/level.h"
#include "data/world_fields.h"
#include "data/world_text.h"
#include "events/event.h"
#include "rules/level_check.h"

namespace fs = std::filesystem;

namespace {

// The data root, the level, its events and the databases are process-wide, so TearDown puts the
// root back and empties the rest; otherwise a later test in the same process would see this world.
class WorldCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        savedRoot = DataRoot();
        fs::path base = fs::temp_directory_path() / "world_coverage_XXXXXX";
        std::string buf = base.string();
        // mkdtemp writes the final name over the X's in place, so it needs a writable buffer, and
        // buf holds the real path only afterwards.
        ASSERT_NE(mkdtemp(buf.data()), nullptr);
        tmp = buf;
    }
    void TearDown() override {
        SetDataRoot(savedRoot);
        ClearEvents();
        ResetLevel();
        ResetDatabases();
        fs::remove_all(tmp);
    }
    std::string savedRoot;
    fs::path tmp;
};

// Where each event type and opcode is used: "level 3 (12, 24)" or
// "level 1 script 2".
struct Uses {
    // Filled with emplace, which keeps the first entry for a key, so each holds the first place
    // found and not a list of all.
    std::map<int, std::string> types, opcodes;
};

Uses CollectUses(const fs::path& world) {
    Uses u;
    // Sorted, so "first place" means the lowest level whatever order the directory gives.
    // Level12.dat loses its first five characters and stoi stops at the dot, giving 12.
    std::set<int> levels;
    for (const auto& e : fs::directory_iterator(world / "LevelData"))
        levels.insert(std::stoi(e.path().filename().string().substr(5)));
    for (int n : levels) {
        if (!LoadLevel(n, true)) {
            // Not an ASSERT, since those can't be used in a function that returns a value; the
            // other levels are still searched.
            ADD_FAILURE() << "level " << n << " does not load";
            continue;
        }
        for (int x = 0; x < kMapSize; ++x)
            for (int y = 0; y < kMapSize; ++y)
                if (const Event* ev = EventAt(x, y))
                    u.types.emplace(ev->type, "level " + std::to_string(n) + " (" + std::to_string(x) + ", " +
                                                  std::to_string(y) + ")");
        // Blank lines put opcode 0 in the map as well; the test starts at 1 and passes over it.
        for (int s = 0; s < kScriptCount; ++s)
            for (int l = 0; l < kScriptLines; ++l)
                u.opcodes.emplace(gLevel.scripts[s].opcode[l],
                                  "level " + std::to_string(n) + " script " + std::to_string(s));
    }
    return u;
}

TEST_F(WorldCoverage, EveryEventTypeAndOpcodeIsUsed) {
    WorldLog log;
    ASSERT_TRUE(CompileWorld(std::string(MORVAINE_SOURCE_DIR) + "/world", tmp.string(), log)) << WorldLogText(log);
    // Must come before CollectUses, whose LoadLevel calls read from the data root.
    SetDataRoot(tmp.string());
    const Uses u = CollectUses(tmp);

    std::ostringstream used, missing;
    for (const WorldEventType& t : WorldEventTypes()) {
        auto it = u.types.find(t.code);
        if (it == u.types.end())
            missing << " " << t.name;
        else
            used << t.name << ": " << it->second << "\n";
    }
    for (int op = 1; op < kWorldOpcodeCount; ++op) {
        auto it = u.opcodes.find(op);
        if (it == u.opcodes.end())
            missing << " " << WorldOpcodeInfo(op).mnemonic;
        else
            used << WorldOpcodeInfo(op).mnemonic << ": " << it->second << "\n";
    }
    // The loop above sees only types that are in the table. This catches a type added to the enum
    // but not to the table.
    EXPECT_EQ(WorldEventTypes().size(), static_cast<size_t>(EventType::Count));
    EXPECT_EQ(missing.str(), "") << "not used anywhere in the starter world:" << missing.str()
                                 << "\nused (first place):\n" << used.str();
}

// The editor's level check finds nothing to mend on any starter level.
TEST_F(WorldCoverage, EveryLevelPassesTheLevelCheck) {
    WorldLog log;
    ASSERT_TRUE(CompileWorld(std::string(MORVAINE_SOURCE_DIR) + "/world", tmp.string(), log)) << WorldLogText(log);
    SetDataRoot(tmp.string());
    LoadDatabases();
    ASSERT_NE(FindMonster(1), nullptr);
    auto level = std::make_unique<LevelRecord>();
    std::ostringstream problems;
    int checked = 0;
    for (int n = 1; n <= 64; ++n) {
        // Numbers without a readable level are skipped, which is why the count is checked at the
        // end: with no level read, the problem list would be empty too.
        if (!ReadLevelRecord(n, *level)) continue;
        ++checked;
        for (const LevelProblem& p : CheckLevel(level->block, level->events, LevelExists)) {
            problems << "level " << n << " " << ProblemLine(p) << "\n";
        }
    }
    EXPECT_GE(checked, 7);
    EXPECT_EQ(problems.str(), "");
}

}  // namespace
