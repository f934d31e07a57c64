#pragma once
#include "camera/modes/CameraMode.h"
#include "engine/scene/Event.h"

namespace Game::Character::Modes {

/// The camera kit's look-at camera: turns the camera toward a point over a given time, either by
/// moving its aim point ("InterpolateTarget") or by an eased turn of its rotation, and calls the
/// registered finished callbacks once when a turn is over. With a target it keeps aiming at the
/// target's position one unit up whenever no turn asked for by code is running.
class LookAtCameraMode : public CameraMode {
  public:
    /// Called once when a turn is over; no arguments.
    using OnLookAtFinished = engine::Event<void()>::Handler;
    /// Length of the physics step's re-aim at the target, seconds.
    static constexpr float FollowTimeout = 0.1f;
    /// How far the aim point lies ahead when the activation ray hits nothing, world units.
    static constexpr float DefaultAimDistance = 100.f;

    /// The turn's start and goal: aim points, rotations and camera positions.
    engine::Vector3 newTarget{0.f};
    engine::Vector3 oldTarget{0.f};
    engine::Quaternion oldRot = engine::Identity();
    engine::Quaternion newRot = engine::Identity();
    engine::Vector3 oldPos{0.f};
    engine::Vector3 newPos{0.f};
    /// The turn's length and the time left of it, seconds.
    float targetTimeoutMax = 0.f;
    float targetTimeout = 0.f;

    Modes::Type Type() const override { return Modes::Type::LookAt; }
    /// Base set-up, the table is the LookAtConfig on this object.
    void Init() override;
    /// Finds the aim point along the camera's view and stops any turn.
    void OnActivate() override;
    /// Re-aims at the target (one unit up) when no turn asked for by code runs.
    void FixedStepUpdate() override;
    /// Field of view and the turn's step; the finished callbacks when it ends.
    void PostUpdate() override;

    /// Turns from where the camera is to look at `point` over `timeout` seconds (0 or less: at
    /// the next placement step).
    void LookAt(const engine::Vector3& point, float timeout);
    /// Moves the camera to `from` while turning it to look at `point`.
    void LookAt(const engine::Vector3& from, const engine::Vector3& point, float timeout);
    /// Moves the camera to `from`, looking at the present aim point.
    void LookFrom(const engine::Vector3& from, float timeout);
    /// Adds a callback for the end of every turn; returns its token.
    int RegisterFinishCallback(OnLookAtFinished callback);
    /// As above, held for `owner`: once the owner is destroyed the callback is skipped.
    int RegisterFinishCallback(const engine::Object& owner, OnLookAtFinished callback);
    void UnregisterFinishCallback(int token);
    /// A turn is running.
    bool IsTurning() const { return turning; }

  private:
    void StartTurn(const engine::Vector3& from, const engine::Vector3& point, float timeout);
    /// The share of the turn done, 0..1; 1 for a turn of no length.
    float Progress() const;

    engine::Event<void()> finishedCallback;
    bool turning = false;
    /// The running turn was asked for by code, not by the re-aim at the target.
    bool requested = false;
};

}  // namespace Game::Character::Modes
