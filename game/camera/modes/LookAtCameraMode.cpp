/*
 * Runs one timed turn at a time. StartTurn records the camera's present pose as the start and the
 * wanted pose as the goal, and PostUpdate counts the time down and blends between them until
 * Progress reaches 1. Turns come from the LookAt and LookFrom calls or from the re-aim in
 * FixedStepUpdate; the requested flag tells them apart, so that a re-aim cannot replace a running
 * turn that was asked for, while a new call replaces either kind.
 */
#include "camera/modes/LookAtCameraMode.h"

#include <algorithm>

#include "camera/config/LookAtConfig.h"
#include "camera/utils/Interpolation.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Modes {

using Utils::Interpolation;

namespace {
/// A re-aim closer than this to the running turn's goal leaves the turn alone, world units.
constexpr float kSameGoal = 1e-3f;
}  // namespace

void LookAtCameraMode::Init() {
    CameraMode::Init();
    config = GetComponent<Config::LookAtConfig>();
}

void LookAtCameraMode::OnActivate() {
    turning = requested = false;
    targetTimeout = targetTimeoutMax = 0.f;
    if (!ViewCamera) return;
    const engine::Transform& view = CameraTransform();
    engine::RaycastHit hit;
    const bool found = engine::Physics::Raycast(view.position(), view.forward(), hit);
    cameraTarget = found ? hit.point : view.position() + view.forward() * DefaultAimDistance;
    // The distance and both ends of the turn are set from the present pose, so nothing from an
    // earlier activation remains in them.
    targetDistance = glm::length(cameraTarget - view.position());
    oldTarget = newTarget = cameraTarget;
    oldRot = newRot = view.rotation();
    oldPos = newPos = view.position();
}

void LookAtCameraMode::LookAt(const engine::Vector3& point, float timeout) {
    if (!ViewCamera) return;
    LookAt(CameraTransform().position(), point, timeout);
}

void LookAtCameraMode::LookAt(const engine::Vector3& from, const engine::Vector3& point, float timeout) {
    StartTurn(from, point, timeout);
    // StartTurn leaves this flag alone, so each caller sets it afterwards.
    requested = true;
}

void LookAtCameraMode::LookFrom(const engine::Vector3& from, float timeout) {
    LookAt(from, cameraTarget, timeout);
}

void LookAtCameraMode::StartTurn(const engine::Vector3& from, const engine::Vector3& point, float timeout) {
    if (!ViewCamera) return;
    const engine::Transform& view = CameraTransform();
    // The start is where the camera is now, even in the middle of another turn, so replacing a
    // turn causes no jump in position or rotation.
    oldTarget = cameraTarget;
    oldRot = view.rotation();
    oldPos = view.position();
    newTarget = point;
    newPos = from;
    // Looking from the point itself has no direction: the camera keeps the one it has.
    newRot = glm::length(point - from) > kSameGoal ? engine::LookRotation(point - from) : oldRot;
    // A negative time becomes 0, which Progress treats as a finished turn.
    targetTimeoutMax = std::max(timeout, 0.f);
    targetTimeout = targetTimeoutMax;
    turning = true;
}

void LookAtCameraMode::FixedStepUpdate() {
    if (!Target || !ViewCamera || (turning && requested)) return;
    const engine::Vector3 aim = Target->position() + engine::Vec3::Up;
    // Aiming again at a target that stands still would restart the turn every step, so the
    // turn would never end.
    const engine::Vector3 goal = turning ? newTarget : cameraTarget;
    if (glm::length(aim - goal) < kSameGoal) return;
    // While the target moves, each re-aim starts a fresh turn with the full FollowTimeout from the
    // pose reached so far, so the camera trails it smoothly.
    StartTurn(CameraTransform().position(), aim, FollowTimeout);
    requested = false;
}

float LookAtCameraMode::Progress() const {
    // A turn of no length is done at once rather than dividing by its zero length.
    if (targetTimeoutMax <= 0.f) return 1.f;
    // With 0.5 of 2 seconds left the result is 0.75. The last step usually takes the time left
    // below zero, and the clamp turns that into exactly 1.
    return std::clamp(1.f - targetTimeout / targetTimeoutMax, 0.f, 1.f);
}

void LookAtCameraMode::PostUpdate() {
    if (!ViewCamera) return;
    const Config::Config& table = RequireTable();
    ViewCamera->fieldOfView = table.GetFloat("FOV");
    if (!turning) return;
    targetTimeout -= DeltaTime();
    const float t = Progress();
    engine::Transform& view = CameraTransform();
    view.SetPosition(Interpolation::LerpS(oldPos, newPos, t));
    if (table.GetBool("InterpolateTarget")) {
        cameraTarget = Interpolation::LerpS(oldTarget, newTarget, t);
        // This follows SetPosition because the direction has to be taken from the new position.
        view.LookAt(cameraTarget);
    } else {
        // Here the rotation alone is eased; the aim point takes its final value in the first step,
        // and targetDistance is measured to it.
        view.SetRotation(glm::slerp(oldRot, newRot, Interpolation::WeightS(t)));
        cameraTarget = newTarget;
    }
    targetDistance = glm::length(cameraTarget - view.position());
    if (t < 1.f) return;
    // The flags are cleared before the callbacks run, so a callback can start the next turn
    // without having it cancelled here. Re-aim turns end here too and also call them.
    turning = requested = false;
    finishedCallback.Invoke();
}

int LookAtCameraMode::RegisterFinishCallback(OnLookAtFinished callback) {
    return finishedCallback.Add(std::move(callback));
}

int LookAtCameraMode::RegisterFinishCallback(const engine::Object& owner, OnLookAtFinished callback) {
    return finishedCallback.Add(owner, std::move(callback));
}

void LookAtCameraMode::UnregisterFinishCallback(int token) {
    finishedCallback.Remove(token);
}

}  // namespace Game::Character::Modes
