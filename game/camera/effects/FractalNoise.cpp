/*
 * Sums Perlin samples at changing frequencies, where each later octave's share depends on how
 * strong the earlier ones were. The constructor fixes the octave weights, and HybridMultifractal
 * only reads them.
 */
#include "camera/effects/FractalNoise.h"

#include <algorithm>
#include <cmath>

namespace Game::Character {

FractalNoise::FractalNoise(float H, float lacunarity, float octaves, std::shared_ptr<Perlin> noise)
    : m_IntOctaves(int(octaves)),
      m_Lacunarity(lacunarity),
      m_Noise(noise ? std::move(noise) : std::make_shared<Perlin>()),
      m_Octaves(octaves) {
    m_Exponent.assign(std::size_t(std::max(m_IntOctaves, 0) + 1), std::pow(lacunarity, -H));
}

float FractalNoise::HybridMultifractal(float x, float y, float offset) const {
    float result = (m_Noise->Noise(x, y) + offset) * m_Exponent[0];
    float weight = result;
    x *= m_Lacunarity;
    y *= m_Lacunarity;
    int i = 1;
    for (; i < m_IntOctaves; ++i) {
        // Capped at 1 so that strong earlier octaves cannot amplify later ones.
        weight = std::min(weight, 1.f);
        const float signal = (m_Noise->Noise(x, y) + offset) * m_Exponent[std::size_t(i)];
        weight *= signal;
        result += weight;
        x *= m_Lacunarity;
        y *= m_Lacunarity;
    }
    // The last index is at most m_IntOctaves, which m_Exponent holds.
    const std::size_t last = std::min(std::size_t(i), m_Exponent.size() - 1);
    // With 8.36 octaves the loop ends after 8, and the ninth sample counts 0.36 times its weight,
    // without offset.
    result += (m_Octaves - float(m_IntOctaves)) * m_Noise->Noise(x, y) * m_Exponent[last];
    return result;
}

}  // namespace Game::Character
