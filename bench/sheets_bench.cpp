// Start-up cost of decoding and cutting all seventeen sheets, in frame
// copies of the same run.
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
    CallMeter meter(state);
    for (auto _ : state) {
        CutSheets(art, error);
        benchmark::DoNotOptimize(sprites.mapTiles.pics.data());
    }
}
BENCHMARK(BM_CutSheets)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Apply(BestOfFive);

BENCHMARK_MAIN();
