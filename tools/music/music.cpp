// music: compiles a tune written as a note list into a Standard MIDI File.
//   music <tune.txt> <out.MID>
//   music --check <tune.txt>      parse only, print the length
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "note_list.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (check) ++argv;
    if (argc != 3) {
        std::cerr << "usage: music <tune.txt> <out.MID>\n       music --check <tune.txt>\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    tune::Tune t;
    std::string error;
    if (!tune::ParseTune(text, t, error)) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    if (check) {
        std::cout << argv[1] << ": " << t.tracks.size() << " tracks, " << tune::TuneSeconds(t) << " s\n";
        return 0;
    }
    const std::vector<uint8_t> smf = tune::SmfImage(t);
    const std::filesystem::path out = argv[2];
    std::error_code ec;
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path(), ec);
    std::filesystem::path tmp = out;
    tmp += ".tmp";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(smf.data()), static_cast<std::streamsize>(smf.size()));
        f.flush();
        if (!f) {
            std::cerr << tmp.string() << ": cannot write\n";
            return 1;
        }
    }
    std::filesystem::rename(tmp, out, ec);
    if (ec) {
        std::cerr << out.string() << ": " << ec.message() << "\n";
        return 1;
    }
    return 0;
}
