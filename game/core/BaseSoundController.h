#pragma once
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

/// Makes the audio source on its object follow the stored volumes: the sound volume (in-game or
/// interface) times VolumeEffect, and the music volume as well for a music player. A music player
/// hears music changes at once, not only at the next sound change.
class BaseSoundController : public engine::Component {
  public:
    /// Scale of this source, default 1.
    float VolumeEffect = 1.f;
    /// Follows the in-game sound volume (silent and held during a pause) instead of the interface one.
    bool IsInGameSound = false;
    /// Also scaled by the music volume.
    bool IsMusicPlayer = false;

    void OnCreate() override;

  private:
    void Apply();

    engine::Ref<engine::AudioSource> source_;
    float sound_ = 1.f;  ///< the sound value last given to this controller
    float music_ = 1.f;  ///< the music value last given
};
