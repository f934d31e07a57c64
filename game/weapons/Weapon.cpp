#include "weapons/Weapon.h"

#include "engine/base/Random.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

bool Weapon::IsOnCooldown() const {
    return engine::Time::GameTime() - LastAttackTime < AttackDelay;
}

RangedAttackState RangedWeapon::GetRangedAttackState() const {
    if (AmmoCount <= 0) return RangedAttackState::Recharge;
    return IsOnCooldown() ? RangedAttackState::Idle : RangedAttackState::Shoot;
}

MeleeAttackState MeleeWeapon::GetMeleeAttackState() const {
    if (IsOnCooldown()) return MeleeAttackState::Idle;
    if (Animations.empty()) return MeleeAttackState::None;
    return Animations[std::size_t(engine::Random::Range(0, int(Animations.size())))];
}

}  // namespace Game::Weapons
