// The posing side of the Animator: blend weights, sampling, layers, root motion and look-at.
#include <algorithm>
#include <cmath>

#include <glm/gtx/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Weights of children on a line: the two around `v` share, outside the ends the end child has all.
void LinearWeights(const std::vector<AnimatorMotion>& motions, float v, std::vector<float>& out) {
    // Finds the nearest threshold at or below `v` and the nearest at or above it in one pass, so
    // the children need not be sorted. The strict comparisons keep the first of several equal
    // thresholds. The list must not be empty.
    int below = -1, above = -1;
    for (std::size_t i = 0; i < motions.size(); ++i) {
        float t = motions[i].threshold;
        if (t <= v && (below < 0 || t > motions[std::size_t(below)].threshold)) below = int(i);
        if (t >= v && (above < 0 || t < motions[std::size_t(above)].threshold)) above = int(i);
    }
    // Past either end just one side was found, and the other index copies it; `hi > lo` is then
    // false and that child gets the full weight.
    if (below < 0) below = above;
    if (above < 0) above = below;
    float lo = motions[std::size_t(below)].threshold, hi = motions[std::size_t(above)].threshold;
    // With thresholds 0, 2 and 6 and v = 3, the neighbours are 2 and 6, f is 0.25, and the weights
    // become 0, 0.75 and 0.25.
    float f = hi > lo ? (v - lo) / (hi - lo) : 0.f;
    out[std::size_t(below)] += 1.f - f;
    out[std::size_t(above)] += f;
}

// Weighted sum on one hemisphere, normalised: the same blend the layers' own mixing uses.
Quaternion Blend(const Quaternion& a, Quaternion b, float w) {
    // A quaternion and its negative are the same rotation; without the flip the sum could take the
    // long way round or nearly cancel out.
    if (glm::dot(a, b) < 0.f) b = -b;
    return glm::normalize(a * (1.f - w) + b * w);
}

float Heading(Vector2 p) {
    return std::atan2(p.y, p.x);
}

// Children at directions around a centre: the two directions around the input's share by angle,
// and the centre child (if any) takes what the input's length falls short of theirs.
void DirectionalWeights(const std::vector<AnimatorMotion>& motions, Vector2 p, std::vector<float>& out) {
    int centre = -1;
    int left = -1, right = -1;
    float leftGap = 1e9f, rightGap = 1e9f;
    float heading = Heading(p);
    constexpr float kTurn = 6.2831853f;
    for (std::size_t i = 0; i < motions.size(); ++i) {
        Vector2 m = motions[i].position;
        // A child this close to the origin has no usable direction, so it is kept out of the angle
        // search; this also keeps `reach` below from being zero.
        if (glm::length(m) < 1e-4f) {
            centre = int(i);
            continue;
        }
        // The two extra turns keep the argument of fmod positive, so the gap lands between 0 and
        // one turn. A child exactly on the heading has gap 0 both ways and becomes left and right
        // at once.
        float gap = std::fmod(Heading(m) - heading + 2.f * kTurn, kTurn);  // counter-clockwise
        if (gap < leftGap) leftGap = gap, left = int(i);
        float back = std::fmod(kTurn - gap, kTurn);
        if (back < rightGap) rightGap = back, right = int(i);
    }
    float radius = glm::length(p);
    // An input at the origin has no heading: the centre child takes everything, or the first child
    // if there is no centre. The same holds when no child lies off the centre.
    if (left < 0 || radius < 1e-4f) {
        out[std::size_t(centre >= 0 ? centre : 0)] += 1.f;
        return;
    }
    float span = leftGap + rightGap;
    // The nearer direction gets the larger share, hence the opposite gap in the numerator. For
    // children at (0,0), (1,0) and (0,1) and input (0.5,0.5), both gaps are 45 degrees, toLeft is
    // 0.5 and outer about 0.71, giving weights of about 0.29, 0.35 and 0.35.
    float toLeft = span > 1e-6f ? rightGap / span : 1.f;
    float reach = glm::mix(glm::length(motions[std::size_t(right)].position),
                           glm::length(motions[std::size_t(left)].position), toLeft);
    // Without a centre child nothing could take up the remainder, so the outer pair keeps the full
    // weight however small the input is.
    float outer = centre >= 0 ? std::min(radius / reach, 1.f) : 1.f;
    out[std::size_t(left)] += outer * toLeft;
    out[std::size_t(right)] += outer * (1.f - toLeft);
    if (centre >= 0) out[std::size_t(centre)] += 1.f - outer;
}

}  // namespace

// Leaves one weight per motion in `out`, replacing what it held. A state that is not a blend tree
// plays its first motion alone, and an unresolved blend parameter reads as 0.
void Animator::MotionWeights(const AnimatorState& s, std::vector<float>& out) const {
    out.assign(s.motions.size(), 0.f);
    if (s.motions.empty()) return;
    if (!s.isBlendTree || s.motions.size() == 1) {
        out[0] = 1.f;
        return;
    }
    float x = s.blendIndex >= 0 ? values_[std::size_t(s.blendIndex)] : 0.f;
    if (s.blendType == BlendTreeType::Simple1D) {
        LinearWeights(s.motions, x, out);
    } else {
        float y = s.blendIndexY >= 0 ? values_[std::size_t(s.blendIndexY)] : 0.f;
        DirectionalWeights(s.motions, Vector2(x, y), out);
    }
}

void Animator::SampleState(int layer, const Playing& p, float weight) {
    const AnimatorState& s = StateOf(layer, p.state);
    MotionWeights(s, weights_);
    // A looping state keeps the fraction, so time 2.25 samples at 0.25; a non-looping one holds
    // its last frame from 1 on.
    float pass = s.loop ? p.time - std::floor(p.time) : std::clamp(p.time, 0.f, 1.f);
    for (std::size_t i = 0; i < s.motions.size(); ++i) {
        const AnimatorMotion& m = s.motions[i];
        if (!m.clip) continue;
        // Children share the normalised pass, not seconds, so clips of different lengths stay in
        // step: at pass 0.5 a 1.2 s clip is sampled at 0.6 s and a 0.8 s clip at 0.4 s.
        mixer_.AddClip(*m.clip, m.trackBone, pass * m.clip->length(), weight * weights_[i], bound_);
    }
}

void Animator::PoseBones() {
    const BoneTable& table = controller_->bones();
    const std::size_t n = table.size();
    if (n == 0) return;
    for (int l = 0; l < layerCount(); ++l) {
        const LayerRun& run = layers_[std::size_t(l)];
        float layerWeight = GetLayerWeight(l);
        // Layer 0 is not skipped at zero weight, since it lays down the base pose that the later
        // layers blend over.
        if (run.current.state < 0 || (l > 0 && layerWeight <= 0.f)) continue;
        mixer_.Reset(n);
        // The lower bound avoids dividing by a zero duration. After 0.1 s of a 0.25 s fade the
        // current state weighs 0.6 and the next 0.4.
        float fade = run.transition
                         ? std::clamp(run.elapsed / std::max(run.transition->duration, 1e-6f), 0.f, 1.f)
                         : 0.f;
        SampleState(l, run.current, 1.f - fade);
        if (run.transition) SampleState(l, run.next, fade);
        if (l == 0) {
            mixer_.FillWithDefault(bound_);
            for (std::size_t b = 0; b < n; ++b) {
                poseRotations_[b] = mixer_.Rotation(b);
                posePositions_[b] = mixer_.Position(b);
            }
            continue;
        }
        for (std::size_t b = 0; b < n; ++b) {
            if (!run.mask.empty() && !run.mask[b]) continue;
            // Scaled by how much of the bone this layer's clips covered: layer weight 0.5 and
            // coverage 0.4 move it 0.2 of the way, and an uncovered bone keeps the pose from
            // below.
            float wr = layerWeight * std::min(mixer_.rotationWeight(b), 1.f);
            if (wr > 0.f) poseRotations_[b] = Blend(poseRotations_[b], mixer_.Rotation(b), wr);
            float wp = layerWeight * std::min(mixer_.positionWeight(b), 1.f);
            if (wp > 0.f) posePositions_[b] = glm::mix(posePositions_[b], mixer_.Position(b), wp);
        }
    }
    for (std::size_t b = 0; b < n; ++b) {
        Transform* bone = bound_.bone(b);
        if (!bone) continue;
        // Channels the table does not report are not written, so the Transform keeps its own value
        // there.
        const bool rotates = table.rotates(int(b)), moves = table.moves(int(b));
        if (rotates && moves) {
            bone->SetLocalPositionAndRotation(posePositions_[b], poseRotations_[b]);
        } else if (rotates) {
            bone->SetLocalRotation(poseRotations_[b]);
        } else if (moves) {
            bone->SetLocalPosition(posePositions_[b]);
        }
    }
}

void Animator::ComputeRootMotion(float dt) {
    deltaPosition_ = Vec3::Zero;
    deltaRotation_ = Identity();
    if (layers_.empty() || layers_[0].current.state < 0) return;
    const LayerRun& run = layers_[0];
    // The same fade as in PoseBones, so travel and visible pose cross over together.
    float fade =
        run.transition ? std::clamp(run.elapsed / std::max(run.transition->duration, 1e-6f), 0.f, 1.f) : 0.f;
    Vector3 velocity{0.f};
    float turn = 0.f;
    auto add = [&](const Playing& p, float w) {
        const AnimatorState& s = StateOf(0, p.state);
        float k = w * StateSpeed(s);
        velocity += s.rootVelocity * k;
        turn += s.rootTurnRate * k;
        if (!s.isBlendTree) return;
        MotionWeights(s, weights_);
        for (std::size_t i = 0; i < s.motions.size(); ++i) {
            // Added on top of the state's own motion: children moving at 1.5 and 4 m/s with
            // weights 0.75 and 0.25 give 2.125 m/s at speed 1.
            velocity += s.motions[i].rootVelocity * (k * weights_[i]);
            turn += s.motions[i].rootTurnRate * (k * weights_[i]);
        }
    };
    add(run.current, 1.f - fade);
    if (run.transition) add(run.next, fade);
    deltaPosition_ = transform().rotation() * (velocity * dt);
    deltaRotation_ = AngleAxis(turn * dt, Vec3::Up);
}

void Animator::ApplyRootMotion() {
    // Subscribers replace the built-in movement altogether, whether or not applyRootMotion_ is
    // set.
    if (animatorMove.Count() > 0) {
        animatorMove.Invoke();
        return;
    }
    if (!applyRootMotion_) return;
    Transform& t = transform();
    t.SetPositionAndRotation(t.position() + deltaPosition_, deltaRotation_ * t.rotation());
}

void Animator::RunIK() {
    for (int l = 0; l < layerCount(); ++l) {
        if (!controller_->layer(std::size_t(l)).ikPass) continue;
        // Goals are cleared before each callback, so they must be set again every time and do not
        // leak from one layer into the next.
        lookAt_.weight = 0.f;
        limbGoals_.fill(LimbGoal{});
        animatorIK.Invoke(l);
        ApplyLookAt();
        ApplyLimbGoals();
    }
}

void Animator::ApplyLimbGoals() {
    for (std::size_t limb = 0; limb < limbGoals_.size(); ++limb) {
        if (!limbGoals_[limb].active()) continue;
        LimbBones& bones = limbBones_[limb];
        if (!bones.searched) {
            // Set before the search, so a bone that is not found is not searched for again on
            // every pass.
            bones.searched = true;
            const auto names = LimbBones::Names(AvatarIKGoal(limb));
            bones.root = Ref<Transform>(FindBone(transform(), names[0]));
            bones.middle = Ref<Transform>(FindBone(transform(), names[1]));
            bones.end = Ref<Transform>(FindBone(transform(), names[2]));
        }
        SolveLimb(bones, limbGoals_[limb]);
    }
}

void Animator::ApplyLookAt() {
    if (lookAt_.weight <= 0.f) return;
    // Clamp 0 allows the full 180 degrees, 0.5 allows 90, and 1 allows no turn.
    float limit = glm::radians(180.f * (1.f - lookAt_.clamp));
    auto turn = [&](Transform* bone, float weight) {
        if (!bone || weight <= 0.f) return;
        Vector3 to = lookAt_.position - bone->position();
        if (glm::length(to) < 1e-5f) return;
        Vector3 forward = bone->forward();
        Quaternion full = glm::rotation(forward, glm::normalize(to));
        float angle = glm::angle(full);
        if (angle < 1e-5f) return;
        // The limit applies before the weight: a target 120 degrees off with limit 90 and weight
        // 0.5 gives a share of 0.375, a turn of 45 degrees. The check above keeps the divisor from
        // zero.
        float share = std::min(weight, 1.f) * std::min(angle, limit) / angle;
        bone->SetRotation(glm::slerp(Identity(), full, share) * bone->rotation());
    };
    // The body turns first; the head then measures its angle from where that left it.
    turn(bodyBone_.Get(), lookAt_.weight * lookAt_.body);
    turn(headBone_.Get(), lookAt_.weight * lookAt_.head);
}

}  // namespace engine
