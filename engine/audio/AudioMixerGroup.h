#pragma once
#include <string>

namespace engine {

/// A volume group of the mixer: every source that outputs to it is scaled by its volume (and its
/// parent's), and held where it is while the group is paused. Groups are owned by the world's
/// AudioSystem and live as long as it does.
class AudioMixerGroup {
  public:
    explicit AudioMixerGroup(std::string name, AudioMixerGroup* parent = nullptr)
        : name_(std::move(name)), parent_(parent) {}

    const std::string& name() const { return name_; }
    AudioMixerGroup* parent() const { return parent_; }
    /// The group's own scale, 0..1; default 1.
    float volume = 1.f;
    /// While set, the group's sources stop advancing and are not heard; they resume in place.
    bool paused = false;

    /// The volume times every parent's.
    float EffectiveVolume() const { return volume * (parent_ ? parent_->EffectiveVolume() : 1.f); }
    bool EffectivePaused() const { return paused || (parent_ && parent_->EffectivePaused()); }

  private:
    std::string name_;
    AudioMixerGroup* parent_;
};

}  // namespace engine
