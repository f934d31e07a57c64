/*
 * Turns a projectile's first contact into a direct hit, an optional explosion and a pooled effect
 * area activated for the shooter. The contact handler places the area and then calls DeInit, which
 * schedules the area's return to the pool before the base class finishes the projectile.
 */
#include "weapons/EffectAreaProjectile.h"

#include "character/HitEntity.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Contact.h"
#include "engine/scene/GameObject.h"
#include "weapons/EffectArea.h"
#include "weapons/Explosion.h"

namespace Game::Weapons {

namespace {

// Looks at the world origin with the impact as its up; a degenerate impact keeps world up.
engine::Quaternion AreaRotation(const engine::Vector3& at, const engine::Vector3& impulse) {
    const engine::Vector3 forward = -at;
    engine::Vector3 up = glm::length(impulse) > 1e-5f ? glm::normalize(impulse) : engine::Vec3::Up;
    if (glm::length(forward) < 1e-5f) return engine::Identity();
    // LookRotation needs an up that is not parallel to forward. At (0, 10, 0) with an upward
    // impulse, forward points straight down and the cross product is zero, so world forward serves
    // as up.
    if (glm::length(glm::cross(glm::normalize(forward), up)) < 1e-4f) up = engine::Vec3::Forward;
    return engine::LookRotation(glm::normalize(forward), up);
}

}  // namespace

void EffectAreaProjectile::OnProjectileContact(const engine::Contact& contact) {
    // Contacts that arrive when the projectile is no longer flying are ignored.
    if (!flying) return;
    HitStruck(contact, HitDamageType, currentOwner.Get(), DefenceIgnorance);
    if (Explosion* explosion = TakeExplosion())
        explosion->Init(currentOwner.Get(), ExplosionDamage, ExplosionRange, {});
    PlaceArea(contact.impulse);
    DeInit();
}

void EffectAreaProjectile::PlaceArea(const engine::Vector3& impulse) {
    engine::GameObject* prefab = AreaEffectTemplate.Get();
    PoolManager* pool = PoolManager::TryInstance();
    if (!prefab || !pool) {
        engine::Log::Error("EffectAreaProjectile " + gameObject().name() +
                           " has no area template or no pool");
        return;
    }
    const engine::Vector3 at = transform().position();
    try {
        engine::GameObject& area = pool->GetFromPool(*prefab, at, AreaRotation(at, impulse));
        effectArea = area;
        effectAreaScript = area.GetComponent<EffectArea>();
    } catch (const std::exception& error) {
        // A failed pool request is logged and not passed on, so the contact handler still reaches
        // DeInit.
        engine::Log::Error("EffectAreaProjectile " + gameObject().name() + " got no area: " + error.what());
        return;
    }
    if (EffectArea* script = effectAreaScript.Get()) script->Activate(currentOwner.Get());
}

void EffectAreaProjectile::DeInit() {
    engine::GameObject* area = effectArea.Get();
    EffectArea* script = effectAreaScript.Get();
    // The references are dropped so that a reused projectile cannot schedule the same area twice.
    // The locals keep it for the call below: a duration of 10 plus a delay of 5 returns it after
    // 15 seconds.
    effectArea = nullptr;
    effectAreaScript = nullptr;
    if (area)
        if (PoolManager* pool = PoolManager::TryInstance())
            pool->ReturnToPoolWithDelay(area, (script ? script->EffectDuration : 0.f) + ReturnToPoolDelay);
    BallisticProjectile::DeInit();
}

}  // namespace Game::Weapons
