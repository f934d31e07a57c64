#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::GlobalComponent {

/// The scene's player-interaction manager: the hero's way into and out of vehicles. So far it
/// offers what the damage model asks of it, the current player and whether he sits in a vehicle.
class PlayerInteractionsManager : public engine::Component {
  public:
    /// The registered manager, else the first found in the scene (then remembered); null when
    /// the scene has none.
    static PlayerInteractionsManager* TryInstance();
    /// As TryInstance; throws std::logic_error("PlayerInteractionsManager is not initialized")
    /// when the scene has none.
    static PlayerInteractionsManager& Instance();
    /// The current player when the scene has a manager and a player; else null.
    static Character::HitEntity* CurrentPlayer();

    /// True while the player sits in a vehicle.
    bool inVehicle = false;

    /// The current player, read from the player registry; null when there is none.
    Character::HitEntity* Player() const;

    void OnCreate() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<PlayerInteractionsManager> instance;
};

}  // namespace Game::GlobalComponent
