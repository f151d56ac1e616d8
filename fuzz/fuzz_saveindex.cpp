// The save index and the game-speed file as they come off the disk: the
// index checked against the save files present, and the speed read back.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "data/settings.h"
#include "fuzz_common.h"

namespace {

// A folder of our own with two whole saves, made once.
const std::string& FuzzFolder()
{
    static std::string dir;  // static: the exit handler below removes it
    if (!dir.empty()) return dir;
    char tmpl[] = "/tmp/morvaine-fuzz-XXXXXX";
    if (!::mkdtemp(tmpl)) std::abort();
    dir = tmpl;
    std::atexit([] { std::filesystem::remove_all(dir); });
    for (const char* sub : {"/SaveGames", "/GameData"}) ::mkdir((dir + sub).c_str(), 0755);
    for (int slot : {1, 4}) {
        std::ofstream out(dir + "/" + SaveFileName(slot), std::ios::binary);
        out << std::string(kGameStateSize, '\0');
    }
    return dir;
}

void Put(const std::string& path, const uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietDataLayer();
    const std::string& dir = FuzzFolder();
    SetDataRoot(dir);
    ResetGameState();
    Put(dir + "/" + kSaveListFile, data, size);
    LoadSaveList();
    // Whatever the index said, the two saves on disk keep their slots.
    FUZZ_CHECK(gSaveIndex.used[1] == 1 && gSaveIndex.used[4] == 1);
    FUZZ_CHECK(UsedSaveSlots() == 2);
    Put(dir + "/" + kGameSpeedFile, data, size < 16 ? size : 16);
    ReadGameSpeedFile();
    FUZZ_CHECK(gameSpeed >= 0 && gameSpeed <= kMaxGameSpeed);
    SetDataRoot("/nonexistent-morvaine-fuzz");
    return 0;
}
