/*
 * Supplies the game's random numbers from one shared generator, whose fixed starting seed repeats
 * the same sequence until Seed is called.
 */
#include "engine/base/Random.h"

namespace engine {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(20261227u);
    return generator;
}

void Random::Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    if (max < min) std::swap(min, max);
    // The distribution excludes its upper bound, so nextafter moves it one float up.
    return std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.f))(Generator());
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Value() {
    return Range(0.f, 1.f);
}

}  // namespace engine
