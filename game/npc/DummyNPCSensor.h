#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Enemy {

class BaseControllerNPC;

/// A trigger in front of a quiet NPC: anything in it but the NPC's own colliders holds the NPC
/// until a second after the way is clear.
class DummyNPCSensor : public engine::Component {
  public:
    /// Seconds the way stays blocked after the last thing left it.
    static constexpr float BlockTime = 1.f;

    bool CanMove() const { return counter <= 0.f; }
    /// Finds the brain it belongs to (among its parents), once.
    void OnCreate() override;
    /// A sensor switched back on hears what already stands in front of it as an enter: that
    /// blocks the way as a stay does.
    void OnTriggerEnter(engine::Collider& other) override { OnTriggerStay(other); }
    void OnTriggerStay(engine::Collider& other) override;
    void OnFrame() override;
    /// A body parked in its pool comes back with a clear way.
    void OnDisable() override { counter = 0.f; }

  private:
    float counter = 0.f;
    engine::Ref<BaseControllerNPC> brain;
};

}  // namespace Game::Enemy
