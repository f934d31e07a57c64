#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// An oriented box centred on center(), aligned with the object's axes.
class BoxCollider : public Collider {
  public:
    /// Full edge lengths in local space, metres; default (1, 1, 1).
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

    Vector3 ClosestPoint(const Vector3& position) const override;
    float Volume() const override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

  private:
    Vector3 size_{1.f};
};

}  // namespace engine
