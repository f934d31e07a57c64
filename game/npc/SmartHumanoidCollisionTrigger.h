#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "npc/HumanoidSensorType.h"

namespace Game::Enemy {

class SmartHumanoidController;

/// A trigger at one side of a fighting NPC: while anything but the NPC's own colliders stays in
/// it the brain hears that side is blocked.
class SmartHumanoidCollisionTrigger : public engine::Component {
  public:
    HumanoidSensorType SensorType = HumanoidSensorType::Front;
    engine::Ref<SmartHumanoidController> HumanoidController;

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace Game::Enemy
