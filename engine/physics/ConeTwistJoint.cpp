/*
 * Builds a Bullet cone-twist constraint whose two frames come from the same world anchor and axis,
 * then writes the limits to it. The setters only store degrees, so a new span takes effect at the
 * next ApplySettings.
 */
#include "engine/physics/ConeTwistJoint.h"

#include "engine/physics/BulletMath.h"

namespace engine {

std::unique_ptr<btTypedConstraint> ConeTwistJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                                  const Vector3& worldAnchor,
                                                                  const Vector3& worldAxis) {
    // Bullet twists about the frame's x axis, which FrameIn already lays along ours.
    return std::make_unique<btConeTwistConstraint>(a, b, FrameIn(a, worldAnchor, worldAxis),
                                                   FrameIn(b, worldAnchor, worldAxis));
}

void ConeTwistJoint::ApplySettings(float /*step*/) {
    constexpr float kDegToRad = SIMD_PI / 180.f;
    // Does nothing before the constraint exists; a span of 45 degrees is passed as about 0.785
    // radians.
    if (auto* cone = static_cast<btConeTwistConstraint*>(constraint()))
        cone->setLimit(swing1_ * kDegToRad, swing2_ * kDegToRad, twist_ * kDegToRad);
}

}  // namespace engine
