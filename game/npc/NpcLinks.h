#pragma once
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "npc/ActionType.h"

namespace Game::Enemy {

class WeaponForSmartHumanoidNPC;

/// Scene values of an NPC's model that its body and brains read.
class SpecificNPCLinks : public engine::Component {
  public:
    /// Bones of the animated model.
    engine::Ref<engine::GameObject> Hips, Head, LeftHand, RightHand;
    /// Colliders of the animated model.
    std::vector<engine::Ref<engine::Collider>> ModelColliders;
    /// The weapon-set template the combat and bot brains take from the pool.
    engine::Ref<WeaponForSmartHumanoidNPC> UsingWeapons;
    /// The temperament that alarms and the combat brain read.
    ActionType SmartActionType = ActionType::Neutral;
    /// Seconds of the sprint at the start of a flight.
    float SmartSprintTime = 2.f;
};

}  // namespace Game::Enemy
