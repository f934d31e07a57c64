#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "AllocationCounter.h"
#include "GameScene.h"
#include "GlOffscreen.h"

#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

using bench_support::GameScene;

// A whole headless frame of the game: one physics step, every component and the null back end.
// "allocs" is the heap allocations of one steady frame.
void BM_GameSceneHeadlessFrame(benchmark::State& state) {
    GameScene game;
    const std::uint64_t before = bench_support::AllocationCount();
    for (auto _ : state) game.world.Frame(0.02f);
    const std::uint64_t allocations = bench_support::AllocationCount() - before;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs"] =
        double(allocations) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}
BENCHMARK(BM_GameSceneHeadlessFrame)->Unit(benchmark::kMicrosecond);

// The "Game" scene drawn by the GL back end into a 1280 x 720 offscreen target on Mesa, waiting
// for the GPU every frame.
void BM_GameSceneGlOffscreen(benchmark::State& state) {
    GameScene game;
    bench_support::TimeGlOffscreenFrames(state, RenderSystem::Of(game.world));
}
BENCHMARK(BM_GameSceneGlOffscreen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
