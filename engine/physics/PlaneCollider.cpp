/*
 * Gives a collider the geometry of an infinite plane through its scaled center: ClosestPoint drops
 * points above it straight down onto it and hands back points on or below it unchanged.
 */
#include "engine/physics/PlaneCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 PlaneCollider::ClosestPoint(const Vector3& position) const {
    const Transform& t = transform();
    Vector3 up = t.up();
    Vector3 origin = t.position() + t.rotation() * (center() * t.lossyScale());
    float height = glm::dot(position - origin, up);
    return height <= 0.f ? position : position - up * height;
}

std::unique_ptr<btCollisionShape> PlaneCollider::BuildShape(const Vector3& /*scale*/) const {
    return std::make_unique<btStaticPlaneShape>(btVector3(0.f, 1.f, 0.f), 0.f);
}

}  // namespace engine
