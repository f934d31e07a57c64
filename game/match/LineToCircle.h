#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class LineRenderer;
}

namespace Game::Character {
class Player;
}

namespace Game::GlobalComponent {

class Zone;

/// A line on its object's line renderer from the player to the nearest point of the zone's next
/// circle; it shows while the zone is active and the player is not inside the next circle.
class LineToCircle : public engine::Component {
  public:
    /// Left empty by the scene: the scene's zone is taken at creation.
    engine::Ref<GlobalComponent::Zone> zone;

    void OnCreate() override;
    void OnFrame() override;

  private:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<Character::Player> player;
};

}  // namespace Game::GlobalComponent
