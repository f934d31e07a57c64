#pragma once
#include "camera/effects/CameraEffect.h"
#include "camera/effects/Spring.h"

namespace Game::Character {

/// The shared tuning of the effects that move the camera with a spring.
class SpringEffect : public CameraEffect {
  public:
    /// Spring mass; default 0 (no motion), the scene sets a positive one.
    float Mass = 0.f;
    /// Start displacement, world units; default 0.
    float Distance = 0.f;
    /// Spring constant; default 0.
    float Strength = 0.f;
    /// Velocity damping; default 0.
    float Damping = 0.f;

  protected:
    /// Sets `spring` up from the four values, at rest.
    void SetupSpring(Spring& spring) const { spring.Setup(Mass, Distance, Strength, Damping); }
};

}  // namespace Game::Character
