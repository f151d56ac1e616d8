// Start-up cost of decoding and cutting all seventeen sheets.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "platform/sprites.h"

static void BM_CutSheets(benchmark::State& state) {
    const std::string art = std::string(MORVAINE_WORLD_DIR) + "/art";
    std::string error;
    if (!CutSheets(art, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        CutSheets(art, error);
        benchmark::DoNotOptimize(sprites.mapTiles.pics.data());
    }
    state.counters["ms_per_call"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["ms_per_call"] = state.counters["ms_per_call"] * 1000.0;
}
BENCHMARK(BM_CutSheets)->Unit(benchmark::kMillisecond)->MinTime(1.0);

BENCHMARK_MAIN();
