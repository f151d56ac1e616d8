#pragma once
// Sound effects by name and one tune at a time.
#include <string>
#include <string_view>

struct AudioState {
    bool tunePlaying = false;  // a level tune or the flute's tune is open
    bool tuneOpen = false;     // the one tune device is open
};

extern AudioState audio;
void ResetAudio();

// Find path on disk without regard to case, component by component, below
// the working folder. Empty when there is no such file.
std::string ResolvePathNoCase(const std::string& path);

// Resolved once per name until ResetAudio.
void PlaySoundEffect(std::string_view name);
void PlayTune(const std::string& pathWithoutExtension);
void StopTune();
// Uses the current level's tune and the music switch of the game state.
void PlayLevelTune();
// For PlayLevelTune: set by the game's data layer so this module needs no
// knowledge of levels and saves.
struct LevelTuneSource {
    int (*midiTrack)() = nullptr;
    bool (*musicOn)() = nullptr;
};
extern LevelTuneSource levelTuneSource;
