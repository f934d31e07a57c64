#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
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

}  // namespace
