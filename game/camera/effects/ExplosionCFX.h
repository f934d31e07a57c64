#pragma once
#include "camera/effects/SpringEffect.h"

namespace Game::Character {

/// An explosion: a noise shake of the rotation and a spring push of the camera toward the
/// explosion's position.
class ExplosionCFX : public SpringEffect {
  public:
    /// The explosion's world position.
    engine::Vector3 position{0.f};
    /// Shake amplitude, degrees; default 1.
    float Size = 1.f;
    /// Shake speed; default 10.
    float Speed = 10.f;
    /// The shake amplitude of the frame.
    float size = 0.f;
    Spring posSpring;
    /// Unit vector from the camera toward position at Play; zero when they coincide.
    engine::Vector3 v0{0.f};
    /// The rotation offset applied in the previous frame, Euler degrees.
    engine::Vector3 diff{0.f};

  protected:
    void OnPlay() override;
    void OnUpdate() override;
};

}  // namespace Game::Character
