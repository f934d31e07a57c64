#pragma once
#include <memory>

#include "engine/base/Math.h"

namespace Game::Character {

class FractalNoise;

/// Smooth noise over game time for the camera shakes.
class SmoothRandom {
  public:
    /// Three decorrelated tracks of one noise field at game time * 0.01 * speed; the same
    /// vector every frame for speed 0.
    static engine::Vector3 GetVector3(float speed);

  private:
    /// The noise field, made on first use.
    static FractalNoise& Noise();
    static std::unique_ptr<FractalNoise> s_Noise;
};

}  // namespace Game::Character
