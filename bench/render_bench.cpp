#include <benchmark/benchmark.h>

#include "GlOffscreen.h"

#include <random>

#include "engine/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace {

using namespace engine;

/// A street of 400 coloured boxes on a 20 x 20 grid seen from above and behind, some of them
/// see-through, with a sun, fog and a 1280 x 720 screen.
struct BoxStreet {
    static constexpr int kBoxes = 400;

    BoxStreet() {
        Log::SetLevel(LogLevel::Warning);
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> unit(0.f, 1.f);
        for (int i = 0; i < kBoxes; ++i) {
            GameObject& go = world.CreateObject("Box");
            float h = 1.f + 6.f * unit(rng);
            go.transform().SetPosition({float(i % 20) * 3.f - 30.f, 0.5f * h, float(i / 20) * 3.f});
            go.transform().SetLocalScale({2.f, h, 2.f});
            auto& r = go.AddComponent<MeshRenderer>(i % 7 == 0 ? PrimitiveType::Sphere : PrimitiveType::Cube);
            r.material().color = {unit(rng), unit(rng), unit(rng), i % 11 == 0 ? 0.5f : 1.f};
        }
        GameObject& sun = world.CreateObject("Sun");
        sun.transform().SetEulerAngles({50.f, 30.f, 0.f});
        sun.AddComponent<Light>();
        GameObject& cam = world.CreateObject("Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.f, 20.f, -25.f});
        cam.transform().SetEulerAngles({30.f, 0.f, 0.f});
        cam.AddComponent<Camera>().farClipPlane = 250.f;
        RenderSettings& s = RenderSystem::Of(world).settings();
        s.fog = true;
        s.fogStartDistance = 30.f;
        s.fogEndDistance = 120.f;
    }
    RenderSystem& system() { return RenderSystem::Of(world); }

    World world;
};

// Building a frame as a shown frame is built (the null back end's frames build none): culling
// the renderers and filling the reused frame.
void BM_NullBackendFrame(benchmark::State& state) {
    BoxStreet street;
    RenderFrame frame;
    for (auto _ : state) {
        street.system().BuildFrameInto(frame);
        benchmark::DoNotOptimize(frame.passes.data());
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NullBackendFrame)->Unit(benchmark::kMicrosecond);

// A headless screenshot: the software rasteriser drawing the whole street at 1280 x 720.
void BM_NullBackendCapture(benchmark::State& state) {
    BoxStreet street;
    for (auto _ : state)
        benchmark::DoNotOptimize(street.system().backend().Capture(street.system().BuildFrame()));
}
BENCHMARK(BM_NullBackendCapture)->Unit(benchmark::kMillisecond);

// The GL back end drawing the street into a 1280 x 720 offscreen target, waiting for the GPU
// (Mesa's llvmpipe here) every frame.
void BM_GlOffscreenFrame(benchmark::State& state) {
    BoxStreet street;
    bench_support::TimeGlOffscreenFrames(state, street.system());
}
BENCHMARK(BM_GlOffscreenFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
