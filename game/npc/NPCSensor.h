#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class SmartHumanoidController;

/// The trigger around a fighting NPC: entities and vehicles that enter become possible targets of
/// its brain; entities that leave are dropped (the player never is).
class NPCSensor : public engine::Component {
  public:
    bool DebugLog = false;
    engine::Ref<SmartHumanoidController> SmartNpcController;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

  private:
    /// The brain while it drives a body; none otherwise.
    SmartHumanoidController* InitedBrain() const;
};

}  // namespace Game::Enemy
