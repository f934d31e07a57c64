#pragma once
#include <memory>
#include <vector>

#include "camera/effects/Perlin.h"

namespace Game::Character {

/// Fractal sums of Perlin noise.
class FractalNoise {
  public:
    /// H: roughness exponent; lacunarity: frequency step per octave; octaves: their number, the
    /// fraction weighing a last partial octave; noise: the source (a new one when null).
    FractalNoise(float H, float lacunarity, float octaves, std::shared_ptr<Perlin> noise = nullptr);

    /// The hybrid multifractal of the noise at (x, y): each octave weighted by the running
    /// product of the previous ones, offset added to every full octave's sample.
    float HybridMultifractal(float x, float y, float offset) const;

    /// One weight per octave and one more; all lacunarity^-H.
    std::vector<float> m_Exponent;
    int m_IntOctaves = 0;
    float m_Lacunarity = 0.f;
    std::shared_ptr<Perlin> m_Noise;
    float m_Octaves = 0.f;
};

}  // namespace Game::Character
