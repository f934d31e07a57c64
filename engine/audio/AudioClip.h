#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// A named piece of mono 16-bit PCM audio. Clips are shared (std::shared_ptr<const AudioClip>)
/// by every source that plays them; the device buffer is made the first time a clip plays on a
/// device and freed with the clip.
class AudioClip {
  public:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sampleRate);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// Makes a shared clip from samples in -1..1 (clamped).
    static std::shared_ptr<const AudioClip> FromFloats(std::string name, const std::vector<float>& samples,
                                                       int sampleRate);

    const std::string& name() const { return name_; }
    /// Length in seconds.
    float length() const { return sampleRate_ > 0 ? float(samples_.size()) / float(sampleRate_) : 0.f; }
    /// Samples per second.
    int frequency() const { return sampleRate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

    /// The device buffer holding the samples; made on first call with a live device, 0 without.
    unsigned DeviceBuffer() const;

  private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sampleRate_;
    mutable unsigned buffer_ = 0;
    mutable std::uint64_t bufferDevice_ = 0;  ///< the device generation the buffer belongs to
};

using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace engine
