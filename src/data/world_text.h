// The world as text: levels and databases written as reviewable text files,
// compiled to the binary data files the game reads and decompiled back.
// docs/world-format.md describes the format.
//
// Compiling and decompiling work through the program-wide records: a level
// is built in gLevel / gLevelEvents and the databases in their resident
// tables, so callers in the game must reload what they had afterwards.
#pragma once

#include <string>
#include <vector>

struct WorldProblem {
    std::string file;
    int line = 0;  // 0 = the file as a whole
    std::string text;
    bool warning = false;
};

// Problems found while reading or writing a world, in the order found.
struct WorldLog {
    std::vector<WorldProblem> problems;
    int errors = 0;
    int warnings = 0;
};
void WorldError(WorldLog& log, const std::string& file, int line, const std::string& text);
void WorldWarning(WorldLog& log, const std::string& file, int line, const std::string& text);
// "file:line: error: text" lines, one per problem.
std::string WorldLogText(const WorldLog& log);

enum class WorldFile { Level, Items, Monsters, Modules, Quests, Intro };

// Source name inside a world folder: "items.txt", "levels/level3.txt", ...
std::string WorldSourceName(WorldFile kind, int level = 0);
// Data file name inside a data folder: "GameData/Item.dat", "LevelData/Level3.dat", ...
std::string WorldDataName(WorldFile kind, int level = 0);
// Kind of a source file by its name relative to the world folder.
bool WorldSourceKind(const std::string& relative, WorldFile& kind, int& level);

// One file. `name` names it in messages. On success `image` holds the bytes
// of the data file; on failure the log says why (file, line, problem).
bool CompileWorldText(WorldFile kind, const std::string& name, const std::string& text,
                      std::string& image, WorldLog& log);
// Data file bytes back to text. Records are shown as the game reads them
// (bytes after a string's terminator are not kept).
bool DecompileWorldImage(WorldFile kind, const std::string& name, const std::string& image,
                         std::string& text, WorldLog& log);

// Whole folders. CompileWorld reads srcDir (items.txt, monsters.txt,
// modules.txt, quests.txt, intro.txt, levels/level<n>.txt) and writes
// outDir/GameData and outDir/LevelData; with any error it writes nothing.
// DecompileWorld does the reverse from a data folder into a world folder.
bool CompileWorld(const std::string& srcDir, const std::string& outDir, WorldLog& log);
bool DecompileWorld(const std::string& dataDir, const std::string& outDir, WorldLog& log);
