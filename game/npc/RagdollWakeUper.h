#pragma once
#include <vector>

#include "character/Defence.h"
#include "character/Faction.h"
#include "character/HitEntity.h"
#include "core/IInitable.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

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
    /// Seconds after the blend starts during which the root is put under the lying hips.
    static constexpr float getUpTransTime = 0.05f;
    /// Seconds after the knock-down after which a still-moving player pushes cars away and an
    /// NPC gets up anyway.
    static constexpr float ForceWakeupTime = 10.f;
    static constexpr float PushRigidbodiesRadius = 10.f;
    static constexpr float PushForce = 500.f;
    static constexpr float PeriodicDamage = 10.f;
    /// Layer "BigDynamic", looked up by the first controller created.
    static inline int BigDynamicLayerNumber = -1;

    /// One part of the ragdoll's hierarchy, with its pose when the blend began.
    struct BodyPart {
        engine::Ref<engine::Transform> Transform;
        engine::Vector3 StoredPosition{0.f};
        engine::Quaternion StoredRotation{1.f, 0.f, 0.f, 0.f};
    };

    /// Seconds of the blend from the lying pose into the get-up clip.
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
    /// Ends the fall: alive, the body takes the ragdoll's health and is active again where the
    /// ragdoll lay; dead, its death is announced when asked. The controller goes back to its pool.
    void DeInitRagdoll(bool mainObjectDead, bool callOnDieEvent);
    /// Lets go of the body without waking it (its ragdoll is being cleared) and goes back to the
    /// pool.
    void Release();
    /// A hit of `amount` while down: the player loses it at once; an NPC already playing its
    /// get-up clip (Animated) falls again, one still blending into it does not.
    void OnHealthChange(float amount);
    /// Each second the ragdoll still moves: a player stuck for ForceWakeupTime pushes cars away
    /// and takes PeriodicDamage; an NPC stuck that long gets up anyway.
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
    /// The health the ragdoll carries (its status's once bound).
    float MaxHp() const;
    float CurrentHp() const;
    const Character::Defence& CarriedDefence() const { return defence; }
    Character::Faction CarriedFaction() const { return faction; }
    bool IsPlayer() const;
    /// The ragdoll's root: the object of its animator, else the top of the hierarchy.
    engine::Transform* RootTransform() const { return rootTransform.Get(); }
    float KnockdownTime() const { return knockdownTime; }

    void OnCreate() override;
    void OnLateFrame() override;
    void Init() override {}
    void DeInit() override;

  private:
    void BindAnimator();
    void CollectBodyParts();
    void StoreBodyParts();
    void SetBodiesKinematic(bool kinematic);
    /// Height of the ground under `point` (ray from 0.2 above on RayLayerMask, the ragdoll's own
    /// parts skipped); `fallback` when the ray meets nothing.
    float GroundHeight(const engine::Vector3& point, float fallback) const;
    void PlaceRootUnderHips();
    void BlendBodyParts(float amount);
    void FinishBlend();
    void PlaceBody(engine::GameObject& body, bool mainObjectDead);
    void WakeUpPlayer(engine::GameObject& body, Character::Human& human);
    void PushNearbyVehicles();
    void Forget();
    engine::Routine DelayedHandBack(float time);
    engine::Transform* Bone(const char* name) const;
    engine::GameObject* RagdollObject() const;

    engine::Ref<engine::GameObject> mainObject;
    engine::Ref<Character::HitEntity> mainHitEntity;
    engine::Ref<Character::Human> mainHuman;
    engine::Ref<HumanoidStatusNPC> humanoidNPC;
    engine::Ref<RagdollStatus> rdStatus;
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::Transform> rootTransform;
    std::vector<BodyPart> bodyParts;
    engine::Vector3 rdHipPosition{0.f}, rdHeadPosition{0.f}, rdFeetPosition{0.f};
    float rdEndTime = -100.f;
    float currentReplaceTime = 0.f;
    float ragDollDestroyTime = 0.f;
    float knockdownTime = 0.f;
    engine::RoutineHandle replaceRoutine;
    /// The blend moved the root under the hips: the body stands where the root is.
    bool blended = false;
    float maxHp = 0.f;
    float currentHp = 0.f;
    Character::Defence defence;
    Character::Faction faction = Character::Faction::NoneFaction;
};

}  // namespace Game::Enemy
