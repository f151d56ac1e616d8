#include "platform/audio.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <map>
#include <sstream>
#include <vector>

#include "platform/host.h"

AudioState audio;
LevelTuneSource levelTuneSource;

namespace {
// Directory listings by folder, so a name is looked up once, not at every click.
std::map<std::string, std::vector<std::string>> listings;
// Effects by the game's name for them, with the file each resolved to, so a
// footstep costs neither a look at the disk nor a new string.
std::map<std::string, std::string, std::less<>> effects;

const std::vector<std::string>& Listing(const std::string& dir) {
    auto it = listings.find(dir);
    if (it != listings.end()) return it->second;
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.empty() ? "." : dir.c_str())) {
        while (dirent* e = readdir(d)) names.emplace_back(e->d_name);
        closedir(d);
    }
    return listings[dir] = std::move(names);
}
}  // namespace

void ResetAudio() {
    audio = AudioState{};
    listings.clear();
    effects.clear();
}

std::string ResolvePathNoCase(const std::string& path) {
    if (path.empty() || path[0] == '/') return {};
    std::string dir;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/')) {
        if (part.empty() || part == ".") continue;
        if (part == "..") return {};  // names from data files stay inside the world folder
        std::string found;
        for (const std::string& name : Listing(dir))
            if (strcasecmp(name.c_str(), part.c_str()) == 0) { found = name; break; }
        if (found.empty()) return {};
        dir = dir.empty() ? found : dir + "/" + found;
    }
    struct stat st{};
    if (dir.empty() || stat(dir.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    return dir;
}

void PlaySoundEffect(std::string_view name) {
    if (!HasHost()) return;
    auto it = effects.find(name);
    if (it == effects.end()) {
        std::string key(name);
        std::string path = ResolvePathNoCase(key);
        it = effects.emplace(std::move(key), std::move(path)).first;
    }
    // A missing effect is not reported: the host gets an empty path and
    // plays nothing, but traces still show what the game asked for.
    CurrentHost().PlayWave(it->second, it->first);
}

void PlayTune(const std::string& pathWithoutExtension) {
    if (!HasHost()) return;
    Host& host = CurrentHost();
    const std::string name = pathWithoutExtension + ".MID";
    std::string path = ResolvePathNoCase(name);
    if (audio.tuneOpen || path.empty() || !host.TuneOpen(path, name)) {
        host.SystemMessage("Failed", "Open Midi Failure!");
        return;
    }
    audio.tuneOpen = true;
    if (!host.TunePlay()) host.SystemMessage("Failed", "Play Midi Failure!");
}

void StopTune() {
    if (!HasHost()) return;
    Host& host = CurrentHost();
    if (!audio.tuneOpen || !host.TuneStop()) {
        host.SystemMessage("Failed", "Stop Midi Failure!");
        return;
    }
    if (!host.TuneClose()) {
        host.SystemMessage("Failed", "Close Midi Failure!");
        return;
    }
    audio.tuneOpen = false;
}

void PlayLevelTune() {
    if (audio.tunePlaying) {
        StopTune();
        audio.tunePlaying = false;
    }
    if (!levelTuneSource.midiTrack || !levelTuneSource.musicOn) return;
    int track = levelTuneSource.midiTrack();
    if (levelTuneSource.musicOn() && track != -1) {
        PlayTune("Music/Ostrel-tune" + std::to_string(track));
        audio.tunePlaying = true;
    }
}
