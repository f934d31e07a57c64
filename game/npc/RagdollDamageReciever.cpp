#include "npc/RagdollDamageReciever.h"

#include <algorithm>
#include <cmath>

#include "core/PoolManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "npc/RagdollStatus.h"
#include "npc/RagdollWakeUper.h"

namespace Game::Enemy {

float RagdollDamageReciever::Magnitude() const {
    const engine::Rigidbody* body = rigidBody.Get();
    return body ? glm::length(body->velocity()) : 0.f;
}

void RagdollDamageReciever::OnCreate() {
    HitEntity::OnCreate();
    if (terrainLayer == -1) terrainLayer = engine::LayerMask::NameToLayer("Terrain");
    if (simpleStaticLayer == -1) simpleStaticLayer = engine::LayerMask::NameToLayer("SimpleStaticObject");
    if (complexStaticLayer == -1) complexStaticLayer = engine::LayerMask::NameToLayer("ComplexStaticObject");
    if (waterLayer == -1) waterLayer = engine::LayerMask::NameToLayer("Water");
    // Found at once, not at the first step: the ragdoll's status asks for the bone's speed
    // before the bone has stepped.
    if (auto* body = GetComponent<engine::Rigidbody>()) rigidBody = *body;
}

void RagdollDamageReciever::OnStart() {
    if (auto* body = GetComponent<engine::Rigidbody>()) rigidBody = *body;
    Health.Setup(Health.Max, Health.Max);
    Dead = false;
}

void RagdollDamageReciever::OnContactEnter(const engine::Contact& contact) {
    RagdollStatus* status = RdStatus.Get();
    if (!status || contact.contactCount() == 0 || !contact.collider) return;
    // The ragdoll is posed where the body stood, so its first step meets the ground (or the car
    // that knocked it down) it was put against: that is the blow already counted, not a new one.
    if (stepsSinceArmed < 2) return;
    if (const engine::GameObject* root = rootParent.Get();
        root && contact.collider->transform().IsChildOf(root->transform()))
        return;
    const int layer = contact.collider->gameObject().layer();
    const bool staticGround =
        layer == terrainLayer || layer == simpleStaticLayer || layer == complexStaticLayer;
    if (staticGround) {
        const RagdollWakeUper* controller = status->WakeUper();
        if (!controller || controller->CurrentState != RagdollState::Ragdolled) return;
    }
    const engine::ContactPoint& first = contact.GetContact(0);
    const float d = glm::dot(contact.relativeVelocity, first.normal);
    if (std::abs(d) < ImpactThreshold) return;
    const engine::Vector3 normal =
        glm::length(first.normal) > 0.f ? glm::normalize(first.normal) : first.normal;
    // A contact closing backwards hurts by its size: a negative damage would heal the ragdoll.
    status->OnHit(Character::DamageType::Collision, nullptr, std::abs(d), first.point, normal, 0.f);
}

void RagdollDamageReciever::OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
                                  const engine::Vector3& hitPos, const engine::Vector3& hitVector,
                                  float defenceReduction) {
    RagdollStatus* status = RdStatus.Get();
    if (!status) return;
    status->OnHit(damageType, owner, DamageMultiplier * damage, hitPos, hitVector, defenceReduction);
    engine::Rigidbody* body = rigidBody.Get();
    // The hit may have ended the ragdoll's life and handed its bones back.
    if (!body || !RdStatus || glm::length(hitVector) <= 0.f) return;
    status->ApplyForce(
        *body, glm::normalize(hitVector) * (std::min(damage, MaxVelocityCounter) / AppliedForceReducer));
}

void RagdollDamageReciever::Arm() {
    stepsSinceArmed = 0;
}

void RagdollDamageReciever::OnPhysicsStep() {
    if (stepsSinceArmed < 2) ++stepsSinceArmed;
}

void RagdollDamageReciever::DeInit() {
    engine::GameObject* sensor = RecieverSensor.Get();
    RecieverSensor.Reset();
    RdStatus.Reset();
    if (!sensor) return;
    if (auto* pool = PoolManager::TryInstance()) pool->ReturnToPool(sensor);
}

}  // namespace Game::Enemy
