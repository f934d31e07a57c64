/*
 * Turns contacts with a trigger collider into melee damage. The weapon calls Init to link owner
 * and controller, then switches the volume on and off around a swing. While it is on, an entering
 * collider is resolved to its entity, filtered, damaged and remembered, so that several colliders
 * of one body count as one hit. Deaths, deactivation and returns to the pool remove entries from
 * that memory.
 */
#include "weapons/MeleeDamageTrigger.h"

#include <algorithm>

#include "character/FactionsManager.h"
#include "character/HitEntity.h"
#include "core/GameManager.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {

void MeleeDamageTrigger::Init(MeleeWeapon& weapon) {
    if (!DamageTrigger)
        if (auto* collider = GetComponent<engine::Collider>()) DamageTrigger = *collider;
    // Owner and controller are looked up afresh on each call and cleared when not found, so no
    // earlier owner stays linked; the collider is searched for only while unset.
    auto* entity = GetComponentInParent<Character::HitEntity>();
    owner = entity ? engine::Ref<Character::HitEntity>(*entity) : engine::Ref<Character::HitEntity>();
    auto* weapons = entity ? entity->GetComponent<WeaponController>() : nullptr;
    controller = weapons ? engine::Ref<WeaponController>(*weapons) : engine::Ref<WeaponController>();
    parentWeapon = weapon;
}

void MeleeDamageTrigger::SetAttackStatus(bool on) {
    if (engine::Collider* collider = DamageTrigger.Get()) collider->SetEnabled(on);
    // The list is emptied on arming rather than on disarming, so each swing starts with nobody
    // hit.
    if (on) hitedObjectsList.clear();
}

bool MeleeDamageTrigger::AttackStatus() const {
    const engine::Collider* collider = DamageTrigger.Get();
    return collider && collider->enabled();
}

Character::HitEntity* MeleeDamageTrigger::EntityOf(engine::Collider& collider) {
    if (auto* own = collider.GetComponent<Character::HitEntity>()) return own;
    return collider.GetComponentInParent<Character::HitEntity>();
}

void MeleeDamageTrigger::ForgetGone() {
    std::erase_if(hitedObjectsList, [](const engine::Ref<Character::HitEntity>& hit) {
        const Character::HitEntity* entity = hit.Get();
        return !entity || entity->IsDead() || !entity->gameObject().activeInHierarchy();
    });
}

bool MeleeDamageTrigger::AlreadyHit(const Character::HitEntity& entity) const {
    return std::any_of(hitedObjectsList.begin(), hitedObjectsList.end(),
                       [&](const engine::Ref<Character::HitEntity>& hit) { return hit.Get() == &entity; });
}

bool MeleeDamageTrigger::IsFriendly(const Character::HitEntity& entity) const {
    const Character::HitEntity* attacker = owner.Get();
    auto* factions = Character::FactionsManager::TryInstance();
    // Without an owner or a factions manager nobody counts as friendly, and the blow lands.
    if (!attacker || !factions) return false;
    return factions->GetRelations(entity.Faction, attacker->Faction) == Character::Relations::Friendly;
}

// A Damage of 20 with a multiplier of 1.5 deals 30 from the player, but 20 from any other owner,
// even one with a weapon controller.
float MeleeDamageTrigger::DamageFactor() const {
    const WeaponController* weapons = controller.Get();
    if (!weapons || !dynamic_cast<const Character::Player*>(owner.Get())) return 1.f;
    return weapons->meleeWeaponDamageMultipler;
}

void MeleeDamageTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!AttackStatus()) return;
    Character::HitEntity* entity = EntityOf(other);
    Character::HitEntity* attacker = owner.Get();
    if (!entity || entity == attacker || entity->IsDead()) return;
    // Stale entries must go before the lookup, or a revived body would still count as already hit.
    ForgetGone();
    if (AlreadyHit(*entity)) return;
    if (DebugLog && GameManager::ShowDebugs) engine::Log::Info("Boom");
    if (IsFriendly(*entity)) return;
    const engine::Vector3 at = transform().position();
    // The direction runs from the trigger to the victim's position plus its shoot offset.
    const engine::Vector3 toTarget = entity->transform().position() + entity->NPCShootVectorOffset() - at;
    const float length = glm::length(toTarget);
    // When both points coincide there is nothing to normalise, and dividing would give NaN, so the
    // trigger's forward is used.
    const engine::Vector3 direction = length > 1e-6f ? toTarget / length : transform().forward();
    entity->OnHit(Character::DamageType::MeleeHit, attacker, Damage * DamageFactor(), at, direction, 0.f);
    if (const MeleeWeapon* weapon = parentWeapon.Get()) weapon->PlayHitSound(at);
    hitedObjectsList.emplace_back(*entity);
    // ForgetGone runs only when something enters. A body returned and reused between two entries
    // would look alive and still be listed, so the pool's notice removes it at once.
    if (auto* pool = PoolManager::TryInstance())
        pool->AddBeforeReturnEvent(&entity->gameObject(),
                                   PoolManager::PoolEvent(this, &MeleeDamageTrigger::OnVictimReturned));
}

void MeleeDamageTrigger::OnVictimReturned(engine::GameObject& victim) {
    std::erase_if(hitedObjectsList, [&](const engine::Ref<Character::HitEntity>& hit) {
        const Character::HitEntity* entity = hit.Get();
        // The pool reports the object, not the entity, so entries are matched by their game
        // object; dead references are dropped along the way.
        return !entity || &entity->gameObject() == &victim;
    });
}

}  // namespace Game::Weapons
