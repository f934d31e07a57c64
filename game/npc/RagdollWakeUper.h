#pragma once
#include "character/Defence.h"
#include "character/Faction.h"
#include "character/HitEntity.h"
#include "core/IInitable.h"
#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
class Human;
}  // namespace Game::Character

namespace Game::Enemy {

/// Where a knocked-down body is in its fall and get-up.
enum class RagdollState { Animated = 0, Ragdolled = 1, BlendToAnim = 2 };

class RagdollStatus;
class HumanoidStatusNPC;

/// The get-up controller of a knocked-down body (an NPC's or the player's), on the ragdoll. While
/// the ragdoll lies, its RagdollStatus carries the hidden body's health and takes the hits; once
/// every sourced bone lies still the ragdoll blends into a get-up clip (from the back or the
/// chest) and then hands control back to the animated body with the health it has left. A dead
/// body's ragdoll only lies until its pool takes it back.
class RagdollWakeUper : public engine::Component, public IInitable {
  public:
    static constexpr float getUpTransTime = 0.05f;
    static constexpr float ForceWakeupTime = 10.f;
    static constexpr float PushRigidbodiesRadius = 10.f;
    static constexpr float PushForce = 500.f;
    static constexpr float PeriodicDamage = 10.f;
    /// Layer "BigDynamic", looked up by the first controller created.
    static inline int BigDynamicLayerNumber = -1;

    float BlendTime = 0.5f;
    /// Layers the body is put down on when it gets up.
    std::int32_t RayLayerMask = ~0;
    /// The state machine with the get-up clips, given to the ragdoll's animator.
    engine::ControllerPtr WakeUpAnimController;
    float WakeUpFromChestAnimLength = 1.f;
    float WakeUpFromBackAnimationLength = 1.f;
    RagdollState CurrentState = RagdollState::Ragdolled;

    /// Binds the ragdoll to the hidden body `rootObject` and starts the stillness checks.
    void Init(engine::GameObject& rootObject, float maxHp, float currentHp,
              const Character::Defence& newDefence, Character::Faction newFaction);
    /// false: back to lying (checks restart); true: the blend into the get-up clip starts.
    void SetRagdollWakeUpStatus(bool wakeUp);
    /// Ends the fall (see the .cpp): alive, the body takes the ragdoll's health and is active
    /// again; dead, its death is announced when asked. The controller goes back to its pool.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent);
    /// Lets go of the body without waking it (its ragdoll is being cleared) and goes back to the
    /// pool.
    void Release();
    /// A hit of `amount` while down: the player loses it at once; an NPC already getting up falls
    /// again.
    void OnHealthChange(float amount);
    /// Each second the ragdoll still moves: a player stuck for ForceWakeupTime pushes cars away
    /// and takes PeriodicDamage.
    void TryWakeup();
    /// The ragdoll of an NPC fell into water `waterDepth` deep.
    void Drowning(float waterDepth);
    /// Adds a RagdollMark to `objectForAttaching` when it has none, removed at `poolTrigger`'s
    /// next return to its pool.
    static void SetupRagdollMark(engine::GameObject& objectForAttaching, engine::GameObject& poolTrigger);
    /// After `time` seconds: DeInitRagdoll(false, true).
    void ReplaceOnNpcWithDelay(float time);

    /// The hidden body; none when the controller is free.
    engine::GameObject* MainObject() const { return mainObject.Get(); }
    Character::HitEntity* OriginHitEntity() const { return mainHitEntity.Get(); }
    RagdollStatus* Status() const;
    float MaxHp() const { return maxHp; }
    float CurrentHp() const { return currentHp; }
    const Character::Defence& CarriedDefence() const { return defence; }
    Character::Faction CarriedFaction() const { return faction; }
    bool IsPlayer() const;

    void OnCreate() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;
    void Init() override {}
    void DeInit() override;

  private:
    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<Character::HitEntity> mainHitEntity;
    engine::Ref<Character::Human> mainHuman;
    engine::Ref<HumanoidStatusNPC> humanoidNPC;
    engine::Ref<RagdollStatus> rdStatus;
    float rdEndTime = -100.f;
    float currentReplaceTime = 0.f;
    float ragDollDestroyTime = 0.f;
    float knockdownTime = 0.f;

    // The stand-in get-up until the full cycle lands: up once the hips lay still a second.
    engine::Transform& Hips() const;
    engine::Vector3 GroundUnder(const engine::Vector3& point) const;
    void Forget();
    void WakeUpBody(engine::GameObject& body, Character::HitEntity* entity, Character::Human* human);
    float maxHp = 0.f;
    float currentHp = 0.f;
    Character::Defence defence;
    Character::Faction faction = Character::Faction::NoneFaction;
    float stillTime = 0.f;
};

}  // namespace Game::Enemy
