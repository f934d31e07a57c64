#pragma once
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlWindow.h"
#include "engine/render/gl/GlBackend.h"

namespace bench_support {

/// Times the GL back end drawing a world's frames into a 1280 x 720 offscreen target, waiting
/// for the GPU (Mesa's llvmpipe here) every frame; skipped without a display.
inline void TimeGlOffscreenFrames(benchmark::State& state, engine::RenderSystem& system) {
    if (!engine::SdlWindow::DisplayAvailable()) {
        state.SkipWithError("no display");
        return;
    }
    engine::SdlWindow::Options options;
    options.hidden = true;
    options.vSync = 0;
    engine::SdlWindow window(options);
    auto backend = std::make_unique<engine::GlBackend>(window);
    engine::GlBackend& gl = *backend;
    system.SetBackend(std::move(backend));
    for (auto _ : state) gl.DrawOffscreen(system.BuildFrame());
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    system.SetBackend(std::make_unique<engine::NullBackend>());
}

}  // namespace bench_support
