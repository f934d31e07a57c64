/*
 * Solves a limb of two bones as a triangle whose sides are the bone lengths and the distance to
 * the target. The law of cosines places the middle joint, the root is turned to put it there, the
 * middle bone is aimed at the target, and the end bone's rotation is blended last.
 */
#include "engine/anim/LimbIK.h"

#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

namespace engine {

namespace {

constexpr float Tiny = 1e-5f;

/// The world rotation of `bone` turned so that the direction `from` becomes `to`.
void TurnBone(Transform& bone, const Vector3& from, const Vector3& to) {
    // Normalising a zero vector would give NaN and spoil the bone's rotation.
    if (glm::length(from) < Tiny || glm::length(to) < Tiny) return;
    const Quaternion turn = glm::rotation(glm::normalize(from), glm::normalize(to));
    bone.SetRotation(glm::normalize(turn * bone.rotation()));
}

/// A unit vector across `axis` toward `toward`, or any one across it when `toward` lies on it.
Vector3 Across(const Vector3& axis, const Vector3& toward) {
    Vector3 side = toward - axis * glm::dot(toward, axis);
    if (glm::length(side) > Tiny) return glm::normalize(side);
    // The helper must not be parallel to the axis, or the cross product vanishes; a nearly
    // vertical axis therefore uses Right.
    side = glm::cross(axis, std::abs(axis.y) < 0.9f ? Vec3::Up : Vec3::Right);
    return glm::normalize(side);
}

}  // namespace

std::array<const char*, 3> LimbBones::Names(AvatarIKGoal goal) {
    switch (goal) {
        case AvatarIKGoal::LeftFoot:
            return {"thigh.L", "shin.L", "foot.L"};
        case AvatarIKGoal::RightFoot:
            return {"thigh.R", "shin.R", "foot.R"};
        case AvatarIKGoal::LeftHand:
            return {"upper_arm.L", "forearm.L", "hand.L"};
        case AvatarIKGoal::RightHand:
            break;
    }
    return {"upper_arm.R", "forearm.R", "hand.R"};
}

void SolveLimb(const LimbBones& bones, const LimbGoal& goal) {
    Transform* root = bones.root.Get();
    Transform* middle = bones.middle.Get();
    Transform* end = bones.end.Get();
    if (!root || !middle || !end) return;
    const Vector3 a = root->position(), b = middle->position(), c = end->position();
    const float upper = glm::distance(a, b), lower = glm::distance(b, c);

    const float reach = std::clamp(goal.positionWeight, 0.f, 1.f);
    if (reach > 0.f && upper > Tiny && lower > Tiny) {
        const Vector3 target = glm::mix(c, goal.position, reach);
        Vector3 toTarget = target - a;
        const float span = glm::length(toTarget);
        if (span > Tiny && std::isfinite(span)) {
            const Vector3 axis = toTarget / span;
            // Keeps the triangle possible: with bones of 3 and 2, a target 10 away gives just
            // under 5, and one 0.5 away just over 1.
            const float d = std::clamp(span, std::abs(upper - lower) + Tiny, upper + lower - Tiny);
            const Vector3 pole = glm::mix(b, goal.hintPosition, std::clamp(goal.hintWeight, 0.f, 1.f));
            // With bones of 3 and 4 and d = 5 the cosine is 0.6, so the joint lies 1.8 along the
            // axis and 2.4 to the side.
            const float cosRoot =
                std::clamp((upper * upper + d * d - lower * lower) / (2.f * upper * d), -1.f, 1.f);
            const Vector3 bent = a + axis * (cosRoot * upper) +
                                 Across(axis, pole - a) * (std::sqrt(1.f - cosRoot * cosRoot) * upper);
            TurnBone(*root, b - a, bent - a);
            // Positions are read again because the root's turn has carried the lower bones along.
            TurnBone(*middle, end->position() - middle->position(), target - middle->position());
        }
    }
    // Comes after the position step, whose turns also swing the end bone, and runs even when that
    // step was skipped.
    const float turn = std::clamp(goal.rotationWeight, 0.f, 1.f);
    if (turn > 0.f) end->SetRotation(glm::normalize(glm::slerp(end->rotation(), goal.rotation, turn)));
}

}  // namespace engine
