#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Holds the body at its pose relative to the connected body (or the world) when the joint was
/// made.
class FixedJoint : public Joint {
  protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                      const Vector3& worldAnchor,
                                                      const Vector3& worldAxis) override;
};

}  // namespace engine
