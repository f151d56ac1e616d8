// The world text compiler, the largest parser: any text of any kind, and a
// text that compiles decompiles again without a crash.
#include "data/world_text.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QuietDataLayer();
    if (size < 1) return 0;
    const WorldFile kinds[] = {WorldFile::Level, WorldFile::Items,  WorldFile::Monsters,
                               WorldFile::Modules, WorldFile::Quests, WorldFile::Intro};
    WorldFile kind = kinds[data[0] % 6];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string image, back;
    WorldLog log;
    if (CompileWorldText(kind, "fuzz.txt", text, image, log)) {
        WorldLog again;
        DecompileWorldImage(kind, "fuzz.dat", image, back, again);
    }
    return 0;
}
