#pragma once
#include "engine/physics/Collider.h"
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

    /// The sensor's volume is in the world only while the brain steers round what it reports.
    void OnCreate() override;
    void OnPhysicsStep() override;
    /// Switched back on, the sensor hears what already stands in it as an enter.
    void OnTriggerEnter(engine::Collider& other) override { OnTriggerStay(other); }
    void OnTriggerStay(engine::Collider& other) override;

  private:
    engine::Ref<engine::Collider> volume;
};

}  // namespace Game::Enemy
