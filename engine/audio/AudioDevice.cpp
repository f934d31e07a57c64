/*
 * Owns the process's single OpenAL device and context, held in one function-local state. Opening
 * tries playback, then loopback, then settles for silence, and the outcome decides whether other
 * calls reach OpenAL. Each context made raises a generation number by which buffers are matched to
 * their context. An exit handler closes everything and leaves the output silent.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <cstdlib>

#include "engine/base/Log.h"

namespace engine {
namespace {

struct DeviceState {
    AudioOutput output = AudioOutput::None;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::uint64_t generation = 0;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

// On failure the context is null again but the device stays open, for the caller to close.
bool MakeContext(DeviceState& s, const ALCint* attributes) {
    s.context = alcCreateContext(s.device, attributes);
    if (!s.context || !alcMakeContextCurrent(s.context)) {
        if (s.context) alcDestroyContext(s.context);
        s.context = nullptr;
        return false;
    }
    // Distance attenuation is ours (AudioVoice), so it is the same with and without a device;
    // OpenAL only pans.
    alDistanceModel(AL_NONE);
    // The first context gets generation 1, so a clip's initial 0 never matches a real one.
    ++s.generation;
    return true;
}

bool OpenPlayback(DeviceState& s) {
    s.device = alcOpenDevice(nullptr);
    if (!s.device) return false;
    if (MakeContext(s, nullptr)) return true;
    alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
}

bool OpenLoopback(DeviceState& s) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    // Kept in the state because Render calls it for every mix; the other two entry points are
    // needed only while opening.
    s.renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !supported || !s.renderSamples) return false;
    s.device = open(nullptr);
    if (!s.device) return false;
    // Pairs of name and value ended by a 0. The rate, stereo layout and float type must match what
    // Render asks for, as its buffer is sized and typed for them.
    const ALCint attributes[] = {ALC_FREQUENCY,
                                 AudioDevice::kRate,
                                 ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    if (supported(s.device, AudioDevice::kRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) &&
        MakeContext(s, attributes))
        return true;
    alcCloseDevice(s.device);
    s.device = nullptr;
    return false;
}

/// At exit: the device is closed and later calls (clips freed by static destructors) see Silent.
void CloseAtExit() {
    // The context is made non-current before it is destroyed, and destroyed before its device is
    // closed. Setting Silent last makes Live() false, so a clip freed later skips its OpenAL
    // delete.
    DeviceState& s = State();
    if (s.context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
    }
    if (s.device) alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    s.output = AudioOutput::Silent;
}

}  // namespace

AudioOutput AudioDevice::Open(bool allowPlayback, bool allowLoopback) {
    DeviceState& s = State();
    // Any earlier outcome is final, Silent included: a later call with other arguments does not
    // try again, and the exit handler is registered once.
    if (s.output != AudioOutput::None) return s.output;
    std::atexit(CloseAtExit);
    if (allowPlayback && OpenPlayback(s)) {
        s.output = AudioOutput::Playback;
        Log::Info("Sound: playing on the default device");
    } else if (allowLoopback && OpenLoopback(s)) {
        s.output = AudioOutput::Loopback;
        Log::Info("Sound: no playback device, mixing silently in memory");
    } else {
        s.output = AudioOutput::Silent;
        Log::Warning("Sound: no OpenAL device; the game runs without sound");
    }
    return s.output;
}

AudioOutput AudioDevice::output() {
    return State().output;
}

bool AudioDevice::Live() {
    AudioOutput o = State().output;
    return o == AudioOutput::Playback || o == AudioOutput::Loopback;
}

std::uint64_t AudioDevice::generation() {
    return State().generation;
}

void AudioDevice::Render(int frames, std::vector<float>& out) {
    // Two floats per frame, so 441 frames give 882 values. Zeroing first means every output but
    // Loopback returns silence, and a negative count gives an empty buffer.
    out.assign(std::size_t(frames > 0 ? frames : 0) * 2, 0.f);
    DeviceState& s = State();
    if (s.output == AudioOutput::Loopback && frames > 0) s.renderSamples(s.device, out.data(), frames);
}

float AudioDevice::Level(const std::vector<float>& samples) {
    if (samples.empty()) return 0.f;
    double sum = 0.0;
    // Summed in double to keep precision over long buffers; samples 0.6 and 0.8 give a mean square
    // of 0.5 and a level of about 0.707.
    for (float v : samples) sum += double(v) * v;
    return float(std::sqrt(sum / double(samples.size())));
}

}  // namespace engine
