// Heap allocations of one headless frame of the "Game" scene, once it has settled.
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"

namespace {

using namespace engine;

void BM_GameFrameAllocations(benchmark::State& state) {
    Log::SetLevel(LogLevel::Error);
    MemoryPreferenceStore store;
    PlayerPrefs::SetStore(&store);
    {
        // The inner block destroys the world while the preference store is still set and alive;
        // the store is detached only afterwards.
        World world;
        content::RegisterScenes(world.sceneRegistry());
        world.LoadSceneNow("Game");
        // 50 frames of 0.02 s let one second of game time pass, so start-up allocations stay out
        // of the average.
        for (int i = 0; i < 50; ++i) world.Frame(0.02f);
        std::size_t allocations = 0;
        for (auto _ : state) {
            // Read right around the frame, so allocations made elsewhere in the loop don't count.
            std::size_t before = bench::AllocationCount();
            world.Frame(0.02f);
            allocations += bench::AllocationCount() - before;
        }
        state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    }
    PlayerPrefs::SetStore(nullptr);
}
BENCHMARK(BM_GameFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace
