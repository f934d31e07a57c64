#pragma once
#include "camera/effects/SpringEffect.h"

namespace Game::Character {

/// The landing dip: a spring pushed for a few frames that lowers the camera, by at most 2 units
/// for hard landings and less for soft ones.
class Fall : public SpringEffect {
  public:
    /// Added to the spring's velocity once per frame for ForceFrames frames; default 0.
    float Force = 0.f;
    /// Frames of push; default 0.
    int ForceFrames = 0;
    /// Landing speed, units per second; set by the caller before each play; default 0.
    float ImpactVelocity = 0.f;
    Spring spring;
    /// Frames of push left.
    float frameCounter = 0.f;
    /// The deepest dip of this landing: 2 * clamp(ImpactVelocity / 10, 0, 1); world units.
    float DistanceMax = 0.f;

    void Init() override;

  protected:
    void OnPlay() override;
    /// Pushes, steps the spring and lowers the camera by min(d, DistanceMax) times the envelope.
    void OnUpdate() override;
};

}  // namespace Game::Character
