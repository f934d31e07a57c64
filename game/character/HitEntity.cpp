/*
 * Takes damage, tracks life and death, and reports both to the rest of the game. OnHit is the path
 * of damage: defence, the record of the hit, health and events, then the effect and the match
 * points. Die sends a blow through that same path instead of setting death directly. OnDie is
 * guarded by Dead, which Initialization and Resurrect lift again for a new life.
 */
#include "character/HitEntity.h"

#include <algorithm>

#include "engine/scene/Transform.h"
#include "match/GameplayFlowManager.h"
#include "npc/EntityManager.h"
#include "player/PlayerInteractionsManager.h"
#include "quests/GameEventManager.h"
#include "weapons/BaseHitEffect.h"

namespace Game::Character {

engine::Vector3 HitEntity::NPCShootVectorOffset() const {
    const engine::Transform& t = transform();
    return t.right() * NpcShootVectorOffset.x + t.up() * NpcShootVectorOffset.y +
           t.forward() * NpcShootVectorOffset.z;
}

void HitEntity::OnCreate() {
    Defence.Init(10);
}

void HitEntity::Initialization(bool setUpHealth) {
    Dead = false;
    // Listeners belong to one life; kept, they would be told of the death of the next one as well.
    DiedEvent.Clear();
    if (setUpHealth) Health.Setup();
    Extras::EntityManager::Instance().Register(*this);
    LastDamageType = DamageType::Instant;
}

void HitEntity::Drowning(float /*waterHeight*/, float /*drowningDamageCounter*/) {}

void HitEntity::Resurrect() {
    if (!Dead) return;
    Health.Setup();
    Dead = false;
    Extras::EntityManager::Instance().Register(*this);
    ResurrectedEvent.Invoke();
}

void HitEntity::Die() {
    Die(nullptr);
}

void HitEntity::Die(HitEntity* lastHitOwner) {
    // The whole Instant defence is ignored, so a killing blow always kills; immortality still holds.
    float instantDefence = Defence.GetValue(DamageType::Instant);
    OnHit(DamageType::Instant, lastHitOwner, 2.f * Health.Current, engine::Vec3::Zero, engine::Vec3::Zero,
          instantDefence);
}

float HitEntity::DamageAfterDefence(DamageType damageType, float damage, float defenceReduction) const {
    float defence = Defence.GetValue(damageType);
    // The ignored part is taken off the defence, not off the damage: defence 0.5 with 0.2 ignored
    // leaves 0.3, so a hit of 100 does 70.
    float effective = defence > defenceReduction ? defence - defenceReduction : 0.f;
    // A summed defence above 1 stops everything; it never turns a hit into healing.
    return std::max(damage - effective * damage, 0.f);
}

void HitEntity::OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
                      const engine::Vector3& hitVector, float defenceReduction) {
    if (Dead) return;
    float afterDefence = DamageAfterDefence(damageType, damage, defenceReduction);
    // The record is complete before health and events change, because a death inside this call
    // reads it: OnDie passes on LastHitOwner, and subclasses may look at the damage type.
    LastHitVector = hitVector;
    LastHitOwner = owner;
    LastDamage = afterDefence;
    LastDamageType = damageType;
    if (!Immortal) {
        Health.Change(-afterDefence);
        OnHitEvent.Invoke(owner);
        if (Health.Current <= 0.f) OnDie();
        DamageEvent.Invoke(afterDefence, owner);
    }
    SpecifficEffect(hitPos);
    ReportPlayerHit(owner, afterDefence);
}

void HitEntity::ReportPlayerHit(const HitEntity* owner, float damage) const {
    GlobalComponent::GameplayFlowManager* match = GlobalComponent::GameplayFlowManager::TryInstance();
    if (!match || !owner) return;
    if (owner == GlobalComponent::PlayerInteractionsManager::CurrentPlayer()) match->PlayerHitEnemy(damage);
}

void HitEntity::SpecifficEffect(const engine::Vector3& hitPos) {
    switch (HitEffect) {
        case HitEffectType::Sparks:
            Weapons::SparksHitEffect::Instance().Emit(hitPos);
            break;
        case HitEffectType::Blood:
            Weapons::BloodHitEffect::Instance().Emit(hitPos);
            break;
    }
}

bool HitEntity::OnHealthPickUp(float hp) {
    if (!Dead && Health.Current < Health.Max) Health.Change(hp);
    return false;
}

void HitEntity::OnDieEventCaller() {
    OnDie();
}

void HitEntity::OnDie() {
    if (Dead) return;
    // Set before anyone is told, so a listener that hits or kills the entity again is turned away
    // by the Dead checks in OnHit and here.
    Dead = true;
    Extras::EntityManager::Instance().OnDeath(*this);
    DiedEvent.Invoke();
    GlobalComponent::Qwest::GameEventManager::Instance().Event().NpcKilledEvent(
        transform().position(), Faction, this, LastHitOwner.Get());
}

}  // namespace Game::Character
