#include "weapons/Explosion.h"

#include <algorithm>
#include <span>
#include <stdexcept>

#include "character/Human.h"
#include "core/PoolManager.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "npc/RagdollMark.h"
#include "vehicles/DrivableVehicle.h"
#include "vehicles/VehicleStatus.h"
#include "weapons/ExplosionSFX.h"
#include "world/PseudoDynamicObject.h"

namespace Game::Weapons {

namespace {

using Character::HitEntity;
using engine::Collider;
using engine::GameObject;
using engine::Vector3;
using Ignored = std::vector<GameObject*>;

constexpr std::size_t kEntityCapacity = 100;
constexpr std::size_t kFirstOverlapCapacity = 128;
// A blast tips a vehicle over; it must not spin it like a top.
constexpr float kMaxVehicleSpin = 7.f;

bool IsIgnored(const Collider& collider, const Ignored& ignored) {
    for (const GameObject* object : ignored)
        if (object && collider.transform().IsChildOf(object->transform())) return true;
    return false;
}

// The person a collider belongs to: a townsperson's capsule sits on its model, a child of the
// body that carries the status. A trigger under a body (a sensor reaching far round it) is not
// the person.
HitEntity* VictimOf(const Collider& collider) {
    if (auto* own = collider.gameObject().GetComponent<HitEntity>()) return own;
    const engine::Rigidbody* body = collider.isTrigger() ? nullptr : collider.attachedRigidbody();
    return body ? body->gameObject().GetComponent<HitEntity>() : nullptr;
}

// Puts the instance's own values back however the blast ends.
struct OwnValues {
    Explosion& explosion;
    float damage = explosion.MaxDamage, range = explosion.ExplosionRange, force = explosion.MaxForce;
    ~OwnValues() {
        explosion.MaxDamage = damage;
        explosion.ExplosionRange = range;
        explosion.MaxForce = force;
    }
};

}  // namespace

void Explosion::Init(HitEntity* initiator, const Ignored& ignored) {
    Detonate(initiator, MaxDamage, ExplosionRange, MaxForce, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, const Ignored& ignored) {
    Detonate(initiator, maxDamage, explosionRange, MaxForce, ignored);
}

void Explosion::Init(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                     const Ignored& ignored) {
    Detonate(initiator, maxDamage, explosionRange, explosionForce, ignored);
}

void Explosion::Detonate(HitEntity* initiator, float maxDamage, float explosionRange, float explosionForce,
                         const Ignored& ignored) {
    if (detonating) {
        // A victim's reaction asked this very explosion to go off again: its gathered list is
        // in use, and a blast that feeds itself never ends.
        engine::Log::Warning("Explosion " + gameObject().name() +
                             " was asked to explode during its own blast");
        return;
    }
    detonating = true;
    {
        OwnValues own{*this};
        explosionInitiator = initiator;
        currentMaxDamage = maxDamage;
        MaxDamage = maxDamage;
        ExplosionRange = explosionRange;
        MaxForce = explosionForce;
        if (ExplosionSFX* sfx = ExplosionSFX::TryInstance())
            sfx->Emit(transform().position(), ExplosionFxTemplate.Get());
        ExplosionProcess(ignored);
        oldLayersList.clear();
        explosionInitiator = nullptr;
    }
    detonating = false;
    if (PoolManager* pool = PoolManager::TryInstance()) pool->ReturnToPool(&gameObject());
}

void Explosion::ExplosionProcess(const Ignored& ignored) {
    if (!(ExplosionRange > 0.f)) {
        engine::Log::Error("Explosion " + gameObject().name() + " has no range; nothing is hit");
        return;
    }
    const Vector3 origin = transform().position();
    if (overlapBuffer.size() < kFirstOverlapCapacity) overlapBuffer.resize(kFirstOverlapCapacity);
    int found = 0;
    for (;;) {
        found = engine::Physics::OverlapSphereNonAlloc(origin, ExplosionRange, std::span(overlapBuffer),
                                                       AffectedLayerMask);
        if (std::size_t(found) < overlapBuffer.size()) break;
        overlapBuffer.resize(overlapBuffer.size() * 2);
    }
    // Victims may die and go back to their pools while the blast runs, so the colliders are held
    // weakly and looked at again before each is processed.
    gathered.clear();
    for (int i = 0; i < found; ++i) gathered.emplace_back(overlapBuffer[std::size_t(i)]);
    if (explodedEntities.capacity() < kEntityCapacity) explodedEntities.reserve(kEntityCapacity);
    for (const engine::Ref<Collider>& ref : gathered) {
        Collider* collider = ref.Get();
        if (!collider || !collider->enabled() || !collider->gameObject().activeInHierarchy()) continue;
        if (IsIgnored(*collider, ignored)) continue;
        // One victim's failing reaction must not spare the rest nor keep the blast from its pool.
        try {
            ProcessCollider(*collider);
        } catch (const std::exception& error) {
            engine::Log::Error("Explosion " + gameObject().name() + ": " + collider->gameObject().name() +
                               " failed to take the blast: " + error.what());
        }
    }
    gathered.clear();
    explodedEntities.clear();
}

void Explosion::MeasureVictim(const Collider& collider) {
    const Vector3 origin = transform().position();
    currentTargetPos = collider.ClosestPoint(origin);
    const Vector3 offset = currentTargetPos - origin;
    currentDistance = glm::length(offset);
    constexpr float kInside = 1e-4f;
    if (currentDistance > kInside) {
        currentDirection = offset / currentDistance;
    } else {
        // The blast went off inside the victim: throw it away from the blast, or up.
        const Vector3 away = collider.transform().position() - origin;
        const float length = glm::length(away);
        currentDirection = length > kInside ? away / length : engine::Vec3::Up;
    }
    // The overlap test has a small margin, so a collider just beyond the range is found; it takes
    // nothing rather than a negative hit that would heal it.
    const float k = std::clamp(1.f - currentDistance / ExplosionRange, 0.f, 1.f);
    currentForce = MaxForce * k;
    currentDamage = currentMaxDamage * k;
    currentBlocked = -1;
}

bool Explosion::IsBlocked(const Collider& collider) const {
    if (currentBlocked >= 0) return currentBlocked == 1;
    bool blocked = false;
    if (ExplosionBlockerLayerMask != 0) {
        engine::RaycastHit hit;
        if (engine::Physics::Linecast(transform().position(), currentTargetPos, hit,
                                      ExplosionBlockerLayerMask, engine::QueryTriggerInteraction::Ignore)) {
            // The victim's own surface (or another part of its body) does not shield it.
            const engine::Rigidbody* body = collider.attachedRigidbody();
            blocked = hit.collider != &collider && !(body && hit.rigidbody == body);
        }
    }
    currentBlocked = blocked ? 1 : 0;
    return blocked;
}

// Only victims are measured: the ground and the buildings around most blasts are not.
void Explosion::ProcessCollider(Collider& collider) {
    GameObject& object = collider.gameObject();
    if (auto* prop = object.GetComponent<PseudoDynamicObject>()) {
        MeasureVictim(collider);
        if (!IsBlocked(collider))
            prop->ReplaceOnDynamic(currentDirection * currentForce * ForceMultipliers.PDO,
                                   engine::Vec3::Zero);
    } else if (auto* entity = VictimOf(collider)) {
        MeasureVictim(collider);
        HitEntityVictim(*entity, collider);
    } else if (object.GetComponent<Enemy::RagdollMark>()) {
        MeasureVictim(collider);
        if (!IsBlocked(collider))
            PushBody(object.GetComponent<engine::Rigidbody>(), ForceMultipliers.ragdoll);
    }
}

void Explosion::HitEntityVictim(HitEntity& entity, const Collider& collider) {
    if (!entity.enabled() || !entity.gameObject().activeInHierarchy()) return;
    const auto same = [&](const engine::Ref<HitEntity>& known) { return known.Get() == &entity; };
    if (std::any_of(explodedEntities.begin(), explodedEntities.end(), same)) return;
    if (IsBlocked(collider)) return;
    entity.OnHit(DamageType, explosionInitiator.Get(), currentDamage, currentTargetPos, currentDirection,
                 0.f);
    explodedEntities.emplace_back(&entity);
    // The hit may have sent the victim back to its pool.
    if (ChangeHumanOnRagdoll && entity.gameObject().activeInHierarchy()) KnockOver(entity);
}

void Explosion::KnockOver(HitEntity& entity) {
    if (auto* human = dynamic_cast<Character::Human*>(&entity)) {
        if (!human->IsDead() && !human->RDExpInvul())
            human->ReplaceOnRagdoll(
                true, currentDirection * currentForce * ForceMultipliers.human + engine::Vec3::Up, false);
    } else if (dynamic_cast<Vehicle::VehicleStatus*>(&entity)) {
        PushVehicle(entity);
    }
}

void Explosion::PushBody(engine::Rigidbody* body, float multiplier) {
    if (!body || body->mass() < MinMassToBeExploded) return;
    body->AddForce(currentDirection * currentForce * multiplier, engine::ForceMode::Impulse);
}

void Explosion::PushVehicle(HitEntity& vehicleStatus) {
    auto* vehicle = vehicleStatus.GetComponentInParent<Vehicle::DrivableVehicle>();
    engine::Rigidbody* body = vehicle ? vehicle->GetComponent<engine::Rigidbody>()
                                      : vehicleStatus.GetComponentInParent<engine::Rigidbody>();
    if (!body || body->mass() < MinMassToBeExploded) return;
    const bool heavy = vehicle && vehicle->GetVehicleType() == Vehicle::VehicleType::Tank;
    const float push = currentForce * (heavy ? ForceMultipliers.hevyVehicle : ForceMultipliers.car);
    const Vector3 lift = engine::Vec3::Up * engine::Random::Range(0.3f, 1.f);
    const float sign = currentDirection.y < 0.f ? 1.f : -1.f;
    body->AddForce((currentDirection + lift) * push, engine::ForceMode::Impulse);
    const Vector3 torque = glm::cross(currentDirection, engine::Vec3::Up) * sign * push * body->mass();
    if (torque == Vector3(0.f)) return;
    body->AddTorque(torque, engine::ForceMode::Impulse);
    const Vector3 spin = body->angularVelocity();
    const float rate = glm::length(spin);
    if (rate > kMaxVehicleSpin) body->SetAngularVelocity(spin * (kMaxVehicleSpin / rate));
}

}  // namespace Game::Weapons
