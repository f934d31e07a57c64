#pragma once
#include <array>

namespace Game::Character {

/// Classic two-dimensional Perlin gradient noise. Each instance draws its permutation and
/// gradient tables when it is made, from a generator seeded by the game's random numbers, so the
/// noise follows the game's seed.
class Perlin {
  public:
    static constexpr int B = 256;
    static constexpr int BM = 255;
    static constexpr int N = 4096;

    Perlin();

    /// The noise at (x, y), in about [-0.7, 0.7]; 0 on every lattice point.
    float Noise(float x, float y) const;

  private:
    std::array<int, B + B + 2> p{};
    std::array<float, B + B + 2> g1{};
    std::array<std::array<float, 2>, B + B + 2> g2{};
    std::array<std::array<float, 3>, B + B + 2> g3{};
};

}  // namespace Game::Character
