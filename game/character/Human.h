#pragma once
#include <memory>
#include <vector>

#include "character/AttackState.h"
#include "character/HitEntity.h"
#include "character/Transformer.h"
#include "core/IInitable.h"
#include "core/SlowUpdateProc.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character::CharacterController {
class AnimationController;
}

namespace Game::Enemy {
class RagdollWakeUper;
}

namespace Game::Character {

/// An animated humanoid body: the hero's body (the player derives from it). It swaps itself for a
/// ragdoll when knocked down by a contact or by too much speed, drowns, swims, plays footsteps
/// and splashes, drops pick-ups when it dies, and builds the per-step attack request that the
/// locomotion driver turns into animation.
class Human : public HitEntity, public IInitable {
  public:
    /// Factor on a contact's speed along its normal when the relative velocity points along his forward
    /// (cosine above 0.2).
    static constexpr float OnBackCollisionRelativeForceCouter = 2.f;
    /// Factor on a contact's speed along its normal when the other object is on the "BigDynamic" layer; not
    /// for the player.
    static constexpr float OnBigDynamicCollisionForceCounter = 3.f;
    /// Divisor from damage to the ragdoll's start speed: the ragdoll flies off along the last hit at
    /// min(damage, VelocityTreshold) / 5 m/s.
    static constexpr float VelocityReduction = 5.f;
    /// Cap, in damage points, on the damage that sets the ragdoll's start speed (the hit itself keeps its
    /// damage).
    static constexpr float VelocityTreshold = 35.f;
    /// Metres around him within which the enemies are alarmed when someone hurts him.
    static constexpr float AlarmShoutRange = 20.f;
    /// Horizontal speed, m/s, measured over each second, above which he is knocked down (unless protected
    /// from collisions).
    static constexpr float MinVelocityToFall = 22.f;
    /// Seconds after the body is enabled before the speed knock-down applies.
    static constexpr float CheckSpeedTime = 2.f;
    /// Divisor of the footstep pace when the move amount (twice the larger of forward and strafe) is at most
    /// 0.6.
    static constexpr float lowInputMultiplier = 4.f;
    /// Health points: a body dying while the player has less than this drops a random health pack.
    static constexpr float MinPlayerHealthToHealthPack = 50.f;
    /// Layers "Character" and "BigDynamic", looked up by the first body created.
    static inline int chatacterLayerNumber = -1;
    /// See chatacterLayerNumber; contacts with this layer hit harder (OnBigDynamicCollisionForceCounter).
    static inline int bigDynamicLayerNumber = -1;

    /// Damage-specific ragdoll template chosen at death.
    engine::Ref<engine::GameObject> specificRagdoll;
    /// The body is driven from outside.
    bool Remote = false;
    /// Plays the footsteps; one is taken from this object or added at initialisation when not set.
    engine::Ref<engine::AudioSource> AudioSource;
    /// Footstep clips played in turn while he moves on the ground or in water.
    std::vector<engine::ClipRef> footsteps;
    /// Set by the player every step: he swims (in water deeper than |SwimOffset|, neither flying nor
    /// transformed).
    bool IsSwiming = false;
    /// Set by the player every step: he is taking water damage (in water without stamina, transformed or in a
    /// vehicle).
    bool IsDrowning = false;
    /// Splash clips played in turn instead of the footsteps while in water.
    std::vector<engine::ClipRef> SwimSplashes;
    /// Metres from the water surface to where a swimming body is held (negative: below it).
    float SwimOffset = -1.6f;
    /// Per second: the share of the way to the swimming height covered each step is SwimLerpMult times the
    /// step, at most all of it.
    float SwimLerpMult = 5.f;
    /// Health per second lost while drowning when applied every step (the player's own check). The water
    /// sensor's call, every 0.25 s, takes it times one fixed step (0.02 s), so a body drowned that way loses
    /// 8 % of it per second.
    float DamagePerDrow = 10.f;
    /// Splash particles the player emits at the water surface while in water or flying over it.
    engine::Ref<engine::ParticleSystem> WaterEffect;
    /// Template of the wake-up controller; without it contacts never knock the body down.
    engine::Ref<engine::GameObject> RagdollWakeUper;
    /// Seconds a final ragdoll stays; 0 = until cleared otherwise.
    float DestroyTime = 0.f;
    /// Layer every ragdoll part takes when posed like the body.
    int LayerNumber = 12;
    /// The animated model: the child object that carries the animator.
    engine::Ref<engine::GameObject> rootModel;
    /// The body can turn into a car: it is never knocked down into a ragdoll it wakes up from, and in car
    /// form it does not fall as a ragdoll at death either.
    bool IsTransformer = false;
    /// The transformation whose current form is read at a knock-down.
    engine::Ref<Character::Transformer> Transformer;
    /// Contact speed along the normal, m/s after the factors above, from which a contact hurts him (that
    /// speed as damage) and knocks him down.
    float OnCollisionKnockingTreshold = 10.f;

    // ---- Counted knock-down protections ----
    bool RDCollInvul() const { return rdCollInvul; }
    void SetRDCollInvul(bool value);
    bool RDExpInvul() const { return rdExpInvul; }
    void SetRDExpInvul(bool value);
    bool RDFullInvul() const { return rdCollInvul && rdExpInvul; }
    void SetRDFullInvul(bool value);

    engine::GameObject* CurrentRagdoll() const;
    engine::GameObject* GetCurrentRagdoll() const { return CurrentRagdoll(); }
    /// "metarig/hips" of the current ragdoll; none without one.
    engine::Transform* GetRagdollHips() const;
    engine::Transform* GetHips();
    engine::Transform* GetMetarig();
    CharacterController::AnimationController* AnimController() const;
    Weapons::WeaponController* WeaponControllerOf() const;

    void SetRootModel(engine::GameObject* model);
    void InitializationWithoutHPAndAnimator();

    // ---- Weapon shortcuts ----
    Weapons::WeaponArchetype GetWeaponType() const;
    Weapons::RangedWeaponType GetRangedWeaponType() const;
    bool ChangeTypeOfWeapon(Weapons::WeaponArchetype archetype);
    bool CheckWeaponAmmoExist() const;
    void Aim(bool aim);
    void Attack();
    void Attack(HitEntity* target);
    void Attack(const engine::Vector3& direction);
    void CheckReloadOnWakeUp();
    /// The attack request of this step for the current weapon.
    const AttackState& UpdateAttackState(bool attack);

    // ---- HitEntity ----
    void Initialization(bool setUpHealth) override;
    void Drowning(float waterHight, float drowningDamageMult) override;
    void OnHit(DamageType damageType, HitEntity* owner, float damage, const engine::Vector3& hitPos,
               const engine::Vector3& hitVector, float defenceReduction) override;
    void OnDie() override;

    // ---- IInitable ----
    void Init() override;
    void DeInit() override;

    // ---- Virtual steps added by the body ----
    virtual engine::Rigidbody* MainRigidbody();
    virtual void Footsteps();
    virtual void Swim();
    virtual void OnDieSpecific();
    virtual void ReplaceOnRagdoll(bool canWakeUp, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, const engine::Vector3& forceVector, bool isDrowning);
    virtual void ReplaceOnRagdoll(bool canWakeUp, engine::GameObject*& initRagdoll, bool isDrowning);
    virtual void DropPickup();
    virtual void OnCollisionSpecific(const engine::Contact& contact);
    virtual void VelocityCheck();
    /// Clears the current ragdoll: a damage-specific one goes back to its pool, the player's own
    /// is switched off; a drowning component on it is destroyed.
    void ClearCurrentRagdoll();
    /// Poses `ragdollPart` like `source` recursively by child name, with the body layer and the
    /// stored hit velocity.
    void CopyTransformRecurse(engine::Transform& source, engine::GameObject& ragdollPart);
    /// The final ragdoll is cleared at game time `time` (a dead player's, set by his wake-up
    /// controller).
    void SetRagdollRemovalTime(float time) { DestroyRagdollTime = time; }
    /// True while this body is the registered current player.
    bool IsPlayer() const;
    /// The wake-up controller bound to the current ragdoll; none without one.
    Enemy::RagdollWakeUper* CurrentWakeUper() const;

    // ---- Engine hooks ----
    void OnCreate() override;
    void OnEnable() override;
    void OnPhysicsStep() override;
    void OnContactEnter(const engine::Contact& contact) override;

  protected:
    /// The contact step; the player filters contacts before calling it.
    void HumanContact(const engine::Contact& contact);
    /// The current ragdoll, else a pooled copy of specificRagdoll, else the player's own ragdoll.
    engine::GameObject* TakeRagdoll();
    /// Gives the ragdoll the body's pose and the hit velocity, activated beside the body.
    void PoseRagdoll(engine::GameObject& ragdoll);
    void BindWakeUper(engine::GameObject& ragdoll);
    void StartDrowning(engine::GameObject& ragdoll);
    void FollowRagdollWithCamera(engine::GameObject& ragdoll, bool canWakeUp);
    /// Forgets the current ragdoll without touching it; run when the pool takes it back.
    void ForgetRagdoll(engine::GameObject& ragdoll);
    /// A body going back to its pool at death leaves its final ragdoll lying where it fell.
    void LeaveFinalRagdoll();

    engine::Ref<engine::GameObject> currentRagdoll;
    engine::Ref<engine::Component> ragdollDrowning;
    float DestroyRagdollTime = 0.f;
    engine::Ref<CharacterController::AnimationController> animController;
    engine::Ref<Weapons::WeaponController> weaponController;
    bool rdCollInvul = false;
    int rdCollInvulCount = 0;
    float timeToClipEnd = 0.f;
    int footstepIndex = 0;
    int SplashIndex = 0;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    engine::Vector3 lastPosition{0.f};
    engine::Vector3 velocityDamage{0.f};
    float checkSpeedTimer = 0.f;
    engine::Ref<engine::Rigidbody> mainRigidbody;
    engine::Ref<engine::Transform> metarig;
    engine::Ref<engine::Transform> hips;
    AttackState attackState;
    bool rdExpInvul = false;
    int rdExpInvulCount = 0;
    /// The current ragdoll came from the pool (a damage-specific one), not the player's own.
    bool currentRagdollPooled = false;
    engine::Ref<Enemy::RagdollWakeUper> currentWakeUper;
    /// Ragdoll parts the last pose copy reached; they take the hit velocity once active.
    std::vector<engine::Ref<engine::Rigidbody>> posedBodies;
};

/// Marker on colliders of character sources; nothing reads it.
class CharacterSource : public engine::Component {};

}  // namespace Game::Character
