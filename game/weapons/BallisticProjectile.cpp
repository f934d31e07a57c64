/*
 * Runs one flight of a pooled, physics-driven projectile, from Init to DeInit. Init stores the
 * owner and damage values, then borrows a detached trail from the pool. A contact deals the direct
 * hit and calls onHit, which sets off the explosion and ends the flight; a flight that times out
 * ends through DeInit alone, without an explosion.
 */
#include "weapons/BallisticProjectile.h"

#include "character/StatsManager.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "weapons/Explosion.h"

namespace Game::Weapons {

using Character::HitEntity;

float BallisticProjectile::PlayerStatMultiplier(const HitEntity* owner, bool force) {
    // The cast also yields null for a null owner, so an ownerless projectile gets 1.
    if (!dynamic_cast<const Character::Player*>(owner)) return 1.f;
    const Character::StatsManager* stats = Character::StatsManager::Instance();
    if (!stats) return 1.f;
    const float mult =
        stats->GetPlayerStat(force ? StatsList::ExplosionForceMult : StatsList::ExplosionDamageMult);
    // A stat without a table reads 0; the hero's rockets must not go off harmless for it.
    return mult > 0.f ? mult : 1.f;
}

void BallisticProjectile::onHit() {
    // The explosion is set up before DeInit, which clears the owner it is given.
    if (Explosion* explosion = TakeExplosion())
        explosion->Init(currentOwner.Get(), finalExplosionDamage, ExplosionRange, finalExplosionForce, {});
    DeInit();
}

void BallisticProjectile::Init(HitEntity* owner) {
    Init(owner, 0.f, -1.f, Character::DamageType::Explosion, 0.f);
}

void BallisticProjectile::Init(HitEntity* owner, float explosionMaxDamage, float projectileDamage,
                               Character::DamageType damageType, float damageReduction) {
    BeginFlight();
    currentOwner = owner;
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    ExplosionDamage = KeepOrTake(ExplosionDamage, explosionMaxDamage);
    ProjectileDamage = KeepOrTake(ProjectileDamage, projectileDamage);
    // The multiplied value goes into its own field, so a reused projectile doesn't compound it: a
    // base of 100 at 1.5 gives 150 on each flight.
    finalExplosionDamage = ExplosionDamage * PlayerStatMultiplier(owner, false);
    finalExplosionForce = ExplosionForce * PlayerStatMultiplier(owner, true);
    rigidBody = GetComponent<engine::Rigidbody>();
    if (engine::GameObject* trail = Trail.Get()) trail->SetActive(true);
    engine::GameObject* trailTemplate = DetachedTrail.Get();
    PoolManager* pool = PoolManager::TryInstance();
    // A trail still held from an earlier Init is kept, so one projectile never holds two.
    if (!trailTemplate || !pool || detachedTrailCopy) return;
    engine::GameObject* taken = nullptr;
    try {
        taken = &pool->GetFromPool(*trailTemplate, transform().position(), transform().rotation());
    } catch (const std::exception& error) {
        // Without a trail the flight still goes on; only the visual is lost.
        engine::Log::Error("Projectile " + gameObject().name() + " got no trail: " + error.what());
        return;
    }
    engine::GameObject& copy = *taken;
    copy.transform().SetParent(&transform(), false);
    copy.transform().SetLocalPosition(engine::Vec3::Zero);
    copy.transform().SetLocalRotation(engine::Identity());
    for (engine::ParticleSystem* particles : copy.GetComponentsInChildren<engine::ParticleSystem>())
        particles->Play();
    detachedTrailCopy = copy;
    // Registered with the pool so that the trail is also let go when the projectile is returned by
    // a route other than DeInit.
    pool->AddBeforeReturnEvent(&gameObject(),
                               PoolManager::PoolEvent(this, &BallisticProjectile::ReleaseDetachedTrail));
}

void BallisticProjectile::ReleaseDetachedTrail(engine::GameObject&) {
    engine::GameObject* copy = detachedTrailCopy.Get();
    // Cleared before anything else, so a second call for the same flight, from DeInit or the pool
    // event, finds nothing to release.
    detachedTrailCopy = nullptr;
    if (!copy) return;
    // The trail must leave its parent before the projectile goes back to the pool, or it would go
    // along with it.
    copy->transform().SetParent(nullptr, true);
    for (engine::ParticleSystem* particles : copy->GetComponentsInChildren<engine::ParticleSystem>())
        particles->Stop();
    // The delay leaves the particles already emitted time to fade before the copy is reused.
    if (PoolManager* pool = PoolManager::TryInstance())
        pool->ReturnToPoolWithDelay(copy, DetachedTrailLifeTime);
}

void BallisticProjectile::DeInit() {
    if (engine::GameObject* trail = Trail.Get()) trail->SetActive(false);
    if (engine::Rigidbody* body = rigidBody.Get()) {
        // The body is reused with the projectile, so leftover motion would carry into the next
        // flight.
        body->SetVelocity(engine::Vec3::Zero);
        body->SetAngularVelocity(engine::Vec3::Zero);
    }
    currentOwner = nullptr;
    ReleaseDetachedTrail(gameObject());
    EndFlight();
    GoBackToPool();
}

void BallisticProjectile::OnPhysicsStep() {
    if (FlightTimedOut()) DeInit();
}

void BallisticProjectile::OnProjectileContact(const engine::Contact& contact) {
    // Only the first touch of a flight counts; the rest of the step's contacts find it spent.
    if (!flying) return;
    // The direct hit comes before onHit, because that ends the flight and clears the owner.
    HitStruck(contact, HitDamageType, currentOwner.Get(), DefenceIgnorance);
    onHit();
}

}  // namespace Game::Weapons
