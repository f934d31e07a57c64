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
    /// The per-frame step; nothing before Init.
    void OnFrame() override { FrameStep(); }

  protected:
    virtual void FrameStep() {}
    /// The controlled body; none while not inited.
    BaseNPC* Npc() const;
};

}  // namespace Game::Enemy
