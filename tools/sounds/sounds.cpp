// sounds: synthesises the game's wave effects from their text descriptions.
//   sounds <effects.txt> <output folder>
// Writes <name>.wav for every effect; a file is rewritten only when its
// content changes, so the game folder keeps stable timestamps.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "synth.h"

namespace fs = std::filesystem;

static bool SameContent(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

static bool WriteFileAtomically(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(tmp, path, ec);
    return !ec;
}

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sounds <effects.txt> <output folder>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
        if (!WriteFileAtomically(path, wav)) {
            std::cerr << path.string() << ": cannot write\n";
            return 1;
        }
    }
    return 0;
}
