#include "npc/BaseNPC.h"

#include "engine/scene/GameObject.h"
#include "npc/BaseControllerNPC.h"

namespace Game::Enemy {

void BaseNPC::OnCreate() {
    if (!SpecificNpcLinks) SpecificNpcLinks = GetComponentInChildren<SpecificNPCLinks>(true);
}

void BaseNPC::OnPhysicsStep() {}
void BaseNPC::Init() {}
void BaseNPC::DeInit() {}
void BaseNPC::OnAlarm(Character::HitEntity* /*disturber*/) {}
void BaseNPC::ChangeController(NPCControllerType newControllerType) {
    BaseControllerNPC* controller = nullptr;
    ChangeController(newControllerType, controller);
}
BaseControllerNPC* BaseNPC::ChangeController(NPCControllerType /*newControllerType*/,
                                             BaseControllerNPC*& controller) {
    controller = currentNpcController.Get();
    return controller;
}
void BaseNPC::TryTalk(PhraseType /*type*/) {}
void BaseNPC::DeInitCurrentController() {}
void BaseNPC::SlowUpdate() {}

ActionType BaseNPC::SmartActionType() const {
    const SpecificNPCLinks* links = SpecificNpcLinks.Get();
    return links ? links->SmartActionType : ActionType::Neutral;
}

BaseControllerNPC* BaseNPC::CurrentController() const {
    return currentNpcController.Get();
}

}  // namespace Game::Enemy
