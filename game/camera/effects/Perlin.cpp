/*
 * Computes gradient noise by hashing the four lattice corners around a point to stored gradients
 * and blending their contributions. The constructor fills and shuffles the tables once; Noise only
 * reads them, so equal inputs on one instance give equal results.
 */
#include "camera/effects/Perlin.h"

#include <cmath>
#include <random>

#include "engine/base/Random.h"

namespace Game::Character {

namespace {

/// Uniform in 0..511 mapped to [-1, 1).
float Gradient(std::mt19937& random) {
    // The cast to int comes before the subtraction, as an unsigned value below 256 would wrap. A
    // draw of 0 gives -1, 511 gives 255/256.
    return float(int(random() % (2 * Perlin::B)) - Perlin::B) / Perlin::B;
}

/// Unit length; a zero vector stays zero.
template <std::size_t Size>
void Normalize(std::array<float, Size>& v) {
    float sum = 0.f;
    for (float c : v) sum += c * c;
    const float length = std::sqrt(sum);
    if (length <= 0.f) return;
    for (float& c : v) c /= length;
}

float SCurve(float t) {
    return t * t * (3.f - 2.f * t);
}
float Lerp(float t, float a, float b) {
    return a + t * (b - a);
}

/// The lattice cell of one coordinate and the offsets from its two corners.
struct Lattice {
    int b0, b1;
    float r0, r1;
};
Lattice Setup(float coordinate) {
    // The shift by N makes truncation act as floor for coordinates down to -4096. For -0.25, t is
    // 4095.75: corners 255 and 0, offsets 0.75 and -0.25.
    const float t = coordinate + float(Perlin::N);
    const int cell = int(t);
    return {cell & Perlin::BM, (cell + 1) & Perlin::BM, t - float(cell), t - float(cell) - 1.f};
}

}  // namespace

Perlin::Perlin() {
    std::mt19937 random(std::uint32_t(engine::Random::Generator()()));
    int i = 0;
    // The order of draws decides the tables for a seed, so an added or dropped draw changes the
    // noise.
    for (; i < B; ++i) {
        p[std::size_t(i)] = i;
        g1[std::size_t(i)] = Gradient(random);
        for (float& c : g2[std::size_t(i)]) c = Gradient(random);
        Normalize(g2[std::size_t(i)]);
        for (float& c : g3[std::size_t(i)]) c = Gradient(random);
        Normalize(g3[std::size_t(i)]);
    }
    while (--i) {
        const std::size_t j = random() % B;
        std::swap(p[std::size_t(i)], p[j]);
    }
    // The repeated start lets Noise index p with i + b0, up to 510, without masking.
    for (std::size_t k = 0; k < B + 2; ++k) {
        p[B + k] = p[k];
        g1[B + k] = g1[k];
        g2[B + k] = g2[k];
        g3[B + k] = g3[k];
    }
}

float Perlin::Noise(float x, float y) const {
    const Lattice lx = Setup(x);
    const Lattice ly = Setup(y);
    const int i = p[std::size_t(lx.b0)];
    const int j = p[std::size_t(lx.b1)];
    const auto& q00 = g2[std::size_t(p[std::size_t(i + ly.b0)])];
    const auto& q10 = g2[std::size_t(p[std::size_t(j + ly.b0)])];
    const auto& q01 = g2[std::size_t(p[std::size_t(i + ly.b1)])];
    const auto& q11 = g2[std::size_t(p[std::size_t(j + ly.b1)])];
    const float sx = SCurve(lx.r0);
    const float sy = SCurve(ly.r0);
    const float a = Lerp(sx, lx.r0 * q00[0] + ly.r0 * q00[1], lx.r1 * q10[0] + ly.r0 * q10[1]);
    const float b = Lerp(sx, lx.r0 * q01[0] + ly.r1 * q01[1], lx.r1 * q11[0] + ly.r1 * q11[1]);
    return Lerp(sy, a, b);
}

}  // namespace Game::Character
