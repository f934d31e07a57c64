#include "npc/BaseControllerNPC.h"

#include "engine/scene/Time.h"
#include "npc/BaseNPC.h"

namespace Game::Enemy {

void BaseControllerNPC::Init(BaseNPC& controlledNPC) {
    IsInited = true;
    heldSeconds = stepSeconds = 0.f;
    CurrentControlledNpc = controlledNPC;
    const engine::Animator* brainAnimator = AnimatorWithController.Get();
    engine::Animator* bodyAnimator = controlledNPC.NPCAnimator.Get();
    if (!brainAnimator || !bodyAnimator) return;
    // The bones go back to their bound pose before the new state machine starts from its
    // default state, so nothing of the previous brain's pose is carried over.
    bodyAnimator->Rebind();
    bodyAnimator->SetController(brainAnimator->controller());
}

void BaseControllerNPC::DeInit() {
    CurrentControlledNpc.Reset();
    IsInited = false;
}

void BaseControllerNPC::OnFrame() {
    heldSeconds += engine::Time::DeltaTime();
    if (BaseNPC* npc = Npc(); npc && !npc->StepsThisFrame()) return;
    stepSeconds = heldSeconds;
    heldSeconds = 0.f;
    FrameStep();
}

BaseNPC* BaseControllerNPC::Npc() const {
    return CurrentControlledNpc.Get();
}

}  // namespace Game::Enemy
