#pragma once
#include <array>

#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {

/// The limbs a limb goal can move.
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };
/// The bend hints of the limbs, in the same order.
enum class AvatarIKHint { LeftKnee = 0, RightKnee = 1, LeftElbow = 2, RightElbow = 3 };

/// One limb's goal for the inverse-kinematics pass: where its end bone should be and how it
/// should turn, and a point its middle joint bends toward; every part with a weight 0..1.
struct LimbGoal {
    Vector3 position{0.f};
    Quaternion rotation = Identity();
    float positionWeight = 0.f;
    float rotationWeight = 0.f;
    Vector3 hintPosition{0.f};
    float hintWeight = 0.f;

    bool active() const { return positionWeight > 0.f || rotationWeight > 0.f; }
};

/// The three bones of a limb: the root (upper arm, thigh), the middle (forearm, shin) and the
/// end (hand, foot).
struct LimbBones {
    Ref<Transform> root, middle, end;
    /// The bones were looked for (found or not), so a rig without them is not searched again.
    bool searched = false;
    /// The default bone names of a limb under a rig ("upper_arm.L", "forearm.L", "hand.L", ...).
    static std::array<const char*, 3> Names(AvatarIKGoal goal);
};

/// Turns the root and middle bones so that the end bone reaches toward the goal (as far as the
/// limb's length allows), bending in the plane of the hint, then turns the end bone toward the
/// goal's rotation. Weights blend from the animated pose; a limb with a missing bone or zero
/// length is left as it is.
void SolveLimb(const LimbBones& bones, const LimbGoal& goal);

}  // namespace engine
