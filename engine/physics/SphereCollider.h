#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A sphere centred on center(); a non-uniform scale uses its largest axis.
class SphereCollider : public Collider {
  public:
    /// Radius in local space, metres; default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);

    Vector3 ClosestPoint(const Vector3& position) const override;
    float Volume() const override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

  private:
    float WorldRadius() const;
    float radius_ = 0.5f;
};

}  // namespace engine
