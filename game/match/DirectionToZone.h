#pragma once
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class Player;
}

namespace Game::GlobalComponent {

class Zone;

/// A floating arrow over the player that points toward the zone's current centre and bobs along
/// its own forward; shown while the zone is active, the hero is there and the arrow is outside the next
/// circle.
class DirectionToZone : public engine::Component {
  public:
    /// Added to the player's aim offset to place the arrow over him.
    engine::Vector3 Shift{0.f, 1.f, 0.f};
    /// Radians the bob advances per physics step.
    float AnimSpeed = 0.4f;
    /// The arrow's visible body.
    engine::Ref<engine::GameObject> model;

    /// The arrow sits at Shift + `offset` from the player.
    void RefreshShift(const engine::Vector3& offset) { this->offset = Shift + offset; }

    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;

  private:
    void PlaceAndTurn(const Zone& zone, const Character::Player& player);
    void ShowModel(bool shown);

    engine::Ref<GlobalComponent::Zone> zone;
    engine::Vector3 offset{0.f};
    float animValue = 0.f;
};

}  // namespace Game::GlobalComponent
