#pragma once
// The headless host: a virtual clock, input from a replay script, a trace of
// what was drawn and played, and PNG shots on request.
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host.h"

struct ReplayCommand {
    enum Kind { kDown, kUp, kPress, kClick, kRClick, kMove, kType, kWait, kShot, kQuit } kind = kQuit;
    std::vector<int> keys;  // down / up / press: one key or a chord
    int x = 0, y = 0;
    std::string text;       // type TEXT, shot NAME
    uint32_t ms = 0;        // wait MS
    int frames = 0;         // shot NAME FRAMES: after that many more presents
    int line = 0;           // line in the replay file, for messages
};

// Parse a whole replay script. On error, error says "line N: ..." and the
// result is false.
bool ParseReplay(const std::string& script, std::vector<ReplayCommand>& out, std::string& error);

struct ReplayHost : Host {
    ReplayHost();
    ~ReplayHost() override;

    // Input: commands are applied one per poll; the end of the list quits.
    void SetCommands(std::vector<ReplayCommand> commands);
    // More input after what is left; a host that plans as it goes calls it
    // from OutOfCommands.
    void AppendCommands(const std::vector<ReplayCommand>& commands);
    bool LoadScript(const std::string& script, std::string& error);
    void SetSeed(uint32_t seed) { seed_ = seed; }
    // Trace to a file (nullptr-safe) and / or keep it in memory for tests.
    bool OpenTrace(const std::string& path);
    void KeepTrace(bool keep) { keepTrace_ = keep; }
    const std::vector<std::string>& TraceLines() const { return traceLines_; }
    void SetShotsDir(const std::string& dir) { shotsDir_ = dir; }
    // The last surface presented (what a player would see now).
    const Surface& Visible() const { return visible_; }
    // Keep the last surface presented only while a shot of the replay is
    // still to come (the program's own replays; Visible goes stale then).
    void KeepFramesForShotsOnly() { shotFramesOnly_ = true; }
    int FramesPresented() const { return frames_; }

    void Present(const Surface& front) override;
    void Poll() override;
    bool KeyDown(int vk) const override;
    int MouseX() const override { return mouseX_; }
    int MouseY() const override { return mouseY_; }
    uint32_t Ticks() override { return clock_; }
    void Sleep(uint32_t ms) override { clock_ += ms; }
    uint32_t TimeOfDaySeed() override { return seed_; }
    void PlayWave(const std::string& path, const std::string& name) override;
    bool TuneOpen(const std::string& path, const std::string& name) override;
    bool TunePlay() override;
    bool TuneStop() override;
    bool TuneClose() override;
    void SystemMessage(const std::string& caption, const std::string& text) override;
    void TraceText(int x, int y, const std::string& text) override;

  protected:
    // Called at the poll that would take the next command when none is
    // left; what it appends is taken at that same poll, as if it had been
    // in the script all along. Without more the replay ends.
    virtual void OutOfCommands() {}

  private:
    bool Tracing() const;
    void Trace(const std::string& line);
    void ApplyNext();
    void TypeNext();
    void WriteShot(const std::string& name);

    std::vector<ReplayCommand> commands_;
    size_t next_ = 0;
    std::array<bool, 256> keys_{};
    std::vector<int> pendingUps_;      // released at the next poll
    std::vector<std::pair<int, bool>> typed_;  // keys of a type command still to send
    uint32_t waitUntil_ = 0;
    bool waiting_ = false;
    int mouseX_ = 0, mouseY_ = 0;
    uint32_t clock_ = 1000;
    uint32_t seed_ = 12345;
    bool presentedSincePoll_ = false;
    FILE* trace_ = nullptr;
    bool keepTrace_ = false;
    std::vector<std::string> traceLines_;
    std::string shotsDir_ = ".";
    std::vector<std::pair<int, std::string>> laterShots_;  // frame to write at, name
    Surface visible_;
    bool shotFramesOnly_ = false;
    int shotsLeft_ = 0;  // shot commands not yet applied
    int frames_ = 0;
    bool tuneOpen_ = false;
    std::string tuneName_;
};

// Write a surface as a PNG file. False on failure.
bool WriteSurfacePng(const Surface& s, const std::string& path);
