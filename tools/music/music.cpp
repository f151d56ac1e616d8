// music: compiles a tune written as a note list into a Standard MIDI File.
//   music <tune.txt> <out.MID>
//   music --check <tune.txt>      parse only, print the length
#include <filesystem>
#include <iostream>

#include "../common/tool_files.h"
#include "note_list.h"

int main(int argc, char** argv) {
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (check) ++argv;
    if (argc != 3) {
        std::cerr << "usage: music <tune.txt> <out.MID>\n       music --check <tune.txt>\n";
        return 2;
    }
    std::string text;
    if (!toolfiles::ReadWholeFile(argv[1], text)) {
        std::cerr << argv[1] << ": cannot open\n";
        return 1;
    }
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
    if (!toolfiles::WriteFileAtomically(out, smf, error)) {
        std::cerr << error << "\n";
        return 1;
    }
    return 0;
}
