#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "AllocationCounter.h"
#include "GlOffscreen.h"

#include "content/Scenes.h"
#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/VirtualInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"
#include "engine/storage/MemoryPreferenceStore.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/EventSystem.h"

namespace {

using namespace engine;

/// The "Game" scene as the executable runs it: city, camera, controls, input and a profile.
struct GameScene {
    GameScene() {
        Log::SetLevel(LogLevel::Error);
        PlayerPrefs::SetStore(&store);
        content::RegisterScenes(world.sceneRegistry());
        world.LoadSceneNow("Game");
        for (int i = 0; i < 10; ++i) world.Frame(0.02f);
    }
    ~GameScene() { PlayerPrefs::SetStore(nullptr); }

    MemoryPreferenceStore store;
    World world;
    ScriptedInput source;
    Input input{world, source};
    VirtualInput virtuals;
    EventSystem events{world, input};
};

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
