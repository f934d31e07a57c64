#pragma once
#include "engine/audio/AudioVoice.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

/// A sound on an object: an AudioVoice placed at its object's position each frame. It plays
/// only while its object is active and it is enabled; disabling stops it (as a pooled object
/// parked again falls silent). The world's AudioSystem mixes it after OnLateFrame.
class AudioSource : public Component, public AudioVoice {
  public:
    /// Starts playing when enabled; default off.
    bool playOnAwake = false;

    void OnEnable() override;
    void OnDisable() override;
    ~AudioSource() override;

  private:
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
