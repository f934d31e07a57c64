#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An infinite static ground plane through the object's origin (plus center()), facing the
/// object's up; everything below it counts as inside. Always static, even under a Rigidbody.
class PlaneCollider : public Collider {
  public:
    Vector3 ClosestPoint(const Vector3& position) const override;
    float Volume() const override { return 0.f; }
    bool CanJoinBody() const override { return false; }

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
};

}  // namespace engine
