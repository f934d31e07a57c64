#pragma once
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {
class HitEntity;
class Player;
}  // namespace Game::Character

namespace Game::Vehicle {
class DrivableVehicle;
}

namespace Game::GlobalComponent {

/// The scene's player-interaction manager: the hero's way into and out of vehicles. So far it
/// offers what the damage model and the player controller ask of it: the current player,
/// whether he sits in a vehicle, and the walk-to-the-door hooks, which do nothing until vehicle
/// entry exists.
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
    /// The object of the vehicle the player last entered or walks to; none before the first.
    engine::Ref<engine::GameObject> LastDrivableVehicle;

    /// The current player, read from the player registry; null when there is none.
    Character::Player* Player() const;

    /// Whether the player may get into LastDrivableVehicle now; false without a vehicle.
    bool IsAbleToInteractWithVehicle() const;
    /// Gets the player into LastDrivableVehicle from where he stands.
    void InteractionWithVehicle();
    /// Vehicles the character sensor reports beside the hero, each once.
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> nearestVehicles;
    /// Vehicles put out of the way of the hero's walk to a door, each once.
    std::vector<engine::Ref<Vehicle::DrivableVehicle>> vehiclesWithObstacles;

    /// Adds a candidate to get into, once.
    void NewNearestVehicle(Vehicle::DrivableVehicle& vehicle);
    void ClearNearestVehicle() { nearestVehicles.clear(); }
    /// Remembers, once, a vehicle that stands in the way of the walk to a door.
    void AddObstacle(Vehicle::DrivableVehicle& vehicle);
    /// Clears what the walk to the door put out of the player's way.
    void RemoveObstacles();
    /// Takes the player out of his vehicle at once, without animation.
    void InstantExitVehicle(bool crash);
    /// The player died in his vehicle.
    void DieInCar();
    /// The speed of LastDrivableVehicle's rigid body, m/s; 0 without one.
    float LastVehicleSpeed() const;
    /// Whether nothing on `mask` blocks the door the player walks to; true until doors exist.
    bool IsDoorFree(int mask) const;

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Game::GlobalComponent
