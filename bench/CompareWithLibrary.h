#pragma once
// Our engine layer and the library it wraps, doing the same work in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "AllocationCounter.h"

namespace bench_support {

/// Times `ours` and `library` once each per iteration, alternately, and reports both, their
/// ratio (the figure) and the allocations of ours. `libraryCounter` names the library's time.
template <class A, class B>
void CompareWithLibrary(benchmark::State& state, const char* libraryCounter, A&& ours, B&& library) {
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, librarySeconds = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = AllocationCount();
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        allocations += AllocationCount() - before;
        library();
        const auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        librarySeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = double(state.iterations());
    state.counters["ours_us"] = 1e6 * oursSeconds / n;
    state.counters[libraryCounter] = 1e6 * librarySeconds / n;
    state.counters["ratio"] = librarySeconds > 0 ? oursSeconds / librarySeconds : 0;
    state.counters["our_allocs"] = double(allocations) / n;
}

}  // namespace bench_support
