#pragma once
#include "camera/effects/CameraEffect.h"

namespace Game::Character {

/// The shared motion of the sprint shake and the earthquake: smooth noise on the camera's
/// world rotation, scaled by Size and the envelope.
class NoiseShake : public CameraEffect {
  public:
    /// Shake amplitude, degrees; default 1.
    float Size = 1.f;
    /// Shake speed; default 10.
    float Speed = 10.f;
    /// The rotation offset applied in the previous frame, Euler degrees.
    engine::Vector3 diff{0.f};
    /// The shake amplitude of the frame.
    float size = 0.f;

  protected:
    void OnPlay() override { diff = engine::Vector3(0.f); }
    void OnUpdate() override;
};

}  // namespace Game::Character
