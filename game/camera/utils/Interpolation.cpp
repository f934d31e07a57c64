/*
 * Evaluates the curves that are too long for the header; all are pure functions of their
 * arguments.
 */
#include "camera/utils/Interpolation.h"

#include <algorithm>
#include <cmath>

namespace Game::Character::Utils {

float Interpolation::LerpExpN(float a, float b, float t, float n) {
    // For n = 2 and t = 0.5 the weight is 0.25. At t = 0 the logarithm is minus infinity, which
    // gives weight 0 for positive n; a negative t gives NaN.
    return Mix(a, b, std::exp(std::log(t) * n));
}

float Interpolation::EaseInOutCubic(float t, float b, float c, float d) {
    // Time is scaled so that each half of the curve spans 1; d must not be 0. With b = 0, c = 10,
    // d = 2, t = 0.5 gives 0.625 and t = 1.5 gives 9.375.
    float u = t / (d / 2.f);
    if (u < 1.f) return c / 2.f * u * u * u + b;
    u -= 2.f;
    return c / 2.f * (u * u * u + 2.f) + b;
}

float Interpolation::Cubic(float y0, float y1, float y2, float y3, float t) {
    float t2 = t * t;
    // At t = 1 the coefficients cancel to y2.
    float a0 = y3 - y2 - y0 + y1;
    float a1 = y0 - y1 - a0;
    float a2 = y2 - y0;
    return a0 * t * t2 + a1 * t2 + a2 * t + y1;
}

namespace {
template <class T>
T CatmullRomOf(const T& p0, const T& p1, const T& p2, const T& p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return 0.5f * (2.f * p1 + (p2 - p0) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 +
                   (3.f * p1 - p0 - 3.f * p2 + p3) * t3);
}
}  // namespace

float Interpolation::CatmullRom(float p0, float p1, float p2, float p3, float t) {
    return CatmullRomOf(p0, p1, p2, p3, t);
}

engine::Vector3 Interpolation::CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                          const engine::Vector3& p2, const engine::Vector3& p3, float t) {
    return CatmullRomOf(p0, p1, p2, p3, t);
}

float Interpolation::InterpolateTowards(float pPrev, float pNext, float pSpeed, float pDt) {
    // The result is a step to add to pPrev, not the new value: from 0 to 10 at speed 4 over 0.5 it
    // is 2.
    float step = pNext - pPrev;
    float limit = pSpeed * pDt;
    return pNext >= 0.f ? std::min(step, limit) : std::max(step, -limit);
}

}  // namespace Game::Character::Utils
