#pragma once
#include "character/CharacterStat.h"
#include "character/DamageType.h"
#include "character/Defence.h"
#include "character/Faction.h"
#include "engine/base/Math.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponNameList.h"

namespace Game::Character {

/// Base of everything that can be hurt and killed: bodies, ragdolls, drivers, vehicles. Every
/// kind of damage enters through OnHit; defence per damage type reduces it, health takes it,
/// and at zero health the entity dies once per life (OnDie) until Resurrect or Initialization.
/// A hit runs all its consequences inside the caller's call.
class HitEntity : public engine::Component {
  public:
    /// Damage after defence and the attacker, after every hit on a mortal entity.
    using ApplyDamage = void(float damage, HitEntity* owner);
    /// The attacker, after the health change of a hit.
    using HealthChagedEvent = void(HitEntity* owner);
    /// Death or resurrection.
    using AliveStateChagedEvent = void();

    /// Raised after every hit on a mortal entity, after a death as well.
    engine::Event<ApplyDamage> DamageEvent;
    /// The entity's side.
    Character::Faction Faction = Character::Faction::NoneFaction;
    /// The entity's main collider; read by other code.
    engine::Ref<engine::Collider> MainCollider;
    /// Which shared hit effect is shown at hit points; default Blood.
    HitEffectType HitEffect = HitEffectType::Blood;
    /// Hits are recorded and shown but change nothing.
    bool Immortal = false;
    /// Direction of the last hit.
    engine::Vector3 LastHitVector{0.f};
    /// Damage of the last hit after defence.
    float LastDamage = 0.f;
    /// Attacker of the last hit; none when unknown.
    engine::Ref<HitEntity> LastHitOwner;
    DamageType LastDamageType = DamageType::Instant;
    /// Written by the humanoid body and the water sensor.
    bool IsInWater = false;
    /// Health: named "Health", maximum 100, no regeneration, empty until set up.
    Stats::CharacterStat Health{"Health", 100.f, 0.f};
    /// From death until resurrection or re-initialisation.
    bool Dead = false;
    /// The ability blow that will kill this entity, if any.
    WeaponNameList KilledByAbillity = WeaponNameList::None;
    /// Defence per damage type.
    Character::Defence Defence;
    /// Experience the player earns for the kill; default 100.
    float ExperienceForAKill = 100.f;
    /// Aim offset in the entity's local axes; default one unit up.
    engine::Vector3 NpcShootVectorOffset{0.f, 1.f, 0.f};
    /// Called after the health change of every hit on a mortal entity.
    engine::Event<HealthChagedEvent> OnHitEvent;
    /// Called at death; emptied by Initialization.
    engine::Event<AliveStateChagedEvent> DiedEvent;
    /// Called at resurrection.
    engine::Event<AliveStateChagedEvent> ResurrectedEvent;
    /// Debug switch read by subclasses.
    bool IsDebug = false;

    bool IsDead() const { return Dead; }
    /// The aim offset in world space along the entity's right, up and forward.
    engine::Vector3 NPCShootVectorOffset() const;
    /// Stores the local aim offset.
    void SetNPCShootVectorOffset(const engine::Vector3& offset) { NpcShootVectorOffset = offset; }
    /// True when `damage` would empty the health.
    bool DeadByDamage(float damage) const { return damage >= Health.Current; }

    /// Sizes the defence table.
    void OnCreate() override;

    /// Alive again with no death listeners left, health refilled when asked, registered.
    virtual void Initialization(bool setUpHealth);
    /// Called by the water sensor below the drowning depth; only subclasses act on it.
    virtual void Drowning(float waterHeight, float drowningDamageCounter);
    /// Only while dead: health refilled, alive, registered, then ResurrectedEvent.
    virtual void Resurrect();
    /// Kills the entity (unless immortal) through an Instant hit that defence cannot stop.
    virtual void Die();
    virtual void Die(HitEntity* lastHitOwner);
    /// Every hit: defence (less defenceReduction, the projectile's ignorance) reduces `damage`;
    /// the hit is recorded; unless immortal the health drops, OnHitEvent, death at zero health,
    /// DamageEvent; then the hit effect and the player's match points. Ignored while dead.
    virtual void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
                       const engine::Vector3& hitVector, float defenceReduction);
    /// Shows the shared hit effect chosen by HitEffect at the hit point.
    virtual void SpecifficEffect(const engine::Vector3& hitPos);
    /// Heals by hp while alive and hurt; answers false in every case.
    virtual bool OnHealthPickUp(float hp);
    /// Calls OnDie.
    virtual void OnDieEventCaller();
    /// Once per life: dead, the registry's death accounting, DiedEvent, the kill game event.
    virtual void OnDie();

    /// The damage left after the defence for the type, less the ignored part; never negative.
    float DamageAfterDefence(DamageType damageType, float damage, float defenceReduction) const;

  private:
    void ReportPlayerHit(const HitEntity* owner, float damage) const;
};

}  // namespace Game::Character
