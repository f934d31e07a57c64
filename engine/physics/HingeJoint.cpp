/*
 * Makes a Bullet hinge and passes limits, motor and spring settings to it, converting between
 * degrees here and radians in Bullet. Limits are written only when flagged as changed, while the
 * motor is written on every ApplySettings. Readings give 0 while there is no constraint.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/physics/BulletMath.h"

namespace engine {
namespace {
constexpr float kDegToRad = SIMD_PI / 180.f;
constexpr float kRadToDeg = 180.f / SIMD_PI;
}  // namespace

std::unique_ptr<btTypedConstraint> HingeJoint::MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                              const Vector3& worldAnchor,
                                                              const Vector3& worldAxis) {
    // Bullet's hinge turns about the frame's z axis; ours is x, so turn the frame a quarter.
    btTransform toZ(btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI));
    btTransform frameA = FrameIn(a, worldAnchor, worldAxis) * toZ;
    // Both frames take the same turn, so they still coincide and the hinge starts at angle 0.
    btTransform frameB = FrameIn(b, worldAnchor, worldAxis) * toZ;
    // A new constraint knows nothing of the stored limits, so the next ApplySettings has to write
    // them.
    limitsChanged_ = true;
    return std::make_unique<btHingeConstraint>(a, b, frameA, frameB, true);
}

// Needs an existing constraint; ApplySettings checks for one before calling.
void HingeJoint::ApplyLimits() {
    // Setting a limit resets its solver state, so only a change sets it.
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    limitsChanged_ = false;
    if (useLimits_) {
        hinge->setLimit(limits_.min * kDegToRad, limits_.max * kDegToRad);
    } else {
        hinge->setLimit(1.f, -1.f);  // low above high: free
    }
}

void HingeJoint::ApplySettings(float step) {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return;
    if (limitsChanged_) ApplyLimits();
    // Bullet takes the motor's strength as the largest impulse per step, hence force times step:
    // 100 over 0.02 s allows 2.
    hinge->enableAngularMotor(useMotor_, motor_.targetVelocity * kDegToRad, motor_.force * step);
    if (useSpring_) ApplySpring();
}

void HingeJoint::ApplySpring() {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    float torque = -spring_.spring * (angle() - spring_.targetPosition) - spring_.damper * velocity();
    // The third column of the frame is the hinge axis in body A's space; A's rotation brings it to
    // world space.
    btVector3 axisWorld = hinge->getRigidBodyA().getCenterOfMassTransform().getBasis() *
                          hinge->getAFrame().getBasis().getColumn(2);
    hinge->getRigidBodyA().applyTorque(axisWorld * torque);
    hinge->getRigidBodyB().applyTorque(-axisWorld * torque);
    hinge->getRigidBodyA().activate(true);
}

float HingeJoint::angle() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    // Bullet takes the angle from an arctangent, so it stays within -180 to 180 degrees and does
    // not count full turns.
    return hinge ? hinge->getHingeAngle() * kRadToDeg : 0.f;
}

float HingeJoint::velocity() const {
    auto* hinge = static_cast<btHingeConstraint*>(constraint());
    if (!hinge) return 0.f;
    btVector3 axisWorld = hinge->getRigidBodyA().getCenterOfMassTransform().getBasis() *
                          hinge->getAFrame().getBasis().getColumn(2);
    btVector3 relative =
        hinge->getRigidBodyB().getAngularVelocity() - hinge->getRigidBodyA().getAngularVelocity();
    return -relative.dot(axisWorld) * kRadToDeg;
}

}  // namespace engine
