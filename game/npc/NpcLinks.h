#pragma once
#include "engine/scene/Component.h"
#include "npc/ActionType.h"

namespace Game::Enemy {

/// Scene values of an NPC's model that its body and brains read.
class SpecificNPCLinks : public engine::Component {
  public:
    /// The temperament that alarms and the combat brain read.
    ActionType SmartActionType = ActionType::Neutral;
};

}  // namespace Game::Enemy
