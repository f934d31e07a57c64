#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
}

namespace Game::GlobalComponent {

/// The scene's player-interaction manager: the hero's way into and out of vehicles. So far it
/// offers what the damage model asks of it, the current player and whether he sits in a vehicle.
/// TryInstance() is the first manager created and still alive, else null.
class PlayerInteractionsManager
    : public engine::Component,
      public Game::Core::SceneSingleton<PlayerInteractionsManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "PlayerInteractionsManager";
    /// The current player when the scene has a manager and a player; else null.
    static Character::HitEntity* CurrentPlayer();

    /// True while the player sits in a vehicle.
    bool inVehicle = false;

    /// The current player, read from the player registry; null when there is none.
    Character::HitEntity* Player() const;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Game::GlobalComponent
