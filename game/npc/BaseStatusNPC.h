#pragma once
#include <memory>

#include "character/HitEntity.h"
#include "core/IInitable.h"
#include "core/SlowUpdateProc.h"
#include "engine/physics/Contact.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Enemy {

class BaseNPC;

/// The damageable half of an NPC: takes hits (raising the area alarm around it), is knocked down
/// by hard contacts and by being moved too fast, and at death does the kill accounting, drops its
/// pick-ups and goes back to the pool.
class BaseStatusNPC : public Character::HitEntity, public IInitable {
  public:
    /// Range of the alarm an NPC raises when it is hit, metres.
    static constexpr float AlarmShoutRange = 20.f;
    static constexpr float OnBackCollisionRelativeForceCouter = 2.f;
    static constexpr float OnBigDynamicCollisionForceCounter = 3.f;
    /// Contact speed along the normal at which a contact hurts and knocks down.
    static constexpr float ImpactKnockDownThreshold = 10.f;
    static constexpr float ImpactDamageFactor = 1.f;
    /// Horizontal speed over one second that knocks the NPC down, m/s.
    static constexpr float MinVelocityToFall = 8.f;
    /// Seconds after a take during which the speed check only counts down.
    static constexpr float CheckSpeedTime = 2.f;
    /// Below this share of his health the player gets a health pack from a kill.
    static constexpr float MinPlayerHealthProcentForHealthPack = 0.25f;
    /// Layer "BigDynamic", looked up by the first status created.
    static inline int bigDynamicLayerNumber = -1;

    /// The body on the same object, found at creation.
    engine::Ref<Game::Enemy::BaseNPC> BaseNPC;
    bool canDropEnergy = false;
    /// The object also carries a Transformer.
    bool isTransformer = false;

    BaseStatusNPC();

    void OnCreate() override;
    /// The speed check starts over: CheckSpeedTime of counting down from here.
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnContactEnter(const engine::Contact& contact) override;

    // ---- HitEntity ----
    /// The area alarm around the NPC when there is an owner (dead or not), then the ordinary hit.
    void OnHit(Character::DamageType damageType, Character::HitEntity* owner, float damage,
               const engine::Vector3& hitPos, const engine::Vector3& hitVector,
               float defenceReduction) override;
    /// The base death, the pick-up drop, back to the pool.
    void OnDie() override;

    // ---- IInitable ----
    /// Alive, health refilled, registered.
    void Init() override;
    void DeInit() override {}

    /// Hands the disturbance to the body.
    void OnStatusAlarm(Character::HitEntity* disturber);
    /// A hard blow (`contact`) or too much speed (none); only humanoids act on it.
    virtual void ReactToImpact(const engine::Contact* contact);
    /// A health pack when the player is low, the NPC's bullets and weapon. A pick-up without a
    /// template is logged and skipped.
    virtual void DropPickup();
    /// The weapon in the hand of the NPC's bot brain, else of its combat brain; none without.
    virtual Weapons::Weapon* GetWeapon() const;

  protected:
    /// Extra creation step of subclasses, run at the end of OnCreate.
    virtual void OnCreateSpecific() {}
    /// The base death (once), the drop (whose faults are logged) and the return to the pool.
    void FinishDeath();
    void SpeedCheck();
    /// The driver of the vehicle `contact` came from; none for anything else.
    static Character::HitEntity* FindCollisionDriver(const engine::Contact& contact);

    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    engine::Vector3 lastPosition{0.f};
    float checkSpeedTimer = 0.f;
};

}  // namespace Game::Enemy
