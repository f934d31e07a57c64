#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Ref.h"
#include "npc/BaseControllerNPC.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::Enemy {

class DummyNPCSensor;

/// The quiet brain: turns the body toward its move point and lets the walk state of its animator
/// carry it there, standing while something is in front of it; hit, it hands the body to the
/// combat brain.
class SimpleHumanoidController : public BaseControllerNPC {
  public:
    bool DebugLog_SimpleHumanoidController = false;
    /// Metres from the move point at which the body counts as arrived.
    float StoppingDistance = 1.f;
    /// Turning rate: the share of the remaining turn taken per second grows as the turn shrinks.
    float RotateSpeed = 1.f;
    /// Holds the body while anything stands in front of it; none counts as a clear way.
    engine::Ref<DummyNPCSensor> ObstacleSensor;
    engine::Vector3 MovePoint{0.f};

    /// Takes over the body where it stands and listens for its hits.
    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    /// Heads for `point`: the animator's bool "Walk" on.
    void MoveToPoint(const engine::Vector3& point);
    /// "Walk" off.
    void StayOnPosition();
    void SetMovePoint(const engine::Vector3& newPoint) { MovePoint = newPoint; }
    /// A walker far from the hero turns and checks its way on a share of the frames, by the time
    /// they cover together.
    bool MayStepAtLowerRate() const override { return true; }
    /// Far from the hero and off his screen the walker needs no obstacle sensor: nobody sees him
    /// wait for the way to clear, and his capsule still stands and blocks. The sensor is off while
    /// he steps at the lower rate and back on the frame he steps in full.
    void StepRateChanged(int every) override { SetObstacleSensing(every <= 1); }
    /// True while the obstacle sensor is in the world and holds the walker.
    bool SensesObstacles() const;
    bool IsMoving() const { return isMoving; }
    /// The body was hit by `disturber` (may be none): it takes the combat brain, which fights the
    /// disturber and calms down later. De-initialises this brain on the way.
    void BecomeSmartOnHit(Character::HitEntity* disturber);

  protected:
    void FrameStep() override;
    /// Turns the body's forward toward `point` on the ground plane, never past it.
    void LerpLookToPoint(const engine::Vector3& point);

    /// isMoving from the body's distance to the move point and the obstacle sensor.
    void UpdateMoving();

    bool isMoving = false;

  private:
    void SetObstacleSensing(bool on);
    void SubscribeToHits(BaseNPC& npc);
    void UnsubscribeFromHits();

    engine::Ref<Character::HitEntity> hitSource;
    int hitToken = 0;
};

}  // namespace Game::Enemy
