#pragma once
// What every bench program shares: a host that shows nothing, the time of
// one frame copy measured in this run, and the counters each benchmark
// reports next to its own time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "events/event.h"
#include "platform/host.h"

struct NullHost : Host {
    uint32_t clock = 1000;
    void Present(const Surface&) override {}
    void Poll() override {}
    bool KeyDown(int) const override { return false; }
    int MouseX() const override { return 0; }
    int MouseY() const override { return 0; }
    uint32_t Ticks() override { return clock; }
    void Sleep(uint32_t ms) override { clock += ms; }
    uint32_t TimeOfDaySeed() override { return 1; }
    void PlayWave(const std::string&, const std::string&) override {}
    bool TuneOpen(const std::string&, const std::string&) override { return true; }
    bool TunePlay() override { return true; }
    bool TuneStop() override { return true; }
    bool TuneClose() override { return true; }
    void SystemMessage(const std::string&, const std::string&) override {}
};

// The host every bench program draws to.
extern NullHost benchHost;

// Host, display and pictures, once per program: the sheets the build made
// where they exist, else plain pictures of the right sizes. True with the
// built art.
bool SetUpBenchScreen();

// Empty databases, game state and occupancy, and a fresh level 5 with a
// top layer of features on every other cell.
void SetUpBenchLevel();

// SetUpBenchScreen and SetUpBenchLevel, then a character who carries and
// wears nothing, for the screens that show the backpack.
void SetUpBenchEmptyHanded();

// SetUpBenchScreen and SetUpBenchLevel, with the character on level 1 at
// (25, 25), so the whole view window lies inside the map. True with the
// built art.
bool SetUpBenchPlay();

// An event of the type as the play screen benchmarks lay them in the view
// window: a picture where it has one, doors and chests shut, each status
// flag it needs the next of `flag`.
Event BenchViewEvent(int16_t type, int& flag);

// Nanoseconds to copy one 640 x 480 x 2-byte frame with memcpy (the best of
// several rounds, measured once per run).
double FrameCopyNanoseconds();

// Smallest of the repetitions, for figures a busy machine only inflates.
inline double MinOf(const std::vector<double>& v) {
    double m = v.empty() ? 0.0 : v[0];
    for (double x : v) m = x < m ? x : m;
    return m;
}

// Five repetitions shown as their statistics, with the best of them.
inline void BestOfFive(benchmark::internal::Benchmark* b) {
    b->Repetitions(5)->ComputeStatistics("min", MinOf)->DisplayAggregatesOnly(true);
}

// Times the loop body itself and reports, besides the usual figures:
// ns_per_call, frame_copies (time over one frame copy) and
// allocs_per_call (heap allocations inside the loop).
class CallMeter {
public:
    explicit CallMeter(benchmark::State& state);
    ~CallMeter();

private:
    benchmark::State& state_;
    uint64_t allocsAtStart_;
    std::chrono::steady_clock::time_point start_;
};
