#include "npc/BaseNPC.h"

#include "engine/scene/GameObject.h"

namespace Game::Enemy {

void BaseNPC::OnCreate() {
    if (!SpecificNpcLinks) SpecificNpcLinks = GetComponentInChildren<SpecificNPCLinks>(true);
}

void BaseNPC::OnAlarm(Character::HitEntity* /*disturber*/) {}

ActionType BaseNPC::SmartActionType() const {
    const SpecificNPCLinks* links = SpecificNpcLinks.Get();
    return links ? links->SmartActionType : ActionType::Neutral;
}

}  // namespace Game::Enemy
