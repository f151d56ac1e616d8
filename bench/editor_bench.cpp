// The world editor: the full redraw of its screen (every cell with a top
// picture, an event, rest and zone marks, every overlay on) and the undo
// of a paint stroke.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "data/level.h"
#include "editor/editor_undo.h"
#include "editor/editor_view.h"
#include "events/event.h"
#include "platform/display.h"

namespace {

void SetUpEditor() {
    static bool done = false;
    if (done) return;
    done = true;
    SetUpBenchScreen();
    SetUpBenchLevel();
    gEditor = EditorState{};
    gEditor.zones = true;
    gEditor.mouseCellX = gEditor.mouseCellY = 5;
    for (int x = 0; x < kEditWindow; ++x)
        for (int y = 0; y < kEditWindow; ++y) {
            gLevel.topLayer[x][y] = static_cast<int16_t>(400 + x);
            gLevel.restLayer[x][y] = (x + y) % 2;
            gLevel.zoneLayer[x][y] = static_cast<int16_t>(y % 6);
            gLevel.accessLayer[x][y] = static_cast<int16_t>(Access::Exit + x % 6);
            SetEventAt(x, y, NewEvent(static_cast<int16_t>(EventType::First + (x * 13 + y) % EventType::Count)));
        }
}

// Argument: the overlays on (1 grid, 2 access, 4 events, 8 zones).
void EditorRedraw(benchmark::State& state) {
    SetUpEditor();
    const int m = static_cast<int>(state.range(0));
    gEditor.grid = m & 1, gEditor.access = m & 2, gEditor.events = m & 4, gEditor.zones = m & 8;
    DrawEditor();
    {
        CallMeter meter(state);
        for (auto _ : state) {
            DrawEditor();
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(EditorRedraw)->Arg(15)->Arg(0)->Unit(benchmark::kMicrosecond)->Apply(BestOfFive);

// One undo and one redo of a stroke over a row of the window.
void UndoStroke(benchmark::State& state) {
    SetUpEditor();
    UndoReset();
    UndoBegin();
    for (int x = 0; x < kEditWindow; ++x) gLevel.bottomLayer[x][6] = 384;
    UndoEnd();
    {
        CallMeter meter(state);
        for (auto _ : state) {
            Undo();
            Redo();
            benchmark::ClobberMemory();
        }
    }
}
BENCHMARK(UndoStroke)->Unit(benchmark::kMicrosecond)->Apply(BestOfFive);

// Closing an action: the comparison of the whole level with its snapshot.
void CloseAction(benchmark::State& state) {
    SetUpEditor();
    UndoReset();
    {
        CallMeter meter(state);
        for (auto _ : state) {
            UndoBegin();
            gLevel.bottomLayer[3][3] ^= 1;
            UndoEnd();
            benchmark::ClobberMemory();
        }
    }
    UndoReset();
}
BENCHMARK(CloseAction)->Unit(benchmark::kMicrosecond)->Apply(BestOfFive);

}  // namespace

BENCHMARK_MAIN();
