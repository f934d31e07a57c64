/*
 * Builds a Bullet fixed constraint from one world anchor and axis expressed in both bodies, so the
 * relative pose at creation is the one that is held.
 */
#include "engine/physics/FixedJoint.h"

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btTypedConstraint> FixedJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const Vector3& worldAnchor,
                                                              const Vector3& worldAxis) {
    return std::make_unique<btFixedConstraint>(a, b, FrameIn(a, worldAnchor, worldAxis),
                                               FrameIn(b, worldAnchor, worldAxis));
}

}  // namespace engine
