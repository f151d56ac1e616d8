// worldc: compiles a world folder of text files into the game's data files
// and turns data files back into text.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/file_io.h"
#include "data/report.h"
#include "data/world_text.h"

namespace fs = std::filesystem;

namespace {

// Returns 2 so that main can hand it straight back as the exit status; a failed run gives 1 and a
// good one 0.
int Usage() {
    std::fprintf(stderr,
                 "usage: worldc compile SRC OUT     world text in SRC -> OUT/LevelData, OUT/GameData\n"
                 "       worldc decompile DIR OUT   data files in DIR -> world text in OUT\n"
                 "options: -q  print nothing but problems\n"
                 "         -k  (compile, as the build runs it) keep every data file in OUT that was\n"
                 "             changed after worldc wrote it, and note SRC in OUT/WorldSource.txt\n");
    return 2;
}

// What worldc last wrote into OUT: a content hash per data file.
constexpr const char* kManifest = ".worldc-built";

// Folds each byte in by xor, then multiply, with the 64-bit product wrapping. The results are
// stored in the manifest between runs, so changing either constant makes the old entries mismatch,
// and files nobody touched would then be kept as if edited.
uint64_t Hash(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    return h;
}

// Any status but Ok becomes false, so callers cannot tell a missing file from an unreadable one.
bool Slurp(const fs::path& p, std::string& out) { return ReadWholeFile(p.string(), out, 64u << 20) == ReadStatus::Ok; }

// A manifest that is absent or cannot be opened gives an empty map, as on a first build. Lines
// without both a hash and a path are skipped, and a repeated path takes its last hash.
std::map<std::string, uint64_t> ReadManifest(const fs::path& out) {
    std::map<std::string, uint64_t> m;
    std::ifstream in(out / kManifest);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string hex, rel;
        if (ls >> hex >> rel) m[rel] = std::strtoull(hex.c_str(), nullptr, 16);
    }
    return m;
}

// Compile into a fresh folder beside OUT, then move each file over unless
// OUT holds one that changed since worldc wrote it (an author's editor
// work): that one is kept, and said so.
bool CompileKeeping(const std::string& src, const std::string& outDir, WorldLog& log) {
    const fs::path out(outDir);
    std::error_code ec;
    fs::create_directories(out, ec);
    // mkdtemp replaces the XXXXXX in place, so this must be a writable string; afterwards it holds
    // the real folder name.
    std::string tmpl = (out / ".worldc-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) {
        WorldError(log, outDir, 0, "cannot make a working folder");
        return false;
    }
    const fs::path stage(tmpl);
    bool ok = CompileWorld(src, stage.string(), log);
    std::map<std::string, uint64_t> built = ReadManifest(out);
    // After a failed compile the iterator starts at its end, so nothing is copied and control
    // falls through to the cleanup.
    for (auto it = ok ? fs::recursive_directory_iterator(stage, ec) : fs::recursive_directory_iterator();
         it != fs::recursive_directory_iterator(); ++it) {
        if (!it->is_regular_file()) continue;
        const std::string rel = fs::relative(it->path(), stage).generic_string();
        std::string fresh, have;
        if (!Slurp(it->path(), fresh)) continue;
        const fs::path dst = out / rel;
        if (Slurp(dst, have) && have != fresh) {
            auto b = built.find(rel);
            // Only a file with a manifest entry can be kept. If the entry says A, the file now
            // hashes to B and the fresh build differs, the file stays. With no entry, it is
            // overwritten.
            if (b != built.end() && b->second != Hash(have)) {
                std::fprintf(stderr, "worldc: kept %s: changed since the build wrote it (delete it to rebuild it)\n",
                             rel.c_str());
                // Skipping the update below leaves the old hash in the manifest, so the file still
                // counts as changed on the next run.
                continue;
            }
        }
        // A file that already matches is not rewritten, but its hash is still recorded below.
        if (have != fresh && !WriteFileAtomic(dst.string(), fresh)) {
            WorldError(log, dst.string(), 0, "cannot be written");
            ok = false;
            continue;
        }
        built[rel] = Hash(fresh);
    }
    // Runs before the check of ok, so the working folder is removed after failures too.
    fs::remove_all(stage, ec);
    if (!ok) return false;
    std::string manifest;
    char line[32];
    for (const auto& [rel, h] : built) {
        // Sixteen hex digits, a space and the terminator take 18 of the 32 bytes.
        std::snprintf(line, sizeof line, "%016llx ", static_cast<unsigned long long>(h));
        manifest += line + rel + "\n";
    }
    // The source, then the folder built: a copy of the folder must not write into the source.
    const std::string source = fs::absolute(src, ec).lexically_normal().string() + "\n" +
                               fs::absolute(out, ec).lexically_normal().string() + "\n";
    if (!WriteFileAtomic((out / kManifest).string(), manifest) ||
        !WriteFileAtomic((out / "WorldSource.txt").string(), source)) {
        WorldError(log, outDir, 0, "cannot note what was built");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool quiet = false, keep = false;
    std::string args[3];
    int n = 0;
    // Options may stand anywhere among the arguments. An unknown one such as -x counts as a
    // positional argument.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-q") == 0)
            quiet = true;
        else if (std::strcmp(argv[i], "-k") == 0)
            keep = true;
        else if (n < 3)
            args[n++] = argv[i];
        else
            return Usage();
    }
    if (n != 3 || (args[0] != "compile" && args[0] != "decompile")) return Usage();
    if (keep && args[0] != "compile") return Usage();
    auto start = std::chrono::steady_clock::now();
    WorldLog log;
    bool ok = args[0] == "compile"
                  ? (keep ? CompileKeeping(args[1], args[2], log) : CompileWorld(args[1], args[2], log))
                  : DecompileWorld(args[1], args[2], log);
    // Goes to stderr whatever the result, so -q does not hide it.
    std::fputs(WorldLogText(log).c_str(), stderr);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!ok) {
        std::fprintf(stderr, "worldc: %d error(s); nothing written\n", log.errors);
        return 1;
    }
    if (!quiet) std::printf("worldc: %s %s -> %s in %.0f ms\n", args[0].c_str(), args[1].c_str(), args[2].c_str(), ms);
    return 0;
}
