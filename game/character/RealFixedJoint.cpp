#include "character/RealFixedJoint.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Game::GlobalComponent {

using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

namespace {

/// Shorter bones or distances than this have no direction to aim along, metres.
constexpr float kMinLength = 1e-4f;
/// The arm never stretches fully straight, so the elbow keeps a side to bend to, metres.
constexpr float kStretchMargin = 0.1f;

void RotateAroundOwnPosition(Transform& bone, const Vector3& axis, float degrees) {
    const float length = glm::length(axis);
    if (length < kMinLength || degrees == 0.f) return;
    bone.SetRotation(engine::AngleAxis(degrees, axis / length) * bone.rotation());
}

}  // namespace

void RealFixedJoint::OnStart() {
    MakeJointFrames();
    MeasureArm();
}

void RealFixedJoint::OnDestroy() {
    if (Transform* end = jointEnd.Get()) world().Destroy(end->gameObject());
    if (Transform* start = jointStart.Get()) world().Destroy(start->gameObject());
}

bool RealFixedJoint::MakeJointFrames() {
    if (jointStart && jointEnd) return true;
    Transform& start = world().CreateObject("JointStart").transform();
    jointStart = &start;
    jointEnd = &world().CreateObject("JointEnd", &start).transform();
    return true;
}

bool RealFixedJoint::MeasureArm() {
    if (armLength > 0.f) return true;
    const Transform* forearm = Forearm.Get();
    const Transform* hand = Hand.Get();
    if (!forearm || !hand) return false;
    upperArmLength = glm::distance(transform().position(), forearm->position());
    forearmLength = glm::distance(forearm->position(), hand->position());
    armLength = upperArmLength + forearmLength;
    return armLength > 0.f;
}

void RealFixedJoint::OnLateFrame() {
    Transform* forearm = Forearm.Get();
    const Transform* hand = Hand.Get();
    const Transform* target = Target.Get();
    if (!forearm || !hand || !target) return;
    // Bones given after start are measured on their first solve.
    if (!MeasureArm() || upperArmLength < kMinLength || forearmLength < kMinLength) return;
    MakeJointFrames();
    Solve(*forearm, *hand, target->position());
}

void RealFixedJoint::Solve(Transform& forearm, const Transform& hand, const Vector3& target) {
    Transform& upperArm = transform();
    Transform* root = RooTransform.Get();
    const Quaternion animatedUpperArm = upperArm.localRotation();
    const Quaternion animatedForearm = forearm.localRotation();
    const Quaternion rootRotation = root ? root->rotation() : engine::Identity();
    if (root) root->SetRotation(engine::Euler(OfsetRotation));

    const Vector3 shoulder = upperArm.position();
    const Vector3 toTarget = target - shoulder;
    const float distance = glm::length(toTarget);
    const float reach = std::clamp(distance, 0.f, std::max(armLength - kStretchMargin, 0.f));
    // Beyond reach the hand goes as far as it can along the line to the target.
    const Vector3 reachPoint = distance > kMinLength ? shoulder + toTarget * (reach / distance) : target;

    Aim(upperArm, forearm.position(), reachPoint);
    RotateAroundOwnPosition(upperArm, upperArm.forward(), -ShoulderAngle(reach));
    Aim(forearm, hand.position(), reachPoint);
    RotateAroundOwnPosition(upperArm, toTarget, elbowAngle);

    const float weight = std::clamp(Transition, 0.f, 1.f);
    upperArm.SetLocalRotation(glm::slerp(animatedUpperArm, upperArm.localRotation(), weight));
    forearm.SetLocalRotation(glm::slerp(animatedForearm, forearm.localRotation(), weight));
    forearm.SetLocalEulerAngles(forearm.localEulerAngles() + ForearmOfsetRotation);
    upperArm.SetLocalEulerAngles(upperArm.localEulerAngles() + HandOfsetRotation);
    if (root) root->SetRotation(rootRotation);
}

void RealFixedJoint::Aim(Transform& bone, const Vector3& child, const Vector3& target) {
    Transform* start = jointStart.Get();
    Transform* end = jointEnd.Get();
    const Vector3 from = bone.position();
    if (!start || !end || glm::length(child - from) < kMinLength || glm::length(target - from) < kMinLength)
        return;
    start->SetPosition(from);
    start->LookAt(child);
    end->SetPositionAndRotation(from, bone.rotation());
    start->LookAt(target);
    bone.SetRotation(end->rotation());
}

float RealFixedJoint::ShoulderAngle(float reach) const {
    if (reach < kMinLength) return 0.f;
    const float u = upperArmLength;
    const float f = forearmLength;
    // A target nearer than the difference of the bone lengths cannot be reached: the clamp
    // folds the arm as close to it as it goes instead of giving no angle at all.
    const float cosine = std::clamp((reach * reach + u * u - f * f) / (2.f * reach * u), -1.f, 1.f);
    return glm::degrees(std::acos(cosine));
}

}  // namespace Game::GlobalComponent
