#pragma once
// The MIDI synthesiser behind the window's tunes, fed to SDL_mixer's music
// slot. The soundfont is read once for the whole program, on a thread of its
// own, so neither the first frame nor a level change waits for it; a tune
// asked for before it is ready starts when it is.
#include <memory>
#include <string>
#include <vector>

struct TuneSynth {
    TuneSynth();
    ~TuneSynth();
    TuneSynth(const TuneSynth&) = delete;
    TuneSynth& operator=(const TuneSynth&) = delete;

    // After Mix_OpenAudio: takes the music slot and starts reading the
    // soundfonts SDL_mixer is set to use.
    void Start();
    // Silences the music and frees everything; waits for a read in progress.
    void Shut();
    // Plays the MIDI file's bytes from the start, once.
    void Play(const std::vector<char>& song);
    // Ends the tune at once.
    void Stop();
    // The soundfonts are read (false too when they could not be).
    bool Ready();

    struct State;

  private:
    std::unique_ptr<State> s_;
};

// The file's bytes; false when it cannot be read or is empty.
bool ReadSong(const std::string& path, std::vector<char>& song);
