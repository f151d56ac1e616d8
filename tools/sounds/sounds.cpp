// sounds: synthesises the game's wave effects from their text descriptions.
//   sounds <effects.txt> <output folder>
// Writes <name>.wav for every effect; a file is rewritten only when its
// content changes, so the game folder keeps stable timestamps.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "../common/tool_files.h"
#include "synth.h"

namespace fs = std::filesystem;

static bool SameContent(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sounds <effects.txt> <output folder>\n";
        return 2;
    }
    std::string text;
    if (!toolfiles::ReadWholeFile(argv[1], text)) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::vector<sfx::Effect> effects;
    std::string error;
    if (!sfx::ParseEffects(text, effects, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    const fs::path outDir = argv[2];
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
        std::cerr << outDir.string() << ": " << ec.message() << "\n";
        return 1;
    }
    for (const sfx::Effect& e : effects) {
        const std::vector<uint8_t> wav = sfx::WavImage(sfx::Render(e));
        const fs::path path = outDir / (e.name + ".wav");
        if (SameContent(path, wav)) {
            // Touch it so the build sees it as up to date.
            fs::last_write_time(path, fs::file_time_type::clock::now(), ec);
            continue;
        }
        if (!toolfiles::WriteFileAtomically(path, wav, error)) {
            std::cerr << path.string() << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
