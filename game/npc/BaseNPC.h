#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "core/IInitable.h"
#include "core/SlowUpdateProc.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "npc/NPCControllerType.h"
#include "npc/NpcLinks.h"
#include "npc/PhraseType.h"

namespace Game::Character {
class HitEntity;
class CharacterWaterSensor;
}  // namespace Game::Character

namespace Game::Enemy {

class BaseControllerNPC;
class BaseStatusNPC;
class TalkingObject;

/// One entry of a body's brain list: the kind and the brain template the pool copies.
struct NPCControllerLink {
    NPCControllerType ControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> Controller;
};

/// The body of a computer-controlled person: a pooled root component holding the rigid body,
/// animator, model and status, and at most one brain at a time, swapped at run time. Taken from
/// the pool it takes its quiet brain; an alarm gives it the combat brain. Once a second it checks
/// that it still stands in an active sector and goes back to its pool when not.
class BaseNPC : public engine::Component, public IInitable {
  public:
    static constexpr float ToCheckSectorTime = 1.f;

    std::vector<NPCControllerLink> Controllers;
    NPCControllerType QuietControllerType = NPCControllerType::Simple;
    engine::Ref<engine::Rigidbody> NPCRigidbody;
    engine::Ref<engine::Animator> NPCAnimator;
    /// The animated model object (carries the animator).
    engine::Ref<engine::GameObject> RootModel;
    /// The model's scene values; found among the children when not set.
    engine::Ref<SpecificNPCLinks> SpecificNpcLinks;
    engine::Ref<BaseStatusNPC> StatusNpc;
    engine::Ref<TalkingObject> NPCPhrases;
    /// Found among the children when not set.
    engine::Ref<Character::CharacterWaterSensor> WaterSensor;

    /// Makes the 1 s timer; finds the links and the water sensor.
    void OnCreate() override;
    void OnPhysicsStep() override;

    // ---- IInitable (pool take and return) ----
    /// Takes the quiet brain; the sector check starts after ToCheckSectorTime.
    void Init() override;
    /// The brain is de-initialised and goes back to its pool.
    void DeInit() override;

    /// Something disturbed the NPC; `disturber` may be none. Not a friend: the combat brain with
    /// the disturber as its personal target.
    virtual void OnAlarm(Character::HitEntity* disturber);
    /// Swaps the brain: the same kind returns the current brain untouched; otherwise the current
    /// one is de-initialised and pooled, and a pooled copy of the listed template is taken at the
    /// body's position and rotation, made its child and Init'ed; only then the kind is set.
    /// A kind missing from Controllers logs the error "Controller type '<type>' for NPC '<name>'
    /// not assigned!" and keeps the brain the body has (none at a pool take).
    virtual void ChangeController(NPCControllerType newControllerType);
    /// As above; `controller` and the result are the brain the body has afterwards.
    virtual BaseControllerNPC* ChangeController(NPCControllerType newControllerType,
                                                BaseControllerNPC*& controller);
    BaseControllerNPC* CurrentController() const;
    NPCControllerType CurrentControllerType() const { return currentControllerType; }
    /// Plays a phrase of the NPC's voice.
    void TryTalk(PhraseType type);

    /// Frames between two steps of the brain and the animator: 1 on a brain that must act every
    /// frame (fighting: alarmed, hit), near the hero or on screen; the scene's far rate otherwise. Worked out
    /// once a frame, on the first question of the frame, and handed to the animator.
    int StepEvery();
    /// The brain steps this frame: every frame at the rate 1, else on the frames of this body's
    /// turn, so the far bodies' steps spread over the frames.
    bool StepsThisFrame();

    /// The temperament of the model; Neutral without links.
    ActionType SmartActionType() const;

  protected:
    void DeInitCurrentController();
    /// Back to stepping every frame, the animator too: a new brain acts at once.
    void StepInFull();
    void SlowUpdate();
    /// Back to the pool when standing outside the active sectors.
    void CheckSector();
    /// The template of the first link of that kind; none when the list lacks it.
    const BaseControllerNPC* FindControllerTemplate(NPCControllerType type) const;
    /// A pooled copy of the template at the body's position and rotation; none when its pool is
    /// full (logged).
    BaseControllerNPC* TakeBrain(const BaseControllerNPC& brainTemplate);
    /// The factions call `other` a friend of this NPC's status.
    bool IsFriendOf(const Character::HitEntity& other) const;

    NPCControllerType currentControllerType = NPCControllerType::None;
    engine::Ref<BaseControllerNPC> currentNpcController;
    std::unique_ptr<SlowUpdateProc> slowUpdateProc;
    float toCheckSectorTimer = 0.f;
    /// This body's turn among the far bodies, from its creation order.
    int stepSlot = 0;
    int stepEvery = 1;
    std::int64_t stepEveryFrame = -1;
};

}  // namespace Game::Enemy
