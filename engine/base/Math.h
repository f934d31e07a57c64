#pragma once
// The game's vector conventions on GLM: y up, z forward, x right; Euler angles in degrees
// (x pitch, positive looking down; y heading; z roll), applied z first, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

namespace Vec3 {
inline constexpr Vector3 Zero{0.f, 0.f, 0.f};
inline constexpr Vector3 One{1.f, 1.f, 1.f};
inline constexpr Vector3 Up{0.f, 1.f, 0.f};
inline constexpr Vector3 Down{0.f, -1.f, 0.f};
inline constexpr Vector3 Forward{0.f, 0.f, 1.f};
inline constexpr Vector3 Back{0.f, 0.f, -1.f};
inline constexpr Vector3 Right{1.f, 0.f, 0.f};
inline constexpr Vector3 Left{-1.f, 0.f, 0.f};
}  // namespace Vec3

/// The rotation that does nothing.
inline Quaternion Identity() {
    return Quaternion(1.f, 0.f, 0.f, 0.f);
}
/// Rotation from Euler degrees, applied z, then x, then y.
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
/// Euler degrees (each in [0, 360)) of a rotation, the inverse of Euler().
Vector3 EulerAngles(const Quaternion& q);
/// Rotation of `degrees` about `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward (z) is `forward` and whose up is as close to `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::Up);
/// Unsigned angle between two vectors in degrees.
float Angle(const Vector3& a, const Vector3& b);
/// Linear step from a toward b by at most maxDelta.
float MoveTowards(float current, float target, float maxDelta);

}  // namespace engine
