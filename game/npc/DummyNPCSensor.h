#pragma once
#include "engine/scene/Component.h"

namespace Game::Enemy {

/// A trigger in front of a quiet NPC: anything in it holds the NPC until a second after the way
/// is clear.
class DummyNPCSensor : public engine::Component {
  public:
    bool CanMove() const { return counter <= 0.f; }
    void OnTriggerStay(engine::Collider& other) override;
    void OnFrame() override;

  private:
    float counter = 0.f;
};

}  // namespace Game::Enemy
