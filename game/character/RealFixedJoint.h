#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::GlobalComponent {

/// Bends a two-bone arm so that its hand reaches toward `Target`, blended over the animated
/// pose. Sits on the upper-arm bone and solves after all per-frame updates (the animator's
/// included), so it works on whatever pose the bones have, animated or not.
///
/// The bones bend about the upper arm's own forward axis, so the bone's length runs along
/// another local axis (as in rigs whose bones point along y).
class RealFixedJoint : public engine::Component {
  public:
    /// The forearm bone.
    engine::Ref<engine::Transform> Forearm;
    /// The hand bone.
    engine::Ref<engine::Transform> Hand;
    /// The point to reach.
    engine::Ref<engine::Transform> Target;
    /// The model's root, turned to `OfsetRotation` during the solve and given back after it.
    engine::Ref<engine::Transform> RooTransform;
    /// Euler degrees given to the root during the solve.
    engine::Vector3 OfsetRotation{90.f, 0.f, 0.f};
    /// Euler degrees added to the forearm's local angles after the solve.
    engine::Vector3 ForearmOfsetRotation{90.f, 0.f, 0.f};
    /// Euler degrees added to the upper arm's local angles after the solve.
    engine::Vector3 HandOfsetRotation{90.f, 0.f, 0.f};
    /// Blend from the animated pose (0) to the solved pose (1); clamped to 0..1 in every solve.
    float Transition = 0.1f;
    /// Extra twist of the upper arm about the shoulder-to-target axis, degrees.
    float elbowAngle = 0.f;

    void OnStart() override;
    void OnLateFrame() override;
    void OnDestroy() override;

    /// Upper-arm length (this bone to the forearm) measured at start, metres; 0 until measured.
    float UpperArmLength() const { return upperArmLength; }
    /// Forearm length (forearm to hand), metres.
    float ForearmLength() const { return forearmLength; }
    /// Sum of both, metres.
    float ArmLength() const { return armLength; }

  private:
    bool MeasureArm();
    bool MakeJointFrames();
    void Solve(engine::Transform& forearm, const engine::Transform& hand, const engine::Vector3& target);
    /// Turns `bone` so that `child` (a point carried by it) lies toward `target`, keeping the
    /// bone's twist, through the "JointStart"/"JointEnd" frames.
    void Aim(engine::Transform& bone, const engine::Vector3& child, const engine::Vector3& target);
    /// The angle at the shoulder, degrees, of an arm reaching `reach` metres.
    float ShoulderAngle(float reach) const;

    engine::Ref<engine::Transform> jointStart;
    engine::Ref<engine::Transform> jointEnd;
    float upperArmLength = 0.f;
    float forearmLength = 0.f;
    float armLength = 0.f;
};

}  // namespace Game::GlobalComponent
