/*
 * Fires pooled projectiles from the muzzle in place of rays. Each attack first calls
 * PrepareAttack, which may refuse and otherwise spends the bullet, so a later early return costs a
 * shot. The plain attacks compute a direction and go through Launch, which pushes the projectile's
 * body and initialises it; the homing ones initialise a HomingProjectile themselves, with no push
 * from here. The shoot alarm comes last, once a projectile was obtained.
 */
#include "weapons/RangeWeaponProjectile.h"

#include "character/HitEntity.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "player/CastResult.h"
#include "player/TargetManager.h"
#include "weapons/HomingProjectile.h"
#include "weapons/Projectile.h"

namespace Game::Weapons {

using Character::HitEntity;

namespace {
/// How far ahead of the camera a shot that hit nothing aims.
constexpr float kMissAimDistance = 100.f;
}  // namespace

engine::GameObject* RangeWeaponProjectile::TakeProjectile() {
    const engine::GameObject* templ = Projectile.Get();
    if (!templ) {
        engine::Log::Error(gameObject().name() + " has no projectile to launch");
        return nullptr;
    }
    PoolManager* pool = PoolManager::TryInstance();
    if (!pool) {
        engine::Log::Error("PoolManager is not initialized");
        return nullptr;
    }
    const engine::Transform& from = Muzzle ? *Muzzle : transform();
    return &pool->GetFromPool(*templ, from.position(), from.rotation());
}

void RangeWeaponProjectile::Launch(HitEntity* owner, engine::Vector3 launchDirection,
                                   const engine::Vector3& shotDirection) {
    const engine::Vector3 baseVelocity = BaseRigidbody ? BaseRigidbody->velocity() : engine::Vec3::Zero;
    engine::GameObject* shot = TakeProjectile();
    if (!shot) return;
    const engine::Vector3 muzzleForward = Muzzle ? Muzzle->forward() : transform().forward();
    // An aim point behind the muzzle (a wall between the camera and the gun) would send the
    // projectile backwards.
    if (glm::dot(launchDirection, muzzleForward) < 0.f) launchDirection = shotDirection;
    const float length = glm::length(launchDirection);
    // A direction with almost no length, such as an aim point on the muzzle itself, cannot be
    // divided by its length; the muzzle's forward stands in.
    const engine::Vector3 unit = length > 1e-6f ? launchDirection / length : muzzleForward;
    // VelocityChange alters the speed regardless of the body's mass. With a speed rate of 50 and a
    // curve rate of 0.1 the body gains 50 along the aim, 5 upwards and the carrier's velocity.
    if (auto* body = shot->GetComponent<engine::Rigidbody>())
        body->AddForce((unit + engine::Vec3::Up * CurveRate) * ProjectileSpeedRate + baseVelocity,
                       engine::ForceMode::VelocityChange);
    // The -1 keeps the projectile's own explosion damage, while the weapon's Damage is used for
    // the direct hit.
    if (auto* projectile = shot->GetComponent<Weapons::Projectile>())
        projectile->Init(WeaponOwner.Get(), -1.f, Damage, WeaponDamageType, DefenceIgnorence);
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::Attack(HitEntity* owner) {
    if (!PrepareAttack()) return;
    auto* aiming = GlobalComponent::TargetManager::TryInstance();
    if (!aiming) return;
    engine::Vector3 shotDirection{0.f};
    const GlobalComponent::CastResult& result =
        aiming->ShootFromCamera(owner, GetScatterVector(), shotDirection, AttackDistance, this, true);
    engine::Vector3 aimPoint;
    if (result.TargetObject) {
        aimPoint = result.HitPosition;
    } else {
        // A miss is aimed from the camera, not the gun, so that the flight from the muzzle still
        // heads for a point on the camera's line of aim.
        const engine::Camera* camera = aiming->ViewCamera();
        const engine::Vector3 eye = camera ? camera->transform().position() : MuzzlePosition();
        aimPoint = eye + shotDirection * kMissAimDistance;
    }
    Launch(owner, aimPoint - MuzzlePosition(), shotDirection);
}

void RangeWeaponProjectile::Attack(HitEntity* owner, const engine::Vector3& direction) {
    if (!PrepareAttack()) return;
    // The direction serves as its own fallback, so a shot pointed behind the muzzle is still
    // thrown that way.
    Launch(owner, direction, direction);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, const engine::Vector3& targetPosition) {
    if (!PrepareAttack()) return;
    engine::GameObject* shot = TakeProjectile();
    if (!shot) return;
    if (auto* homing = shot->GetComponent<HomingProjectile>())
        homing->Init(targetPosition, WeaponOwner.Get(), -1.f, Damage, WeaponDamageType, DefenceIgnorence);
    else
        engine::Log::Error(shot->name() + " is no homing projectile");
    OnShootAlarm(owner, nullptr);
}

void RangeWeaponProjectile::HomingAttack(HitEntity* owner, HitEntity* target) {
    if (!PrepareAttack()) return;
    // A missile after its own shooter, or after nobody, is not launched; the shot is spent.
    if (!target || target == owner) return;
    engine::GameObject* shot = TakeProjectile();
    if (!shot) return;
    if (auto* homing = shot->GetComponent<HomingProjectile>())
        homing->Init(target, WeaponOwner.Get(), -1.f, Damage, WeaponDamageType, DefenceIgnorence);
    else
        engine::Log::Error(shot->name() + " is no homing projectile");
    OnShootAlarm(owner, target);
}

}  // namespace Game::Weapons
