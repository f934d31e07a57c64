/*
 * Treats a capsule as a segment along one local axis plus a radius. Dimensions derives both from
 * the scale, and the closest-point, volume and shape code all start from it, so they agree on one
 * outline.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/physics/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int axis) {
    // Must stay within 0 to 2, as it indexes vector components.
    direction_ = std::clamp(axis, 0, 2);
    ShapeChanged();
}

void CapsuleCollider::Dimensions(const Vector3& scale, float& radius, float& halfSegment) const {
    Vector3 s = glm::abs(scale);
    float along = s[direction_];
    // A capsule's section is round, so the larger cross scale wins: radius 0.5, height 2,
    // direction 1 and scale (1, 3, 2) give radius 1 and halfSegment 3 - 1 = 2.
    float across = std::max(s[(direction_ + 1) % 3], s[(direction_ + 2) % 3]);
    radius = radius_ * across;
    // A height below the diameter leaves no segment, only a sphere.
    halfSegment = std::max(0.f, 0.5f * height_ * along - radius);
}

Vector3 CapsuleCollider::ClosestPoint(const Vector3& position) const {
    const Transform& t = transform();
    float r = 0.f, half = 0.f;
    Dimensions(t.lossyScale(), r, half);
    Quaternion rotation = t.rotation();
    Vector3 centre = t.position() + rotation * (center() * t.lossyScale());
    Vector3 axis(0.f);
    axis[direction_] = 1.f;
    axis = rotation * axis;
    float along = std::clamp(glm::dot(position - centre, axis), -half, half);
    Vector3 onSegment = centre + axis * along;
    Vector3 d = position - onSegment;
    float len = glm::length(d);
    // Returning inside points unchanged also avoids dividing by zero for a point on the segment.
    return len <= r ? position : onSegment + d * (r / len);
}

float CapsuleCollider::Volume() const {
    float r = 0.f, half = 0.f;
    Dimensions(transform().lossyScale(), r, half);
    constexpr float pi = std::numbers::pi_v<float>;
    return pi * r * r * (2.f * half) + 4.f / 3.f * pi * r * r * r;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) const {
    float r = 0.f, half = 0.f;
    Dimensions(scale, r, half);
    // Bullet's capsule height runs between the cap centres, leaving out the caps.
    switch (direction_) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(r, 2.f * half);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, 2.f * half);
        default:
            return std::make_unique<btCapsuleShape>(r, 2.f * half);
    }
}

}  // namespace engine
