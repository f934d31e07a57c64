/*
 * Gives launched projectiles their common flight bookkeeping, direct hit and explosion supply. A
 * flight is bracketed by BeginFlight and EndFlight, which save and restore the two damages, and
 * the flying flag tells both, as well as FlightTimedOut, whether one is under way. Failures to get
 * an explosion are logged and returned as null.
 */
#include "weapons/Projectile.h"

#include "character/HitEntity.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "weapons/Explosion.h"

namespace Game::Weapons {

void Projectile::BeginFlight() {
    // A second call in the same flight must not save again, or the launcher's damages would
    // replace the projectile's own as the values to restore.
    if (flying) return;
    ownExplosionDamage = ExplosionDamage;
    ownProjectileDamage = ProjectileDamage;
    launchTime = engine::Time::GameTime();
    flying = true;
}

bool Projectile::FlightTimedOut() const {
    return flying && engine::Time::GameTime() - launchTime >= MaxFlightTime;
}

void Projectile::EndFlight() {
    // Without a flight the saved damages may still be their initial 0 and would wipe the
    // configured ones.
    if (!flying) return;
    ExplosionDamage = ownExplosionDamage;
    ProjectileDamage = ownProjectileDamage;
    flying = false;
}

Explosion* Projectile::TakeExplosion() {
    engine::GameObject* prefab = ExplosionTemplate.Get();
    PoolManager* pool = PoolManager::TryInstance();
    if (!prefab || !pool) {
        engine::Log::Error("Projectile " + gameObject().name() + " has no explosion template or no pool");
        return nullptr;
    }
    try {
        engine::GameObject& copy = pool->GetFromPool(*prefab, transform().position(), engine::Identity());
        if (auto* explosion = copy.GetComponent<Explosion>()) return explosion;
        engine::Log::Error("Projectile " + gameObject().name() + ": " + prefab->name() + " is no explosion");
        // The pool has already handed this copy out, so a useless one goes back rather than
        // staying taken.
        pool->ReturnToPool(&copy);
    } catch (const std::exception& error) {
        engine::Log::Error("Projectile " + gameObject().name() + " got no explosion: " + error.what());
    }
    return nullptr;
}

void Projectile::HitStruck(const engine::Contact& contact, Character::DamageType type,
                           Character::HitEntity* owner, float defenceReduction) {
    if (!contact.collider) return;
    auto* struck = contact.collider->gameObject().GetComponent<Character::HitEntity>();
    if (!struck) return;
    const engine::Vector3 point =
        contact.contactCount() > 0 ? contact.GetContact(0).point : transform().position();
    const engine::Vector3 normal =
        contact.contactCount() > 0 ? contact.GetContact(0).normal : engine::Vector3(0.f);
    struck->OnHit(type, owner, ProjectileDamage, point, normal, defenceReduction);
}

void Projectile::GoBackToPool() {
    PoolManager* pool = PoolManager::TryInstance();
    if (!pool || !pool->ReturnToPool(&gameObject())) gameObject().SetActive(false);
}

}  // namespace Game::Weapons
