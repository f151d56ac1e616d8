// The script interpreter on a 200-line script that prints nothing: flag
// changes, flag tests that do not jump, and go-tos to the next line's mark
// (each one a search of the script from the top). items_per_second is
// script lines per second.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "data/game_state.h"
#include "data/level.h"
#include "events/event.h"
#include "events/script.h"

namespace {

void Line(int line, int16_t op, int a = 0, int b = 0, int c = 0, int d = 0) {
    Script& s = gLevel.scripts[0];
    s.opcode[line] = op;
    const int16_t ops[5] = {static_cast<int16_t>(a), static_cast<int16_t>(b), static_cast<int16_t>(c),
                            static_cast<int16_t>(d), 0};
    for (int k = 0; k < kScriptOperands; ++k) s.operand[line][k] = ops[k];
}

void SetUpScript() {
    static bool done = false;
    if (done) return;
    done = true;
    SetUpBenchScreen();
    SetUpBenchLevel();
    int line = 0;
    Line(line++, Op::Sef, 100, FlagOp::Set, 0);
    for (int m = 1; line + 4 < kScriptLines; ++m) {
        Line(line++, Op::Sef, 100 + m % 50, FlagOp::Add, 1);
        Line(line++, Op::Iff, 100, FlagCmp::Less, 0, 999);
        Line(line++, Op::Got, m);
        Line(line++, Op::Mrk, m);
    }
    while (line < kScriptLines - 1) Line(line++, Op::Sef, 100, FlagOp::Subtract, 1);
    Line(line, Op::End);
}

void SilentScript(benchmark::State& state) {
    SetUpScript();
    long long lines = 0;
    {
        CallMeter meter(state);
        for (auto _ : state) {
            ScriptRun run;
            ExecuteScript(run);
            lines += run.sinceWait;
            benchmark::DoNotOptimize(gGame.flags[100]);
        }
    }
    state.SetItemsProcessed(lines);
    state.counters["lines_per_run"] = static_cast<double>(lines) / std::max<double>(1.0, state.iterations());
}
BENCHMARK(SilentScript)->Apply(BestOfFive);

}  // namespace

BENCHMARK_MAIN();
