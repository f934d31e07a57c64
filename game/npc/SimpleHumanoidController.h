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
    float RotateSpeed = 1.f;
    engine::Ref<DummyNPCSensor> ObstacleSensor;
    engine::Vector3 MovePoint{0.f};

    void Init(BaseNPC& controlledNPC) override;
    void DeInit() override;
    void MoveToPoint(const engine::Vector3& point);
    void StayOnPosition();
    void SetMovePoint(const engine::Vector3& newPoint) { MovePoint = newPoint; }
    bool IsMoving() const { return isMoving; }
    void BecomeSmartOnHit(Character::HitEntity* disturber);

  protected:
    void FrameStep() override;
    void LerpLookToPoint(const engine::Vector3& point);

    bool isMoving = false;
};

}  // namespace Game::Enemy
