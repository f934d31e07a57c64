/*
 * Builds rotations from Euler angles, an axis or a direction, and turns them back into Euler
 * angles. Euler and EulerAngles must keep the same y, x, z product order, or a round trip would no
 * longer give the same rotation.
 */
#include "engine/base/Math.h"

#include <cmath>

namespace engine {

Quaternion Euler(const Vector3& degrees) {
    Vector3 r = glm::radians(degrees);
    Quaternion qx = glm::angleAxis(r.x, Vec3::Right);
    Quaternion qy = glm::angleAxis(r.y, Vec3::Up);
    Quaternion qz = glm::angleAxis(r.z, Vec3::Forward);
    return qy * qx * qz;
}

namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.f);
    if (d < 0.f) d += 360.f;
    // Adding 360 to a tiny negative angle can round to exactly 360, which has to become 0 to stay
    // in range.
    return d >= 360.f ? 0.f : d;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& q) {
    // Matrix of R = Ry * Rx * Rz; pitch comes from the forward vector's y.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin would return NaN.
    sx = glm::clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking almost straight up or down, heading and roll turn about the same axis, so roll
        // is set to 0 and heading takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return Identity();
    Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    // When `up` is parallel to `forward` or zero, another axis stands in, chosen so that it isn't
    // parallel to `f`.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.999f ? Vec3::Up : Vec3::Forward, f);
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vector3& a, const Vector3& b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.f;
    float c = glm::clamp(glm::dot(a, b) / denom, -1.f, 1.f);
    return glm::degrees(std::acos(c));
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returns the target itself, so steps never overshoot: from 0 to 10 by 3 gives 3, 6, 9, 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
