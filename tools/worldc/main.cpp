// worldc: compiles a world folder of text files into the game's data files
// and turns data files back into text.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "data/report.h"
#include "data/world_text.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: worldc compile SRC OUT     world text in SRC -> OUT/LevelData, OUT/GameData\n"
                 "       worldc decompile DIR OUT   data files in DIR -> world text in OUT\n"
                 "options: -q  print nothing but problems\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bool quiet = false;
    std::string args[3];
    int n = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-q") == 0)
            quiet = true;
        else if (n < 3)
            args[n++] = argv[i];
        else
            return Usage();
    }
    if (n != 3 || (args[0] != "compile" && args[0] != "decompile")) return Usage();
    auto start = std::chrono::steady_clock::now();
    WorldLog log;
    bool ok = args[0] == "compile" ? CompileWorld(args[1], args[2], log) : DecompileWorld(args[1], args[2], log);
    std::fputs(WorldLogText(log).c_str(), stderr);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "worldc: %d error(s); nothing written\n", log.errors);
        return 1;
    }
    if (!quiet) std::printf("worldc: %s %s -> %s in %.0f ms\n", args[0].c_str(), args[1].c_str(), args[2].c_str(), ms);
    return 0;
}
