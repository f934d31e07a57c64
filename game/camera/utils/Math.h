#pragma once
#include <array>
#include <limits>

#include "engine/base/Math.h"
#include "engine/render/Plane.h"

namespace engine {
class Camera;
}

namespace Game::Character::Utils {

/// A plane: every point p with dot(normal, p) + distance = 0.
using Plane = engine::Plane;

/// Angle and vector maths of the camera. Angles are in radians unless a name says degrees.
class Math {
  public:
    /// No speed limit for SmoothDamp.
    static constexpr float Unlimited = std::numeric_limits<float>::infinity();

    /// rotX = atan2(dir.x, dir.z) (heading), rotZ = atan2(dir.y, |dir.xz|) (elevation, up > 0).
    static void ToSpherical(const engine::Vector3& dir, float& rotX, float& rotZ);
    /// dir = (cos rotZ sin rotX, sin rotZ, cos rotZ cos rotX): the inverse of ToSpherical for
    /// unit vectors.
    static void ToCartesian(float rotX, float rotZ, engine::Vector3& dir);
    /// (v.x, 0, v.z) normalised; the zero vector when v is (nearly) vertical or zero.
    static engine::Vector3 VectorXZ(const engine::Vector3& v);
    /// Removes the roll: rot := the rotation looking along rot's forward with world up.
    static void CorrectRotationUp(engine::Quaternion& rot);

    /// Critically damped smoothing of current toward target; currentVelocity is kept by the
    /// caller between calls. smoothTime in seconds (at least 0.0001), maxSpeed in units per
    /// second (Unlimited for none), deltaTime in seconds. Never passes the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    /// The 3D form: the change is limited by its length and the target is never passed.
    static engine::Vector3 SmoothDamp(const engine::Vector3& current, const engine::Vector3& target,
                                      engine::Vector3& currentVelocity, float smoothTime, float maxSpeed,
                                      float deltaTime);
    /// The scalar form for angles in degrees, along the shorter way round.
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);
    /// The difference target - current in degrees, in [-180, 180].
    static float DeltaAngle(float current, float target);
    /// The angle of the rotation q (any length), degrees 0..180. Taken from the sine and cosine
    /// of the half angle together: the arc cosine of w alone reads every rotation below about
    /// 0.16 degrees as none in single precision.
    static float RotationAngle(const engine::Quaternion& q);
    /// The angle of the rotation from a to b, degrees 0..180.
    static float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b);

    /// exp(ln x * n): x to the power n for x > 0.
    static float ExpN(float x, float n);
    /// (clamp(a, min, max) - min) / (max - min) when max > min, else 1.
    static float NormalizeValueInRange(float a, float min, float max);
    /// min + clamp(a, 0, 1) * (max - min).
    static float DeNormalizeValueInRange(float a, float min, float max);
    /// min <= a <= max.
    static bool IsInRange(float a, float min, float max);
    /// Adds 2 pi once when angle < -pi, then subtracts 2 pi once when angle > pi.
    static void ToPIRange(float& angle);
    /// x squared.
    static float Sqr(float x) { return x * x; }
    /// val moved toward target by timeRel * speedPerSec, never past it.
    static float ConvergeToValue(float target, float val, float timeRel, float speedPerSec);
    /// The four corners of the near plane, each where the near plane meets two neighbouring
    /// side planes. `planes` in the order left, right, bottom, top, near, far; the corners in
    /// the order (left, bottom), (right, bottom), (right, top), (left, top).
    static std::array<engine::Vector3, 4> GetNearPlanePoints(const std::array<Plane, 6>& planes);
    /// The near plane corners of the camera's view frustum, in the order above.
    static std::array<engine::Vector3, 4> GetNearPlanePoints(const engine::Camera& camera);
    /// The common point of three planes; the zero vector when two of them are parallel.
    static engine::Vector3 Intersection3Planes(const Plane& p0, const Plane& p1, const Plane& p2);
};

}  // namespace Game::Character::Utils
