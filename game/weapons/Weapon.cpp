#include "weapons/Weapon.h"

#include "character/HitEntity.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

void Weapon::EnsureStarted() {
    if (started) return;
    started = true;
    Start();
}

void Weapon::Start() {}

void Weapon::Init() {
    EnsureStarted();
}

bool Weapon::IsOnCooldown() const {
    return engine::Time::GameTime() - lastAttackTime < AttackDelay;
}

void Weapon::PlaySound(engine::AudioSource*, const engine::ClipRef&) {}

void Weapon::PlayHitSound(const engine::Vector3&) const {}

void Weapon::SetWeaponOwner(Character::HitEntity* owner) {
    WeaponOwner = owner ? engine::Ref<Character::HitEntity>(*owner) : engine::Ref<Character::HitEntity>();
}

}  // namespace Game::Weapons
