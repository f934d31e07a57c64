/*
 * Tracks which colliders are inside a trigger volume while the area is active. Activation enables
 * the volume, gathers what already overlaps it through CheckTrigger and then starts the effect;
 * after that, enter and exit callbacks keep affectedColliders up to date. Each physics step either
 * ends an area whose time is up or drops colliders that vanished without an exit callback.
 * OnCreate must run first, since it resolves the volume and leaves it switched off until
 * activation.
 */
#include "weapons/EffectArea.h"

#include <algorithm>
#include <cmath>
#include <span>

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

// Mirrored objects have negative scale, which would otherwise give negative radii and extents in
// the shape queries.
engine::Vector3 AbsScale(const engine::Collider& c) {
    return glm::abs(c.transform().lossyScale());
}

int OverlapSphereOf(const engine::SphereCollider& sphere, std::int32_t layers,
                    std::span<engine::Collider*> room) {
    const engine::Vector3 scale = AbsScale(sphere);
    // The largest axis decides, so the sphere stays round under uneven scale: radius 0.5 with
    // scale (1, 3, 2) queries 1.5.
    const float radius = sphere.radius() * std::max({scale.x, scale.y, scale.z});
    return engine::Physics::OverlapSphereNonAlloc(sphere.transform().TransformPoint(sphere.center()), radius,
                                                  room, layers);
}

int OverlapBoxOf(const engine::BoxCollider& box, std::int32_t layers, std::span<engine::Collider*> room) {
    // The query takes half extents, hence the 0.5: a size of 2 at scale 3 gives 3 along that axis.
    return engine::Physics::OverlapBoxNonAlloc(box.transform().TransformPoint(box.center()),
                                               box.size() * AbsScale(box) * 0.5f, room,
                                               box.transform().rotation(), layers);
}

int OverlapCapsuleOf(const engine::CapsuleCollider& capsule, std::int32_t layers,
                     std::span<engine::Collider*> room) {
    const engine::Vector3 scale = AbsScale(capsule);
    const int axis = std::clamp(capsule.direction(), 0, 2);
    float across = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, scale[i]);
    const float radius = capsule.radius() * across;
    // A capsule no taller than its diameter becomes a sphere: the segment shrinks to zero instead
    // of turning negative.
    const float halfSegment = std::max(capsule.height() * scale[axis] * 0.5f - radius, 0.f);
    engine::Vector3 along{0.f};
    along[axis] = 1.f;
    const engine::Vector3 centre = capsule.transform().TransformPoint(capsule.center());
    const engine::Vector3 offset = capsule.transform().rotation() * along * halfSegment;
    return engine::Physics::OverlapCapsuleNonAlloc(centre - offset, centre + offset, radius, room, layers);
}

bool Contains(const std::vector<engine::Ref<engine::Collider>>& list, const engine::Collider* collider) {
    return std::any_of(list.begin(), list.end(), [&](const auto& ref) { return ref.Get() == collider; });
}

}  // namespace

bool EffectArea::OnAffectedLayer(const engine::Collider& collider) const {
    const int layer = collider.gameObject().layer();
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined. Layer 3 tests bit 8.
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
    // Only areas below the threshold follow the enabled state; a timed one waits for an explicit
    // Activate call.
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
        // The volume goes live before the query. A collider reported by both the query and an
        // enter callback is still stored once, because adding skips duplicates.
        trigger->SetEnabled(true);
        for (engine::Collider* inside : CheckTrigger(*trigger)) UpdateAffectedColliders(*inside, false);
    }
    // Runs after the list is filled, so an override can already work on the colliders found
    // inside.
    StartEffect();
    if (BaseFX* visual = VisualEffects.Get()) visual->StartEffect();
}

void EffectArea::Activate(Character::HitEntity* initiator) {
    // Set before the virtual call so that overrides see the new initiator. On an area that is
    // already active, the base Activate returns early: the initiator changes but the timer runs
    // on.
    areaInitiator = initiator;
    Activate();
}

void EffectArea::Deactivate() {
    if (!effectIsActive) return;
    if (engine::Collider* trigger = TriggerCollider.Get()) trigger->SetEnabled(false);
    // Emptied before StopEffect, so an override of that hook finds no affected colliders left.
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

// Queries with the sensor's own shape; any other collider type falls back to a sphere of radius 1
// at the area's position. The result points into the member buffer, so callers must not hold it
// across another call.
std::span<engine::Collider* const> EffectArea::CheckTrigger(engine::Collider& sensor) {
    auto* sphere = dynamic_cast<engine::SphereCollider*>(&sensor);
    auto* box = sphere ? nullptr : dynamic_cast<engine::BoxCollider*>(&sensor);
    auto* capsule = sphere || box ? nullptr : dynamic_cast<engine::CapsuleCollider*>(&sensor);
    overlaps.reserve(std::max(overlaps.capacity(), kFirstOverlapRoom));
    for (;;) {
        // Exposes the whole capacity as room. With 16 slots, 15 hits are accepted, while 16 could
        // be a truncated result and lead to another pass with at least 32.
        overlaps.resize(overlaps.capacity());
        const std::span<engine::Collider*> room(overlaps);
        int count = 0;
        if (sphere)
            count = OverlapSphereOf(*sphere, AffectedLayers, room);
        else if (box)
            count = OverlapBoxOf(*box, AffectedLayers, room);
        else if (capsule)
            count = OverlapCapsuleOf(*capsule, AffectedLayers, room);
        else
            count = engine::Physics::OverlapSphereNonAlloc(transform().position(), 1.f, room, AffectedLayers);
        // A full buffer may have left colliders out: look again with twice the room, which stays.
        if (std::size_t(count) < overlaps.size()) {
            overlaps.resize(std::size_t(std::max(count, 0)));
            break;
        }
        overlaps.reserve(overlaps.size() * 2);
    }
    // The area's own volume is not something inside it.
    std::erase(overlaps, &sensor);
    return overlaps;
}

void EffectArea::SetIgnorable(const std::vector<engine::Collider*>& colliders) {
    // Replaces the earlier list. Colliders already tracked stay tracked, because the ignore list
    // is consulted only when one is added.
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
    // A duration of exactly 0 never expires here. An area of 5 seconds activated at time 12 ends
    // on the first step at 17 or later.
    if (effectIsActive && EffectDuration != 0.f &&
        engine::Time::GameTime() - activationTime >= EffectDuration) {
        Deactivate();
        return;
    }
    if (effectIsActive) DropVanishedColliders();
}

void EffectArea::OnTriggerEnter(engine::Collider& other) {
    // The query in CheckTrigger filters by mask, but these callbacks do not, so the layer is
    // tested here.
    if (OnAffectedLayer(other)) UpdateAffectedColliders(other, false);
}

void EffectArea::OnTriggerExit(engine::Collider& other) {
    if (OnAffectedLayer(other)) UpdateAffectedColliders(other, true);
}

}  // namespace Game::Weapons
