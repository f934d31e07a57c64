/*
 * Draws the rope by moving its object to the hook, turning it toward the target and feeding a line
 * renderer points in local space. The three Shoot variants set the target and go through Shoot,
 * which builds the coil and starts the clock; OnLateFrame then unrolls it, flattens it in
 * Straighten and keeps the straight line on its target. Decrease or Disable ends the hold. The
 * stages share startTime, and the material's progress value decides how much of the line is
 * visible. OnCreate has to run before a shot, since it finds the line renderer.
 */
#include "player/Rope.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Character {

namespace {

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

/// A duration used as a divisor: a zero or broken one finishes the stage at once.
float Progress(float elapsed, float duration) {
    if (!(duration > 0.f)) return 1.f;
    return Clamp01(elapsed / duration);
}

}  // namespace

void Rope::OnCreate() {
    state_ = State::disabled;
    lr = GetComponent<engine::LineRenderer>();
    if (engine::LineRenderer* line = lr.Get()) {
        // The points start at zero and run along the object's forward axis, so they fit only in
        // local space; FollowHook and LookAt then place the whole line.
        line->useWorldSpace = false;
        if (!line->sharedMaterial()) line->SetSharedMaterial(engine::Material::Create("Rope"));
        mat = line->sharedMaterial();
    }
    SetLineShown(false);
}

// A moving target that has gone away falls through to staticTarget, which OnLateFrame refreshes
// while the target still exists.
engine::Vector3 Rope::TargetPoint() const {
    if (hasMovingTarget)
        if (engine::Transform* moving = movingTarget.Get()) return moving->position() + offset;
    return staticTarget;
}

engine::Vector3 Rope::LocalTarget() const {
    return transform().InverseTransformPoint(TargetPoint());
}

void Rope::ShootTarget(const engine::Vector3& target, float incTime, float strTime, bool /*useDelay*/) {
    // OnLateFrame leaves a disabled rope where it is, so the object is brought to the hook before
    // distance and direction are measured from it.
    FollowHook();
    // Left set, the old moving target would take precedence over the new fixed point in
    // TargetPoint.
    hasMovingTarget = false;
    movingTarget = nullptr;
    const float distance = glm::length(target - transform().position());
    if (distance <= 1.f) return;
    transform().LookAt(target);
    failShoot = false;
    staticTarget = target;
    Shoot(distance, incTime, strTime);
}

void Rope::ShootMovingTarget(engine::Transform& target, const engine::Vector3& targetOffset, float incTime,
                             float strTime, bool /*useDelay*/) {
    FollowHook();
    movingTarget = &target;
    hasMovingTarget = true;
    offset = targetOffset;
    failShoot = false;
    // Kept as the last known end should the target go away while the rope holds it.
    staticTarget = target.position() + offset;
    transform().LookAt(staticTarget);
    Shoot(glm::length(staticTarget - transform().position()), incTime, strTime);
}

void Rope::ShootFail(const engine::Vector3& direction, float maxDistance, float incTime, float strTime,
                     bool /*useDelay*/) {
    FollowHook();
    failShoot = true;
    // The end stays maxDistance ahead of the hook wherever the hand goes.
    movingTarget = &transform();
    hasMovingTarget = true;
    offset = direction * maxDistance;
    staticTarget = transform().position() + offset;
    transform().LookAt(staticTarget);
    Shoot(glm::length(offset), incTime, strTime);
}

void Rope::Shoot(float distance, float incTime, float strTime) {
    increasingTime = incTime;
    straighteningTime = strTime;
    // The coil keeps the length measured at the shot; until the hold begins, a moving target
    // changes the line's direction but not its length.
    if (engine::LineRenderer* line = lr.Get()) line->SetPositions(maker_.CreateCurve(distance));
    startTime = engine::Time::GameTime();
    state_ = State::increasing;
    t = 0.f;
    // Progress is reset before the line is shown, as the material may still carry the value of the
    // previous shot.
    SetRopeExpandProgress(0.f);
    SetLineShown(true);
}

void Rope::Decrease() {
    state_ = State::dragDecreasing;
    startTime = engine::Time::GameTime();
}

void Rope::Disable() {
    state_ = State::disabled;
    SetLineShown(false);
}

bool Rope::RopeEnabled() const {
    const engine::LineRenderer* line = lr.Get();
    return line && line->enabled();
}

void Rope::SetRopeExpandProgress(float n) {
    // The line's material of the moment: a model switch may have given it another.
    if (engine::LineRenderer* line = lr.Get())
        if (line->sharedMaterial()) mat = line->sharedMaterial();
    if (mat) mat->SetFloat(engine::LineRenderer::kProgressName, n);
}

void Rope::SetLineShown(bool shown) {
    if (engine::LineRenderer* line = lr.Get()) line->SetEnabled(shown);
}

void Rope::FollowHook() {
    if (engine::Transform* hook = HookPlaceholder.Get()) transform().SetPosition(hook->position());
}

void Rope::OnLateFrame() {
    if (state_ == State::disabled || state_ == State::fail) return;
    // Position comes first, then rotation, then the points: LocalTarget converts through this
    // transform, so an outdated one would put the line's end off the target.
    FollowHook();
    const engine::Vector3 end = TargetPoint();
    // With the end exactly on the hook there is no direction to look in, so the last rotation
    // stays.
    if (glm::length(end - transform().position()) > 0.f) transform().LookAt(end);
    if (hasMovingTarget && movingTarget.Get()) staticTarget = end;
    const float now = engine::Time::GameTime();
    engine::LineRenderer* line = lr.Get();
    switch (state_) {
        case State::increasing:
            t = Progress(now - startTime, increasingTime);
            SetRopeExpandProgress(t);
            if (t >= 1.f) state_ = State::straightening;
            break;
        case State::straightening:
            Straighten(now);
            break;
        case State::decreasing:
            // Straighten left two points; the first stays at the hook as local zero and only the
            // end is moved.
            if (line && line->positionCount() >= 2) line->positions[1] = LocalTarget();
            break;
        case State::dragDecreasing:
            t = Progress(now - startTime, dragDecreasingTime);
            SetRopeExpandProgress(1.f - t);
            if (t >= 1.f) Disable();
            break;
        default:
            break;
    }
}

void Rope::Straighten(float now) {
    // The clock still counts from the shot, so the unrolling time is taken off: with both times
    // 0.5 s, 0.75 s after the shot gives t = 0.5 and a coil of half the radius.
    t = Progress(now - startTime - increasingTime, straighteningTime);
    engine::LineRenderer* line = lr.Get();
    if (line) line->SetPositions(maker_.straighteningPoints(t));
    if (t < 1.f) return;
    state_ = failShoot ? State::dragDecreasing : State::decreasing;
    // A straight rope is one segment from the hook to its end.
    if (line) line->SetPositions({engine::Vec3::Zero, LocalTarget()});
}

}  // namespace Game::Character
