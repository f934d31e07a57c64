/*
 * Holds PCM samples and uploads them to an OpenAL buffer when first asked for one. The buffer is
 * remembered with the device generation it was made under, and is reused or deleted only while
 * that generation is current.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioDevice.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(sampleRate, 1)) {}

AudioClip::~AudioClip() {
    if (buffer_ != 0 && AudioDevice::Live() && bufferDevice_ == AudioDevice::generation())
        alDeleteBuffers(1, &buffer_);
}

std::shared_ptr<const AudioClip> AudioClip::FromFloats(std::string name, const std::vector<float>& samples,
                                                       int sampleRate) {
    std::vector<std::int16_t> pcm(samples.size());
    // Clamping first keeps the product within 16 bits: 0.5 becomes 16384, and 2.0 becomes 32767
    // like 1.0.
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.f, 1.f) * 32767.f));
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), sampleRate);
}

unsigned AudioClip::DeviceBuffer() const {
    if (!AudioDevice::Live() || samples_.empty()) return 0;
    if (buffer_ != 0 && bufferDevice_ == AudioDevice::generation()) return buffer_;
    // Clears any earlier error, so the check below speaks only for alGenBuffers.
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(id, AL_FORMAT_MONO16, samples_.data(), ALsizei(samples_.size() * sizeof(std::int16_t)),
                 sampleRate_);
    buffer_ = id;
    bufferDevice_ = AudioDevice::generation();
    return buffer_;
}

}  // namespace engine
