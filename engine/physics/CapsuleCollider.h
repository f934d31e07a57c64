#pragma once
#include "engine/physics/Collider.h"

namespace engine {

/// A capsule centred on center(), lying along one local axis. Radius, height, centre and axis may
/// change at run time; the body's compound is rebuilt at once.
class CapsuleCollider : public Collider {
  public:
    /// Radius in local space, metres; default 0.5.
    float radius() const { return radius_; }
    void SetRadius(float radius);
    /// Full length including both caps, metres; default 2 (never shorter than 2 x radius).
    float height() const { return height_; }
    void SetHeight(float height);
    /// Local axis: 0 x, 1 y, 2 z; default 1.
    int direction() const { return direction_; }
    void SetDirection(int axis);

    Vector3 ClosestPoint(const Vector3& position) const override;
    float Volume() const override;

  protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;

  private:
    /// World radius and half length of the inner segment at `scale`.
    void Dimensions(const Vector3& scale, float& radius, float& halfSegment) const;
    float radius_ = 0.5f;
    float height_ = 2.f;
    int direction_ = 1;
};

}  // namespace engine
