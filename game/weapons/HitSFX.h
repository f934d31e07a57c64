#pragma once
#include "weapons/BaseHitEffect.h"

namespace Game::Weapons {

/// A standalone blood effect of a scene: splashes from its templates, else its emitters.
class BloodSFX : public BloodSplashEffect<BloodSFX> {
  public:
    static constexpr const char* ClassName = "BloodSFX";
};

/// A standalone sparks effect: its emitters at the point.
class SparksSFX : public SharedHitEffect<SparksSFX> {
  public:
    static constexpr const char* ClassName = "SparksSFX";
};

/// A standalone water spray: its emitters at the point.
class WaterSpraySFX : public SharedHitEffect<WaterSpraySFX> {
  public:
    static constexpr const char* ClassName = "WaterSpraySFX";
};

}  // namespace Game::Weapons
