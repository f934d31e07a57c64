#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// A ball joint whose twist about axis() and swing away from it are limited; ragdoll limbs.
class ConeTwistJoint : public Joint {
  public:
    /// Largest swing about the frame's y axis, degrees; default 45.
    float swingSpan1() const { return swing1_; }
    void SetSwingSpan1(float degrees) { swing1_ = degrees; }
    /// Largest swing about the frame's z axis, degrees; default 45.
    float swingSpan2() const { return swing2_; }
    void SetSwingSpan2(float degrees) { swing2_ = degrees; }
    /// Largest twist about the axis either way, degrees; default 20.
    float twistSpan() const { return twist_; }
    void SetTwistSpan(float degrees) { twist_ = degrees; }

  protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                      const Vector3& worldAnchor,
                                                      const Vector3& worldAxis) override;
    void ApplySettings(float step) override;

  private:
    float swing1_ = 45.f;
    float swing2_ = 45.f;
    float twist_ = 20.f;
};

}  // namespace engine
