/*
 * Vector, angle, smoothing and frustum calculations for the camera. The functions keep no state:
 * smoothing velocities belong to the caller, who must pass the same variable back on every step.
 * SmoothDampAngle() reduces an angle to the scalar SmoothDamp() by way of DeltaAngle(), and the
 * near-plane corners come from intersecting frustum planes three at a time. Spherical angles and
 * ToPIRange() are in radians, while the quaternion angles and DeltaAngle() are in degrees.
 */
#include "camera/utils/Math.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GeometryUtility.h"

namespace Game::Character::Utils {

using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265358979f;
}  // namespace

void Math::ToSpherical(const Vector3& dir, float& rotX, float& rotZ) {
    // rotX is the heading around the y axis, measured from +z towards +x, and rotZ is the
    // elevation. The length of dir does not matter: (1, 0, 1) gives pi/4 and 0.
    rotX = std::atan2(dir.x, dir.z);
    rotZ = std::atan2(dir.y, std::sqrt(dir.x * dir.x + dir.z * dir.z));
}

void Math::ToCartesian(float rotX, float rotZ, Vector3& dir) {
    dir = Vector3(std::cos(rotZ) * std::sin(rotX), std::sin(rotZ), std::cos(rotZ) * std::cos(rotX));
}

Vector3 Math::VectorXZ(const Vector3& v) {
    Vector3 flat(v.x, 0.f, v.z);
    // A nearly vertical vector has no usable heading, so it gives zero instead of a division by a
    // tiny length.
    float length = glm::length(flat);
    return length > 1e-5f ? flat / length : Vector3(0.f);
}

void Math::CorrectRotationUp(engine::Quaternion& rot) {
    // Rebuilding from the forward direction alone keeps heading and pitch and removes roll.
    rot = engine::LookRotation(rot * engine::Vec3::Forward, engine::Vec3::Up);
}

float Math::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                       float deltaTime) {
    float s = std::max(0.0001f, smoothTime);
    float omega = 2.f / s;
    float x = omega * deltaTime;
    // Approximates exp(-x), the decay of a critically damped spring. For smoothTime 0.2 and a step
    // of 0.02, x is 0.2 and k about 0.819; a gap of 1 from rest then closes by about 0.017.
    float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * s;
    // Limiting the gap limits the speed: maxSpeed 5 with smoothTime 0.2 treats a gap of 10 as 1.
    float change = std::clamp(current - target, -maxChange, maxChange);
    float goal = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * k;
    float output = goal + (change + temp) * k;
    // Compares with the real target, not the limited goal. Going from 0 to 10, an output of 10.2
    // snaps to 10 and the velocity is cleared, so the spring does not swing back.
    if ((target - current > 0.f) == (output > target)) {
        output = target;
        currentVelocity = 0.f;
    }
    return output;
}

Vector3 Math::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                         float smoothTime, float maxSpeed, float deltaTime) {
    float s = std::max(0.0001f, smoothTime);
    float omega = 2.f / s;
    float x = omega * deltaTime;
    float k = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = current - target;
    float maxChange = maxSpeed * s;
    float length = glm::length(change);
    // Scaling the whole vector keeps its direction; limiting each coordinate separately would bend
    // the path.
    if (length > maxChange) change *= maxChange / length;
    Vector3 goal = current - change;
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * k;
    Vector3 output = goal + (change + temp) * k;
    // Passed the target when it lies on the far side of the target, seen from the start.
    if (glm::dot(target - current, output - target) > 0.f) {
        output = target;
        currentVelocity = Vector3(0.f);
    }
    return output;
}

float Math::RotationAngle(const engine::Quaternion& q) {
    const float sine = glm::length(engine::Vector3(q.x, q.y, q.z));
    // q and -q are the same rotation, so the absolute value of w keeps the result within 0 to 180
    // degrees.
    return 2.f * std::atan2(sine, std::fabs(q.w)) * 57.29578f;
}

float Math::AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    // For unit quaternions the conjugate is the inverse, so the product is the rotation leading
    // from a to b.
    return RotationAngle(glm::conjugate(a) * b);
}

float Math::DeltaAngle(float current, float target) {
    // Takes the shorter way round: 350 to 10 gives -340, then 20, while 10 to 350 gives 340, then
    // -20.
    float delta = std::fmod(target - current, 360.f);
    if (delta < 0.f) delta += 360.f;
    return delta > 180.f ? delta - 360.f : delta;
}

float Math::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The target is shifted to its nearest equivalent, so the result can leave 0 to 360: from 350
    // towards 10 it heads for 370.
    return SmoothDamp(current, current + DeltaAngle(current, target), currentVelocity, smoothTime, maxSpeed,
                      deltaTime);
}

float Math::ExpN(float x, float n) {
    return std::exp(std::log(x) * n);
}

float Math::NormalizeValueInRange(float a, float min, float max) {
    // An empty or reversed range gives 1, which avoids dividing by zero. Otherwise 15 in 10 to 30
    // gives 0.25.
    if (!(max > min)) return 1.f;
    return (std::clamp(a, min, max) - min) / (max - min);
}

float Math::DeNormalizeValueInRange(float a, float min, float max) {
    return min + std::clamp(a, 0.f, 1.f) * (max - min);
}

bool Math::IsInRange(float a, float min, float max) {
    return min <= a && a <= max;
}

void Math::ToPIRange(float& angle) {
    // Corrects by one turn only, so the input must lie within three pi of zero.
    if (angle < -kPi) angle += 2.f * kPi;
    if (angle > kPi) angle -= 2.f * kPi;
}

float Math::ConvergeToValue(float target, float val, float timeRel, float speedPerSec) {
    float step = timeRel * speedPerSec;
    if (val < target) return std::min(val + step, target);
    return std::max(val - step, target);
}

std::array<Vector3, 4> Math::GetNearPlanePoints(const std::array<Plane, 6>& planes) {
    const Plane &left = planes[0], &right = planes[1], &bottom = planes[2], &top = planes[3];
    const Plane& nearPlane = planes[4];
    // The corners run round the rectangle: left bottom, right bottom, right top, left top. This
    // relies on the plane order read above.
    return {Intersection3Planes(nearPlane, left, bottom), Intersection3Planes(nearPlane, right, bottom),
            Intersection3Planes(nearPlane, right, top), Intersection3Planes(nearPlane, left, top)};
}

std::array<Vector3, 4> Math::GetNearPlanePoints(const engine::Camera& camera) {
    return GetNearPlanePoints(engine::GeometryUtility::CalculateFrustumPlanes(camera));
}

Vector3 Math::Intersection3Planes(const Plane& p0, const Plane& p1, const Plane& p2) {
    Vector3 n12 = glm::cross(p1.normal, p2.normal);
    float det = glm::dot(p0.normal, n12);
    // No single common point exists when planes are parallel or share a direction, and the zero
    // vector stands for that. Planes satisfy dot(normal, p) + distance = 0, hence the minus signs
    // below.
    if (std::abs(det) < 1e-6f) return Vector3(0.f);
    Vector3 sum = -p0.distance * n12 - p1.distance * glm::cross(p2.normal, p0.normal) -
                  p2.distance * glm::cross(p0.normal, p1.normal);
    return sum / det;
}

}  // namespace Game::Character::Utils
