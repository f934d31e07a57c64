/*
 * Measures what the engine's audio layer costs over OpenAL by running the same scene through both
 * in one benchmark, and separately times a burst of one-shot sounds. Both sides of the comparison
 * loop one clip from 64 sources on a ring of radius 20 around the origin. The direct side owns its
 * device and context and borrows the thread's current context only for the length of each call, so
 * the two can alternate within an iteration.
 */
#include <benchmark/benchmark.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <vector>

#include "CompareWithLibrary.h"

#include "content/core/SoundClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/scene/World.h"

namespace {

/// The same 64 looping 3D sources on OpenAL Soft directly: a loopback device and context of their
/// own, every source placed each frame and 441 stereo frames rendered. Its context is current
/// only while it works, so the engine's own sound is left as it was.
class RawOpenAl {
  public:
    // Leaves the object not ready if the loopback functions, the device or the context can't be
    // had; check ready() before calling Frame(), which uses them unconditionally.
    explicit RawOpenAl(const engine::AudioClip& clip) {
        // The loopback calls belong to an OpenAL Soft extension, so their addresses are looked up
        // at run time and may be null.
        auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
            alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        render_ =
            reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        device_ = open ? open(nullptr) : nullptr;
        // Key and value pairs ended by a zero. Stereo float has to match mix_, since the renderer
        // writes raw samples into it in this format.
        const ALCint attributes[] = {ALC_FREQUENCY,
                                     engine::AudioDevice::kRate,
                                     ALC_FORMAT_CHANNELS_SOFT,
                                     ALC_STEREO_SOFT,
                                     ALC_FORMAT_TYPE_SOFT,
                                     ALC_FLOAT_SOFT,
                                     ALC_HRTF_SOFT,
                                     ALC_FALSE,
                                     0};
        context_ = device_ ? alcCreateContext(device_, attributes) : nullptr;
        if (!context_ || !render_) return;
        // The al* calls below act on whichever context is current, so this has to come before
        // them.
        Current current(context_);
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alGenBuffers(1, &buffer_);
        // The size is in bytes, hence the factor of two per 16-bit sample. The format is mono
        // because OpenAL positions only mono buffers in space.
        alBufferData(buffer_, AL_FORMAT_MONO16, clip.samples().data(),
                     ALsizei(clip.samples().size() * sizeof(std::int16_t)), clip.frequency());
        sources_.resize(64);
        alGenSources(ALsizei(sources_.size()), sources_.data());
        for (ALuint source : sources_) {
            alSourcei(source, AL_BUFFER, ALint(buffer_));
            alSourcei(source, AL_LOOPING, AL_TRUE);
            alSourcef(source, AL_MAX_DISTANCE, 100.f);
            alSourcePlay(source);
        }
        // 441 frames of two channels, 882 floats, are what one render call fills.
        mix_.resize(441 * 2);
    }
    ~RawOpenAl() {
        if (context_) {
            {
                // Sources go before the buffer, as a buffer still attached to a source can't be
                // deleted. The inner block then restores the earlier context, so this one is no
                // longer current when it is destroyed, and the device closes last.
                Current current(context_);
                alDeleteSources(ALsizei(sources_.size()), sources_.data());
                alDeleteBuffers(1, &buffer_);
            }
            alcDestroyContext(context_);
        }
        if (device_) alcCloseDevice(device_);
    }
    bool ready() const { return context_ && render_; }
    void Frame() {
        Current current(context_);
        for (std::size_t i = 0; i < sources_.size(); ++i) {
            // Steps of 0.1 radian put source 0 at (20, 0, 0) and source 63 at 6.3 radians, just
            // past a full turn.
            float angle = float(i) * 0.1f;
            alSource3f(sources_[i], AL_POSITION, 20.f * std::cos(angle), 0.f, 20.f * std::sin(angle));
        }
        render_(device_, mix_.data(), 441);
    }

  private:
    // Makes a context current for a scope and puts back the one before it, even if that was none.
    struct Current {
        explicit Current(ALCcontext* mine) : previous(alcGetCurrentContext()) { alcMakeContextCurrent(mine); }
        ~Current() { alcMakeContextCurrent(previous); }
        ALCcontext* previous;
    };
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    LPALCRENDERSAMPLESSOFT render_ = nullptr;
    ALuint buffer_ = 0;
    std::vector<ALuint> sources_;
    std::vector<float> mix_;
};

/// A frame of 0.02 s (the sources moved on and, on the loopback device, 441 stereo frames mixed)
/// with 64 looping 3D sources spread around the listener, beside the same on OpenAL directly.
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
    // One update before the timed loop keeps the first handling of the 64 new sources out of the
    // figures.
    audio.Update(0.02f);
    RawOpenAl raw(*wind);
    if (!raw.ready()) {
        state.SkipWithError("no OpenAL loopback device");
        return;
    }
    bench_support::CompareWithLibrary(
        state, "openal_us", [&] { audio.Update(0.02f); }, [&] { raw.Frame(); });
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
        // Integer division lays the shots on a 10 by 10 grid: i = 37 lands at (7, 0, 3).
        for (int i = 0; i < 100; ++i) audio.PlayClipAtPoint(shot, {float(i % 10), 0.f, float(i / 10)}, 1.f);
        audio.Update(0.02f);
    }
}
BENCHMARK(BM_Start100OneShots)->Unit(benchmark::kMicrosecond);

}  // namespace
