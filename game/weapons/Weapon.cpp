#include "weapons/Weapon.h"

#include "character/HitEntity.h"
#include "core/PointSoundManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

namespace {
/// Reach of a ranged weapon when neither the template nor a camera tells it.
constexpr float kFallbackRangedReach = 1000.f;

float DefaultReach(WeaponArchetype archetype) {
    if (archetype == WeaponArchetype::Melee) return 1.f;
    const engine::Camera* camera = engine::Camera::main();
    return camera ? camera->farClipPlane : kFallbackRangedReach;
}
}  // namespace

void Weapon::EnsureStarted() {
    if (started) return;
    started = true;
    Start();
}

void Weapon::Start() {
    if (AttackDistance <= 0.f) AttackDistance = DefaultReach(Archetype);
    if (Damage <= 0.f) Damage = 1.f;
    if (AttackDelay <= 0.f) AttackDelay = 1.f;
}

void Weapon::Init() {
    EnsureStarted();
    // Body-part receivers that stand for another entity do not exist yet, so the owner is
    // simply the nearest entity up the hierarchy. A mounted gun with no entity above it keeps
    // the owner its machine gave it.
    if (Character::HitEntity* found = GetComponentInParent<Character::HitEntity>()) SetWeaponOwner(found);
}

bool Weapon::IsOnCooldown() const {
    return engine::Time::GameTime() - lastAttackTime < AttackDelay;
}

void Weapon::PlaySound(engine::AudioSource* source, const engine::ClipRef& clip) {
    if (!source || !clip) return;
    source->clip = clip;
    source->Play();
}

void Weapon::PlayHitSound(const engine::Vector3& point) const {
    if (!SoundHit) return;
    if (PointSoundManager* sounds = PointSoundManager::TryInstance())
        sounds->Play3DSoundOnPoint(point, SoundHit);
}

void Weapon::SetWeaponOwner(Character::HitEntity* owner) {
    WeaponOwner = owner ? engine::Ref<Character::HitEntity>(*owner) : engine::Ref<Character::HitEntity>();
}

}  // namespace Game::Weapons
