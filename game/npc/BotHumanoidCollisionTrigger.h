#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "npc/HumanoidSensorType.h"

namespace Game::Enemy {

class BotHumanoidController;

/// A trigger at one side of a match bot: while anything but the bot's own colliders stays in it
/// the bot brain hears that side is blocked.
class BotHumanoidCollisionTrigger : public engine::Component {
  public:
    HumanoidSensorType SensorType = HumanoidSensorType::Front;
    engine::Ref<BotHumanoidController> HumanoidController;

    void OnTriggerStay(engine::Collider& other) override;
};

}  // namespace Game::Enemy
