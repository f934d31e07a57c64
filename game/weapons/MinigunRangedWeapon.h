#pragma once
#include "weapons/RangedWeapon.h"

namespace Game::Weapons {

/// A spinning gun: asking for its state spins the barrel up, and it fires only above
/// RotateToShooting; idle, it spins down again.
class MinigunRangedWeapon : public RangedWeapon {
  public:
    /// The barrel.
    engine::Ref<engine::GameObject> RotatedObject;
    /// Its up direction is the spin axis; the barrel's own first axis when unset.
    engine::Ref<engine::Transform> RotationAxisY;
    float RotateToShooting = 10.f;
    float CrankingCounter = 1.f;
    float currentRotateSpeed = 0.f;

    void DeInit() override;
    RangedAttackState GetRangedAttackState() override;
    void OnPhysicsStep() override;

  private:
    /// Game time of the last spin-up, so one step spins the barrel up once.
    float lastSpinUpTime = -1.f;
};

}  // namespace Game::Weapons
