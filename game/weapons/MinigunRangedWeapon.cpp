#include "weapons/MinigunRangedWeapon.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void MinigunRangedWeapon::DeInit() {
    RangedWeapon::DeInit();
    currentRotateSpeed = 0.f;
}

RangedAttackState MinigunRangedWeapon::GetRangedAttackState() {
    const float now = engine::Time::GameTime();
    LastGetStateTime = now;
    if (currentRotateSpeed > RotateToShooting) return RangedWeapon::GetRangedAttackState();
    // The body asks more than once a step (once for the reload flag); the barrel spins up by
    // one step's worth per step however often it is asked.
    if (now != lastSpinUpTime) {
        lastSpinUpTime = now;
        currentRotateSpeed += engine::Time::DeltaTime() * CrankingCounter;
    }
    lastAttackTime = now;
    return RangedAttackState::Idle;
}

void MinigunRangedWeapon::OnPhysicsStep() {
    if (currentRotateSpeed <= 0.f) return;
    if (engine::GameObject* barrel = RotatedObject.Get()) {
        engine::Transform& spun = barrel->transform();
        const engine::Vector3 axis = RotationAxisY ? RotationAxisY->up() : spun.right();
        spun.SetRotation(engine::AngleAxis(currentRotateSpeed, axis) * spun.rotation());
    }
    if (engine::Time::GameTime() > lastAttackTime + AttackDelay + 1.f)
        currentRotateSpeed = std::max(0.f, currentRotateSpeed - engine::Time::DeltaTime() * CrankingCounter);
}

}  // namespace Game::Weapons
