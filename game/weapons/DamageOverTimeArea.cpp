/*
 * Keeps a list of the entities inside a growing area and hits them all once per period. The base
 * class maintains affectedColliders; the overrides here let it act first and then bring
 * affectedHitEntities into line with it. Entities are recorded on activation and on entry, and
 * dropped when their last collider leaves or vanishes, when they die, or when the area is
 * deactivated.
 */
#include "weapons/DamageOverTimeArea.h"

#include <algorithm>

#include "character/HitEntity.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::Weapons {

namespace {

Character::HitEntity* EntityOf(const engine::Collider& collider) {
    return collider.gameObject().GetComponentInParent<Character::HitEntity>();
}

template <class T>
bool Holds(const std::vector<engine::Ref<T>>& list, const T* target) {
    return std::any_of(list.begin(), list.end(),
                       [&](const engine::Ref<T>& ref) { return ref.Get() == target; });
}

}  // namespace

void DamageOverTimeArea::Activate() {
    EffectGrowingArea::Activate();
    // The first tick comes one period after the area appears, whatever the clock said before.
    lastTicTime = engine::Time::GameTime();
    for (const engine::Ref<engine::Collider>& ref : affectedColliders)
        if (engine::Collider* collider = ref.Get()) RecordEntity(*collider);
}

void DamageOverTimeArea::Deactivate() {
    EffectGrowingArea::Deactivate();
    affectedHitEntities.clear();
}

// The list is consulted when an entity is recorded, not when it is hit, so it has to be set before
// Activate.
void DamageOverTimeArea::SetIgnorable(const std::vector<Character::HitEntity*>& entities) {
    ignoreHitEntities.assign(entities.begin(), entities.end());
}

void DamageOverTimeArea::RecordEntity(const engine::Collider& collider) {
    Character::HitEntity* entity = EntityOf(collider);
    // The duplicate test gives an entity with several colliders one hit per tick instead of one
    // per collider.
    if (!entity || Holds(ignoreHitEntities, entity) || Holds(affectedHitEntities, entity)) return;
    affectedHitEntities.emplace_back(entity);
}

void DamageOverTimeArea::ForgetEntitiesWithoutColliders() {
    std::erase_if(affectedHitEntities, [&](const engine::Ref<Character::HitEntity>& ref) {
        const Character::HitEntity* entity = ref.Get();
        if (!entity) return true;
        // An entity of several colliders stays while any of them is inside.
        return std::none_of(affectedColliders.begin(), affectedColliders.end(),
                            [&](const auto& collider) { return collider && EntityOf(*collider) == entity; });
    });
}

void DamageOverTimeArea::Tick() {
    Character::HitEntity* initiator = areaInitiator.Get();
    // A snapshot: a hit may kill, and a death may change what is inside.
    const std::vector<engine::Ref<Character::HitEntity>> victims = affectedHitEntities;
    for (const engine::Ref<Character::HitEntity>& ref : victims) {
        // Looked up anew for each victim, because an earlier hit in this loop may have destroyed
        // or switched off a later one.
        Character::HitEntity* entity = ref.Get();
        if (!entity || !entity->gameObject().activeInHierarchy() || !entity->enabled()) continue;
        if (DebugLog_DoTArea)
            engine::Log::Info("DamageOverTimeArea " + gameObject().name() + " hits " +
                              entity->gameObject().name());
        entity->OnHit(DamageType, initiator, DamagePerTic, engine::Vec3::Zero, engine::Vec3::Zero, 0.f);
    }
    std::erase_if(affectedHitEntities, [](const engine::Ref<Character::HitEntity>& ref) {
        const Character::HitEntity* entity = ref.Get();
        return !entity || entity->IsDead();
    });
}

void DamageOverTimeArea::OnPhysicsStep() {
    // Taken before the base step, so that a smaller count afterwards shows that colliders were
    // dropped during it.
    const std::size_t inside = affectedColliders.size();
    EffectGrowingArea::OnPhysicsStep();
    // Colliders that vanished inside leave no exit behind: their entities are forgotten here.
    if (effectIsActive && affectedColliders.size() < inside) ForgetEntitiesWithoutColliders();
    const float now = engine::Time::GameTime();
    if (now - lastTicTime < TicPeriod) return;
    Tick();
    // The next period runs from this step, and missed time is not made up: with a period of 1 s, a
    // tick at 1.02 s puts the next at 2.02 s or later.
    lastTicTime = now;
}

void DamageOverTimeArea::OnTriggerEnter(engine::Collider& other) {
    EffectGrowingArea::OnTriggerEnter(other);
    // The base class decides whether the collider is affected; one it did not keep records no
    // entity.
    if (Holds(affectedColliders, &other)) RecordEntity(other);
}

void DamageOverTimeArea::OnTriggerExit(engine::Collider& other) {
    EffectGrowingArea::OnTriggerExit(other);
    if (OnAffectedLayer(other)) ForgetEntitiesWithoutColliders();
}

}  // namespace Game::Weapons
