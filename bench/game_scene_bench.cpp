#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "AllocationCounter.h"
#include "GameScene.h"
#include "GlOffscreen.h"

#include "core/PoolManager.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace engine;

using bench_support::GameScene;

// Ten minutes of game time: a refill still running then is no longer a start-up cost.
constexpr int kMaxSettleFrames = 30000;

// A whole headless frame of the game: one physics step, every component and the null back end.
// "allocs" is the heap allocations of one steady frame: timed once the pools' background refill,
// which makes a copy every 0.6 s after the scene loads, has ended ("settle_s" of game time).
void BM_GameSceneHeadlessFrame(benchmark::State& state) {
    GameScene game;
    int settleFrames = 0;
    if (const PoolManager* pools = PoolManager::TryInstance())
        for (; pools->PendingFillRequests() > 0 && settleFrames < kMaxSettleFrames; ++settleFrames)
            game.world.Frame(0.02f);
    state.counters["settle_s"] = 0.02 * double(settleFrames);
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
