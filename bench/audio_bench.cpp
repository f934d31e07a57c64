#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace {

/// A frame of 0.02 s (the sources moved on and, on the loopback device, 441 stereo frames mixed)
/// with 64 looping 3D sources spread around the listener.
void BM_AudioFrameWith64Sources(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::ClipRef wind = content::SoundClip("Wind");
    for (int i = 0; i < 64; ++i) {
        engine::GameObject& go = world.CreateObject("Source");
        float angle = float(i) * 0.1f;
        go.transform().SetPosition({20.f * std::cos(angle), 0.f, 20.f * std::sin(angle)});
        auto& source = go.AddComponent<engine::AudioSource>();
        source.clip = wind;
        source.loop = true;
        source.spatial = true;
        source.maxDistance = 100.f;
        source.Play();
    }
    engine::AudioSystem& audio = engine::AudioSystem::Of(world);
    audio.Update(0.02f);
    for (auto _ : state) audio.Update(0.02f);
    state.counters["output"] = int(engine::AudioDevice::output());
}
BENCHMARK(BM_AudioFrameWith64Sources)->Unit(benchmark::kMicrosecond);

/// Starting 100 one-shots at points, then one frame to hand them to the device.
void BM_Start100OneShots(benchmark::State& state) {
    engine::Log::SetLevel(engine::LogLevel::Warning);
    engine::World world;
    engine::ClipRef shot = content::SoundClip("Shot");
    engine::AudioSystem& audio = engine::AudioSystem::Of(world);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) audio.PlayClipAtPoint(shot, {float(i % 10), 0.f, float(i / 10)}, 1.f);
        audio.Update(0.02f);
    }
}
BENCHMARK(BM_Start100OneShots)->Unit(benchmark::kMicrosecond);

}  // namespace
