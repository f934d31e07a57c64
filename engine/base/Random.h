#pragma once
#include <cstdint>
#include <random>

namespace engine {

/// The one seedable generator every random choice of the game draws from (`--seed`).
class Random {
  public:
    static void Seed(std::uint64_t seed);
    /// Uniform in [min, max] for floats.
    static float Range(float min, float max);
    /// Uniform in [min, max) for ints; min when max <= min.
    static int Range(int min, int max);
    /// Uniform in [0, 1].
    static float Value();
    static std::mt19937_64& Generator();
};

}  // namespace engine
