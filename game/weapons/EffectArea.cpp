#include "weapons/EffectArea.h"

#include <algorithm>
#include <cmath>

#include "character/HitEntity.h"
#include "engine/base/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "weapons/BaseFX.h"

namespace Game::Weapons {

namespace {

engine::Vector3 AbsScale(const engine::Collider& c) {
    return glm::abs(c.transform().lossyScale());
}

std::vector<engine::Collider*> OverlapSphereOf(const engine::SphereCollider& sphere, std::int32_t layers) {
    const engine::Vector3 scale = AbsScale(sphere);
    const float radius = sphere.radius() * std::max({scale.x, scale.y, scale.z});
    return engine::Physics::OverlapSphere(sphere.transform().TransformPoint(sphere.center()), radius, layers);
}

std::vector<engine::Collider*> OverlapBoxOf(const engine::BoxCollider& box, std::int32_t layers) {
    return engine::Physics::OverlapBox(box.transform().TransformPoint(box.center()),
                                       box.size() * AbsScale(box) * 0.5f, box.transform().rotation(), layers);
}

std::vector<engine::Collider*> OverlapCapsuleOf(const engine::CapsuleCollider& capsule, std::int32_t layers) {
    const engine::Vector3 scale = AbsScale(capsule);
    const int axis = std::clamp(capsule.direction(), 0, 2);
    float across = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    const float radius = capsule.radius() * across;
    const float halfSegment = std::max(capsule.height() * scale[axis] * 0.5f - radius, 0.f);
    engine::Vector3 along{0.f};
    along[axis] = 1.f;
    const engine::Vector3 centre = capsule.transform().TransformPoint(capsule.center());
    const engine::Vector3 offset = capsule.transform().rotation() * along * halfSegment;
    return engine::Physics::OverlapCapsule(centre - offset, centre + offset, radius, layers);
}

bool Contains(const std::vector<engine::Ref<engine::Collider>>& list, const engine::Collider* collider) {
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == collider; });
}

}  // namespace

bool EffectArea::OnAffectedLayer(const engine::Collider& collider) const {
    const int layer = collider.gameObject().layer();
    return layer >= 0 && layer < 32 && (AffectedLayers & (std::int32_t(1) << layer)) != 0;
}

bool EffectArea::IsIgnored(const engine::Collider& collider) const {
    return Contains(ignoreColliders, &collider);
}

void EffectArea::OnCreate() {
    if (!TriggerCollider) TriggerCollider = gameObject().GetComponent<engine::Collider>();
    if (engine::Collider* trigger = TriggerCollider.Get()) {
        trigger->SetTrigger(true);
        trigger->SetEnabled(false);
    } else {
        engine::Log::Error("EffectArea: " + gameObject().name() +
                           " has no trigger collider; it affects nothing");
    }
    if (BaseFX* visual = VisualEffects.Get()) {
        visual->EffectDuration = EffectDuration;
        visual->StartEffect();
    }
}

void EffectArea::OnEnable() {
    if (EffectDuration < kPermanentDuration) Activate();
}

void EffectArea::OnDisable() {
    if (EffectDuration < kPermanentDuration) Deactivate();
}

void EffectArea::Activate() {
    if (effectIsActive) return;
    effectIsActive = true;
    activationTime = engine::Time::GameTime();
    if (engine::Collider* trigger = TriggerCollider.Get()) {
        trigger->SetEnabled(true);
        for (engine::Collider* inside : CheckTrigger(*trigger)) UpdateAffectedColliders(*inside, false);
    }
    StartEffect();
    if (BaseFX* visual = VisualEffects.Get()) visual->StartEffect();
}

void EffectArea::Activate(Character::HitEntity* initiator) {
    areaInitiator = initiator;
    Activate();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) return;
    if (engine::Collider* trigger = TriggerCollider.Get()) trigger->SetEnabled(false);
    affectedColliders.clear();
    effectIsActive = false;
    StopEffect();
    if (BaseFX* visual = VisualEffects.Get()) visual->StopEffect();
}

void EffectArea::StartEffect() {
    if (!DebugLog) return;
    for (const engine::Ref<engine::Collider>& ref : affectedColliders)
        if (const engine::Collider* collider = ref.Get())
            engine::Log::Info("EffectArea " + gameObject().name() + ": " + collider->gameObject().name());
}

std::vector<engine::Collider*> EffectArea::CheckTrigger(engine::Collider& sensor) {
    std::vector<engine::Collider*> found;
    if (auto* sphere = dynamic_cast<engine::SphereCollider*>(&sensor))
        found = OverlapSphereOf(*sphere, AffectedLayers);
    else if (auto* box = dynamic_cast<engine::BoxCollider*>(&sensor))
        found = OverlapBoxOf(*box, AffectedLayers);
    else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(&sensor))
        found = OverlapCapsuleOf(*capsule, AffectedLayers);
    else
        found = engine::Physics::OverlapSphere(transform().position(), 1.f, AffectedLayers);
    // The area's own volume is not something inside it.
    std::erase(found, &sensor);
    return found;
}

void EffectArea::SetIgnorable(const std::vector<engine::Collider*>& colliders) {
    ignoreColliders.assign(colliders.begin(), colliders.end());
}

void EffectArea::UpdateAffectedColliders(engine::Collider& collider, bool remove) {
    if (remove) {
        std::erase_if(affectedColliders, [&](const auto& ref) { return ref.Get() == &collider; });
        return;
    }
    if (IsIgnored(collider) || Contains(affectedColliders, &collider)) return;
    affectedColliders.emplace_back(collider);
}

void EffectArea::UpdateAffectedColliders(const std::vector<engine::Collider*>& colliders, bool remove) {
    for (engine::Collider* collider : colliders)
        if (collider) UpdateAffectedColliders(*collider, remove);
}

void EffectArea::DropVanishedColliders() {
    // Destroyed or deactivated colliders leave the physics world without an exit callback.
    std::erase_if(affectedColliders, [](const engine::Ref<engine::Collider>& ref) {
        const engine::Collider* collider = ref.Get();
        return !collider || !collider->inWorld();
    });
}

void EffectArea::OnPhysicsStep() {
    if (effectIsActive && EffectDuration != 0.f &&
        engine::Time::GameTime() - activationTime >= EffectDuration) {
        Deactivate();
        return;
    }
    if (effectIsActive) DropVanishedColliders();
}

void EffectArea::OnTriggerEnter(engine::Collider& other) {
    if (OnAffectedLayer(other)) UpdateAffectedColliders(other, false);
}

void EffectArea::OnTriggerExit(engine::Collider& other) {
    if (OnAffectedLayer(other)) UpdateAffectedColliders(other, true);
}

}  // namespace Game::Weapons
