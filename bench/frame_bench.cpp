#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/World.h"

namespace {

/// A component with a little work in the frame and the physics step.
class Spinner : public engine::Component {
  public:
    void OnPhysicsStep() override { angle += 1.f; }
    void OnFrame() override { transform().SetLocalEulerAngles({0.f, angle, 0.f}); }
    float angle = 0.f;
};

/// A component with no step hooks, which the frame should not visit at all.
class Marker : public engine::Component {};

void BM_FrameWith10000Components(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::World world;
    const int count = 10000;
    for (int i = 0; i < count; ++i) {
        engine::GameObject& go = world.CreateObject("Spinner");
        if (i % 2 == 0) {
            go.AddComponent<Spinner>();
        } else {
            go.AddComponent<Marker>();
            go.AddComponent<Spinner>();
        }
    }
    world.Frame(0.02f);
    for (auto _ : state) world.Frame(0.02f);  // one physics step and one frame each
    state.counters["components"] = count * 1.5;
}
BENCHMARK(BM_FrameWith10000Components)->Unit(benchmark::kMicrosecond);

/// A component that keeps a routine and a repeating call going, as many of the game's do.
class Busy : public engine::Component {
  public:
    void OnCreate() override {
        ExposeMethod("Tick", [this] { ++ticks; });
    }
    void OnStart() override {
        StartRoutine(Loop());
        InvokeRepeating("Tick", 1.f, 1.f);
    }
    engine::Routine Loop() {
        for (;;) co_await engine::Wait(1.f);
    }
    int ticks = 0;
};

/// Leaving a scene of N objects (roots of 30 objects each): every object has a stepped
/// component, every fifth a drawn cube, every tenth a routine and a repeating call. Twice the
/// objects should take twice the time.
void BM_LeaveScene(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::World world;
    const int roots = int(state.range(0)) / 30;
    world.sceneRegistry().Add("Big", [roots](engine::World& w, engine::Scene&) {
        int n = 0;
        for (int r = 0; r < roots; ++r) {
            engine::GameObject& root = w.CreateObject("Block");
            for (int c = 0; c < 30; ++c, ++n) {
                engine::GameObject& go = c == 0 ? root : root.CreateChild("Part");
                go.AddComponent<Spinner>();
                if (n % 5 == 0) go.AddComponent<engine::MeshRenderer>();
                if (n % 10 == 0) go.AddComponent<Busy>();
            }
        }
    });
    world.sceneRegistry().Add("Empty", [](engine::World&, engine::Scene&) {});
    for (auto _ : state) {
        state.PauseTiming();
        world.LoadSceneNow("Big");
        world.Frame(0.02f);
        state.ResumeTiming();
        world.LoadSceneNow("Empty");
    }
    state.counters["objects"] = double(roots * 30);
}
BENCHMARK(BM_LeaveScene)->Arg(15000)->Arg(30000)->Arg(60000)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
