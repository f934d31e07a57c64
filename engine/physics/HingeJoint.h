#pragma once
#include "engine/physics/Joint.h"

namespace engine {

/// Angle limits of a hinge, degrees, measured from the pose at which the joint was made.
struct JointLimits {
    float min = 0.f;  ///< lowest angle, degrees (-180..0)
    float max = 0.f;  ///< highest angle, degrees (0..180)
};

/// A hinge motor: drives the hinge toward a speed with at most a torque.
struct JointMotor {
    float targetVelocity = 0.f;  ///< degrees per second
    float force = 0.f;           ///< largest torque, newton-metres
};

/// A hinge spring pulling the hinge toward an angle.
struct JointSpring {
    float spring = 0.f;          ///< torque per degree away from the target, newton-metres
    float damper = 0.f;          ///< torque per degree per second, newton-metres
    float targetPosition = 0.f;  ///< degrees
};

/// Lets the body turn only about axis() through anchor(); doors, lids, wheels on a stick.
class HingeJoint : public Joint {
  public:
    /// Whether limits() apply; default false.
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on) {
        useLimits_ = on;
        limitsChanged_ = true;
    }
    const JointLimits& limits() const { return limits_; }
    void SetLimits(const JointLimits& limits) {
        limits_ = limits;
        limitsChanged_ = true;
    }
    /// Whether motor() drives the hinge; default false.
    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on) { useMotor_ = on; }
    const JointMotor& motor() const { return motor_; }
    void SetMotor(const JointMotor& motor) { motor_ = motor; }
    /// Whether spring() pulls the hinge; default false. Applied as a torque each step.
    bool useSpring() const { return useSpring_; }
    void SetUseSpring(bool on) { useSpring_ = on; }
    const JointSpring& spring() const { return spring_; }
    void SetSpring(const JointSpring& spring) { spring_ = spring; }

    /// Current angle from the starting pose, degrees; 0 before the joint is made.
    float angle() const;
    /// Current turning speed about the axis, degrees per second.
    float velocity() const;

  protected:
    std::unique_ptr<btTypedConstraint> MakeConstraint(btRigidBody& a, btRigidBody& b,
                                                      const Vector3& worldAnchor,
                                                      const Vector3& worldAxis) override;
    void ApplySettings(float step) override;

  private:
    void ApplySpring();
    void ApplyLimits();
    JointLimits limits_;
    JointMotor motor_;
    JointSpring spring_;
    bool useLimits_ = false;
    bool useMotor_ = false;
    bool useSpring_ = false;
    bool limitsChanged_ = true;
};

}  // namespace engine
