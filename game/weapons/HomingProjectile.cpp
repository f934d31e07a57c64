/*
 * Flies a missile step by step and ends it in an explosion. An Init overload calls Launch to reset
 * the state, then sets the flags that choose the flight: simple, to a point, or after an entity.
 * OnPhysicsStep reads those flags; the guided flights go to the waypoint first and then on to
 * their aim. Contact or arrival leads to onHit, which sets off the explosion and calls DeInit,
 * while a timeout goes to DeInit alone. The object is reused through a pool, so each launch must
 * start from clean state.
 */
#include "weapons/HomingProjectile.h"

#include <algorithm>

#include "character/HitEntity.h"
#include "engine/base/Log.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "weapons/Explosion.h"

namespace Game::Weapons {

using Character::HitEntity;
using engine::Vector3;

namespace {
// A simple shot turns its collider on only after this distance from its start, so that the
// collider touches nothing right at the launch.
constexpr float kArmDistance = 1.2f;
constexpr float kWaypointReached = 0.1f;
constexpr float kPointReached = 0.01f;
}  // namespace

// The explosion is set up before DeInit, which clears the owner it is credited to.
void HomingProjectile::onHit() {
    if (Explosion* explosion = TakeExplosion())
        explosion->Init(currentOwner.Get(), ExplosionDamage, ExplosionRange, {});
    DeInit();
}

void HomingProjectile::Init(HitEntity* owner) {
    Init(owner, 0.f, -1.f, Character::DamageType::Explosion, 0.f);
}

// Runs before an Init sets its own fields, since it clears the flags, the target and the leg's
// progress. The start position is read from the transform, so the missile must already stand at
// its launch point.
void HomingProjectile::Launch(HitEntity* owner, Character::DamageType damageType, float damageReduction) {
    BeginFlight();
    rigidbody = GetComponent<engine::Rigidbody>();
    sphereCollider = GetComponentInChildren<engine::SphereCollider>(true);
    if (engine::GameObject* trail = Trail.Get()) trail->SetActive(true);
    if (engine::SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(false);
    startPosition = transform().position();
    currentOwner = owner;
    HitDamageType = damageType;
    DefenceIgnorance = damageReduction;
    homingStep = 0.f;
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
    reachedAim = false;
    currentTarget = nullptr;
}

void HomingProjectile::Init(HitEntity* owner, float, float projectileDamage, Character::DamageType damageType,
                            float damageReduction) {
    Launch(owner, damageType, damageReduction);
    // -1 keeps the missile's own damage here too: taken as it is, a direct hit of -1 would heal.
    ProjectileDamage = KeepOrTake(ProjectileDamage, projectileDamage);
    currentTargetPos = transform().position() + FirstPoint;
    // OnPhysicsStep tests isSimple first, so the other two flags do not steer this flight.
    isSimple = havePosition = homingToFirstPos = true;
}

// With FirstPoint (0, 2, 1) the waypoint lies 2 units along the missile's up axis and 1 along its
// forward axis, whichever way it was turned at launch.
Vector3 HomingProjectile::WaypointInOwnAxes() const {
    const engine::Transform& t = transform();
    return t.position() + t.right() * FirstPoint.x + t.up() * FirstPoint.y + t.forward() * FirstPoint.z;
}

void HomingProjectile::Init(const Vector3& position, HitEntity* owner, float explosionMaxDamage,
                            float projectileDamage, Character::DamageType damageType, float damageReduction) {
    Launch(owner, damageType, damageReduction);
    ExplosionDamage = KeepOrTake(ExplosionDamage, explosionMaxDamage);
    ProjectileDamage = KeepOrTake(ProjectileDamage, projectileDamage);
    endPosition = position;
    currentTargetPos = WaypointInOwnAxes();
    havePosition = homingToFirstPos = true;
}

void HomingProjectile::Init(HitEntity* target, HitEntity* owner, float explosionMaxDamage,
                            float projectileDamage, Character::DamageType damageType, float damageReduction) {
    if (!target) {
        engine::Log::Warning("HomingProjectile " + gameObject().name() +
                             " launched at no target; it flies ahead");
        // The point overload does the whole launch, so a missing target still gives a flight with
        // an end: a point 100 units ahead.
        Init(transform().position() + transform().forward() * 100.f, owner, explosionMaxDamage,
             projectileDamage, damageType, damageReduction);
        return;
    }
    Launch(owner, damageType, damageReduction);
    ExplosionDamage = KeepOrTake(ExplosionDamage, explosionMaxDamage);
    ProjectileDamage = KeepOrTake(ProjectileDamage, projectileDamage);
    currentTarget = target;
    currentTargetPos = WaypointInOwnAxes();
    // Set at launch because the first leg does not track the target. If the target is lost during
    // that leg, the missile still has a real point to finish at.
    lastAimPoint = target->transform().position() + target->NPCShootVectorOffset();
    haveTarget = homingToFirstPos = true;
}

// Ends the flight without an explosion. The body's motion is zeroed and the collider turned off so
// that neither carries over into the next launch, and the return to the pool comes last, once the
// state is clean.
void HomingProjectile::DeInit() {
    if (engine::GameObject* trail = Trail.Get()) trail->SetActive(false);
    if (engine::Rigidbody* body = rigidbody.Get()) {
        body->SetVelocity(engine::Vec3::Zero);
        body->SetAngularVelocity(engine::Vec3::Zero);
    }
    if (engine::SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(false);
    homingToFirstPos = homingToTarget = haveTarget = havePosition = isSimple = false;
    homingStep = 0.f;
    currentOwner = nullptr;
    currentTarget = nullptr;
    EndFlight();
    GoBackToPool();
}

void HomingProjectile::Arm() {
    if (engine::SphereCollider* sphere = sphereCollider.Get()) sphere->SetEnabled(true);
}

// The position is worked out anew on the line from the leg's start to the aim, by the total
// distance flown. With Speed 10 and steps of 0.02 s, each step adds 0.2 units, so a leg of 4 units
// takes 20 steps. If the aim moves, the whole line swings with it. The fraction stops at 1, so the
// missile does not overshoot, and a leg of no length counts as reached at once.
bool HomingProjectile::FlyTowards(const Vector3& aim, float arrivalDistance) {
    homingStep += engine::Time::DeltaTime() * Speed;
    const float legLength = glm::distance(startPosition, aim);
    const float t = legLength > 0.f ? std::min(homingStep / legLength, 1.f) : 1.f;
    const Vector3 next = glm::mix(startPosition, aim, t);
    flownTo = next;
    // At the aim there is no direction left to face, so the rotation stays as it was.
    const Vector3 facing = aim - next;
    const engine::Quaternion rotation =
        glm::length(facing) > 1e-5f ? engine::LookRotation(glm::normalize(facing)) : transform().rotation();
    if (engine::Rigidbody* body = rigidbody.Get()) {
        // Only this code moves it; what the body gathered from gravity or a graze is dropped.
        body->SetVelocity(engine::Vec3::Zero);
        body->MovePosition(next);
        body->MoveRotation(rotation);
    } else {
        transform().SetPositionAndRotation(next, rotation);
    }
    return glm::distance(next, aim) <= arrivalDistance;
}

void HomingProjectile::FollowTarget() {
    HitEntity* target = currentTarget.Get();
    if (!target || !target->gameObject().activeInHierarchy()) {
        // The target went away (back to its pool): finish at the last place it was aimed at.
        currentTarget = nullptr;
        haveTarget = false;
        havePosition = true;
        endPosition = lastAimPoint;
        // Flies in this same step, so no step is lost. The leg's start and progress are kept, and
        // the missile goes on along its line without a jump.
        FlyToPoint();
        return;
    }
    lastAimPoint = target->transform().position() + target->NPCShootVectorOffset();
    // Still at the aim point a step after reaching it, without a touch (the offset left the
    // body): it goes off there rather than trailing the target for ever.
    const bool atAim = FlyTowards(lastAimPoint, kPointReached);
    if (atAim && reachedAim) {
        onHit();
        return;
    }
    reachedAim = atAim;
}

void HomingProjectile::FlyToPoint() {
    // At the point it goes off, rather than hanging there lost to its pool.
    if (FlyTowards(endPosition, kPointReached)) {
        havePosition = false;
        onHit();
    }
}

void HomingProjectile::OnPhysicsStep() {
    if (!flying) return;
    // A flight that ran out of time ends with no explosion.
    if (FlightTimedOut()) {
        DeInit();
        return;
    }
    if (isSimple) {
        if (glm::distance(transform().position(), startPosition) >= kArmDistance) Arm();
        return;
    }
    if (homingToFirstPos) {
        if (FlyTowards(currentTargetPos, kWaypointReached)) {
            homingToFirstPos = false;
            homingToTarget = true;
            // The next leg starts where this step sent the missile, as the transform may not be
            // there yet. Progress returns to 0 because it is measured from the new start.
            startPosition = flownTo;
            homingStep = 0.f;
            // A guided missile gets its collider only here, so it passes through things on its way
            // to the waypoint.
            Arm();
        }
        return;
    }
    if (haveTarget)
        FollowTarget();
    else if (havePosition)
        FlyToPoint();
}

void HomingProjectile::OnContactEnter(const engine::Contact& contact) {
    if (!flying) return;
    // The direct hit is dealt before onHit, which clears the owner passed here.
    HitStruck(contact, Character::DamageType::Explosion, currentOwner.Get(), 0.f);
    onHit();
}

}  // namespace Game::Weapons
