/*
 * Models a box whose world size follows the object's scale; the closest point is found by clamping
 * in the box's own frame, then turning the result back to world space.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/BulletMath.h"
#include "engine/scene/Transform.h"

namespace engine {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

Vector3 BoxCollider::ClosestPoint(const Vector3& position) const {
    const Transform& t = transform();
    // The half extents need the absolute scale so -half stays below half in the clamp; the centre
    // offset keeps its sign, so mirroring moves it across.
    Vector3 scale = glm::abs(t.lossyScale());
    Quaternion rotation = t.rotation();
    Vector3 centre = t.position() + rotation * (center() * t.lossyScale());
    Vector3 half = 0.5f * size_ * scale;
    Vector3 local = glm::inverse(rotation) * (position - centre);
    return centre + rotation * glm::clamp(local, -half, half);
}

float BoxCollider::Volume() const {
    Vector3 s = glm::abs(size_ * transform().lossyScale());
    return s.x * s.y * s.z;
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) const {
    return std::make_unique<btBoxShape>(bullet::ToBt(0.5f * glm::abs(size_ * scale)));
}

}  // namespace engine
