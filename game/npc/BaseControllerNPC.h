#pragma once
#include "engine/anim/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class BaseNPC;

/// Base of every NPC brain: a pooled component that drives one body between its Init and DeInit.
/// A brain brings its own animator state machine: Init gives the body's animator the controller of
/// AnimatorWithController.
class BaseControllerNPC : public engine::Component {
  public:
    bool IsInited = false;
    /// An animator (on the brain's template) whose controller the body's animator takes.
    engine::Ref<engine::Animator> AnimatorWithController;
    engine::Ref<BaseNPC> CurrentControlledNpc;

    /// Takes over `controlledNPC`.
    virtual void Init(BaseNPC& controlledNPC);
    /// Lets go of the body.
    virtual void DeInit();
    /// The per-frame step; nothing before Init. A body far from the hero and off screen steps its
    /// brain on a share of the frames only (BaseNPC::StepsThisFrame); the time of the frames
    /// between is held and the next step covers it.
    void OnFrame() override;
    /// The brain keeps the same outcome over time when it and its body's animator step on a share
    /// of the frames only. Fighting brains answer no: they act every frame wherever they are.
    virtual bool MayStepAtLowerRate() const { return false; }
    /// The body's step rate changed to one step every `every` frames (1: every frame), in the
    /// frame it changed: a brain switches off what it does not use at the lower rate, and back on.
    virtual void StepRateChanged(int /*every*/) {}

  protected:
    virtual void FrameStep() {}
    /// Game time the current step covers, seconds: the frame's, plus any held frames'.
    float StepSeconds() const { return stepSeconds; }
    /// The controlled body; none while not inited.
    BaseNPC* Npc() const;

  private:
    float heldSeconds = 0.f;
    float stepSeconds = 0.f;
};

}  // namespace Game::Enemy
