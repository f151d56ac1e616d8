#include "bench_support.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "alloc_count.h"

namespace {

// Best time of one frame copy over a few short rounds.
double TimeFrameCopy(int rounds, int copies) {
    constexpr size_t kBytes = 640 * 480 * 2;
    static std::vector<uint8_t> a(kBytes, 1), b(kBytes, 2);
    double best = 1e18;
    for (int round = 0; round < rounds; ++round) {
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < copies; ++i) {
            std::memcpy(i % 2 ? a.data() : b.data(), i % 2 ? b.data() : a.data(), kBytes);
            benchmark::ClobberMemory();
        }
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / copies);
    }
    return best;
}

}  // namespace

double FrameCopyNanoseconds() {
    static const double ns = [] {
        constexpr size_t kBytes = 640 * 480 * 2;
        std::vector<uint8_t> a(kBytes, 1), b(kBytes, 2);
        double best = 1e18;
        for (int round = 0; round < 20; ++round) {
            constexpr int kCopies = 200;
            const auto t0 = std::chrono::steady_clock::now();
            for (int i = 0; i < kCopies; ++i) {
                std::memcpy(i % 2 ? a.data() : b.data(), i % 2 ? b.data() : a.data(), kBytes);
                benchmark::ClobberMemory();
            }
            const auto t1 = std::chrono::steady_clock::now();
            best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / kCopies);
        }
        return best;
    }();
    return ns;
}

CallMeter::CallMeter(benchmark::State& state)
    : state_(state), allocsAtStart_(AllocationCount()), start_(std::chrono::steady_clock::now()) {
    FrameCopyNanoseconds();  // measured before the first timed loop
    allocsAtStart_ = AllocationCount();
    start_ = std::chrono::steady_clock::now();
}

CallMeter::~CallMeter() {
    const auto end = std::chrono::steady_clock::now();
    const uint64_t allocs = AllocationCount() - allocsAtStart_;
    const double calls = std::max<double>(1.0, static_cast<double>(state_.iterations()));
    const double ns = std::chrono::duration<double, std::nano>(end - start_).count() / calls;
    state_.counters["ns_per_call"] = ns;
    // The copy is timed again right after the loop, so a busy machine
    // weighs on both figures alike.
    const double copyNs = std::min(FrameCopyNanoseconds(), TimeFrameCopy(8, 40));
    state_.counters["frame_copy_ns"] = copyNs;
    state_.counters["frame_copies"] = ns / copyNs;
    state_.counters["allocs_per_call"] = static_cast<double>(allocs) / calls;
}
