#pragma once
#include "engine/base/Math.h"

namespace Game::Character::Utils {

/// Interpolation curves. Each Lerp* returns (1 - w) a + w b with a weight w of t; the 2D and
/// 3D forms weigh every coordinate alike. At w = 1 the result is exactly b.
class Interpolation {
  public:
    /// w = t, not clamped.
    static float Lerp(float a, float b, float t) { return Mix(a, b, t); }

    /// w = 3t^2 - 2t^3 (smoothstep).
    static float LerpS(float a, float b, float t) { return Mix(a, b, WeightS(t)); }
    static engine::Vector2 LerpS(const engine::Vector2& a, const engine::Vector2& b, float t) {
        return Mix(a, b, WeightS(t));
    }
    static engine::Vector3 LerpS(const engine::Vector3& a, const engine::Vector3& b, float t) {
        return Mix(a, b, WeightS(t));
    }

    /// w = t + t^2 - t^3: linear start, flat end (the parameter tables' blend).
    static float LerpS2(float a, float b, float t) { return Mix(a, b, WeightS2(t)); }
    static engine::Vector2 LerpS2(const engine::Vector2& a, const engine::Vector2& b, float t) {
        return Mix(a, b, WeightS2(t));
    }
    static engine::Vector3 LerpS2(const engine::Vector3& a, const engine::Vector3& b, float t) {
        return Mix(a, b, WeightS2(t));
    }

    /// w = 1 - t - t^2 + t^3: 1 at t = 0 and 0 at t = 1, so the curve runs from b to a.
    static float LerpS3(float a, float b, float t) { return Mix(a, b, WeightS3(t)); }
    static engine::Vector2 LerpS3(const engine::Vector2& a, const engine::Vector2& b, float t) {
        return Mix(a, b, WeightS3(t));
    }
    static engine::Vector3 LerpS3(const engine::Vector3& a, const engine::Vector3& b, float t) {
        return Mix(a, b, WeightS3(t));
    }

    /// w = t^n, computed as exp(ln t * n).
    static float LerpExpN(float a, float b, float t, float n);

    /// Cubic ease in and out from b by change c over duration d, at time t.
    static float EaseInOutCubic(float t, float b, float c, float d);
    /// The four-point cubic between y1 (t = 0) and y2 (t = 1).
    static float Cubic(float y0, float y1, float y2, float y3, float t);
    /// The Catmull-Rom spline between p1 (t = 0) and p2 (t = 1).
    static float CatmullRom(float p0, float p1, float p2, float p3, float t);
    static engine::Vector3 CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                      const engine::Vector3& p2, const engine::Vector3& p3, float t);
    /// The step to apply: pNext - pPrev, limited to at most pSpeed * pDt when pNext >= 0 and to
    /// at least -pSpeed * pDt when pNext < 0.
    static float InterpolateTowards(float pPrev, float pNext, float pSpeed, float pDt);

    /// The weights of LerpS, LerpS2 and LerpS3.
    static float WeightS(float t) { return t * t * (3.f - 2.f * t); }
    static float WeightS2(float t) { return t + t * t - t * t * t; }
    static float WeightS3(float t) { return 1.f - t - t * t + t * t * t; }

  private:
    template <class T>
    static T Mix(const T& a, const T& b, float w) {
        return a * (1.f - w) + b * w;
    }
};

}  // namespace Game::Character::Utils
