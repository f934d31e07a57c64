/*
 * Sizes the sphere by its local radius times the scale's largest axis, so closest-point queries,
 * volume and the Bullet shape agree.
 */
#include "engine/physics/SphereCollider.h"

#include <numbers>

#include "engine/physics/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

float SphereCollider::WorldRadius() const {
    return radius_ * MaxAbs(transform().lossyScale());
}

Vector3 SphereCollider::ClosestPoint(const Vector3& position) const {
    const Transform& t = transform();
    Vector3 centre = t.position() + t.rotation() * (center() * t.lossyScale());
    Vector3 d = position - centre;
    float r = WorldRadius();
    float len = glm::length(d);
    // A point inside or on the surface is its own answer; outside, with r = 2 and len = 5, the
    // offset shrinks by 0.4 to end on the surface.
    return len <= r ? position : centre + d * (r / len);
}

float SphereCollider::Volume() const {
    float r = WorldRadius();
    return 4.f / 3.f * std::numbers::pi_v<float> * r * r * r;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btSphereShape>(radius_ * MaxAbs(scale));
}

}  // namespace engine
