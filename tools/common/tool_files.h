#pragma once
// File plumbing the asset tools share: a whole file read at once, and an
// output written beside its place first so a failed write never leaves a
// half file where the game looks.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace toolfiles {

// The whole of the file at path; false when it cannot be opened.
inline bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// Writes bytes to <path>.tmp and renames it over path. On failure, error
// names the file at fault and what went wrong.
inline bool WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes,
                                std::string& error) {
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            error = tmp.string() + ": cannot write";
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        error = path.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace toolfiles
