/*
 * Keeps the player's vehicle state (the in-vehicle flag, the last vehicle and two lists without
 * duplicates) and passes a death in a vehicle on to PlayerDieManager. The player himself is not
 * stored: each query reads PlayerManager, so a model switch shows at once. The object registers
 * itself on creation and unregisters on destruction, and the static CurrentPlayer answers null
 * while no manager is registered.
 */
#include "player/PlayerInteractionsManager.h"

#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerManager.h"
#include "vehicles/DrivableVehicle.h"

namespace Game::GlobalComponent {

Character::HitEntity* PlayerInteractionsManager::CurrentPlayer() {
    PlayerInteractionsManager* manager = TryInstance();
    return manager ? manager->Player() : nullptr;
}

Character::Player* PlayerInteractionsManager::Player() const {
    PlayerManager* registry = PlayerManager::TryInstance();
    return registry ? registry->Player.Get() : nullptr;
}

bool PlayerInteractionsManager::IsAbleToInteractWithVehicle() const {
    return LastDrivableVehicle && !inVehicle;
}

namespace {
// Compares addresses, so two vehicles of the same kind are separate entries, while a second report
// of one vehicle changes nothing.
void AddOnce(std::vector<engine::Ref<Vehicle::DrivableVehicle>>& list, Vehicle::DrivableVehicle& vehicle) {
    for (const auto& held : list)
        if (held.Get() == &vehicle) return;
    list.emplace_back(vehicle);
}
}  // namespace

void PlayerInteractionsManager::NewNearestVehicle(Vehicle::DrivableVehicle& vehicle) {
    AddOnce(nearestVehicles, vehicle);
}

// The vehicle's own navigation obstacle comes with vehicle entry; so far it is only remembered.
void PlayerInteractionsManager::AddObstacle(Vehicle::DrivableVehicle& vehicle) {
    AddOnce(vehiclesWithObstacles, vehicle);
}

void PlayerInteractionsManager::RemoveObstacles() {
    vehiclesWithObstacles.clear();
}

// Vehicle entry is a later task: the hooks below keep the player's side of the contract.
void PlayerInteractionsManager::InteractionWithVehicle() {}
void PlayerInteractionsManager::DieInCar() {
    if (!inVehicle) return;
    if (auto* deaths = PlayerDieManager::TryInstance()) {
        // Set before the call so that OnPlayerDie already finds it.
        deaths->dieInCar = true;
        deaths->OnPlayerDie();
    }
}
void PlayerInteractionsManager::InstantExitVehicle(bool) {
    inVehicle = false;
}

float PlayerInteractionsManager::LastVehicleSpeed() const {
    engine::GameObject* vehicle = LastDrivableVehicle.Get();
    engine::Rigidbody* body = vehicle ? vehicle->GetComponent<engine::Rigidbody>() : nullptr;
    // The length of the velocity, so never negative: reversing at (0, 0, -5) gives 5.
    return body ? glm::length(body->velocity()) : 0.f;
}

bool PlayerInteractionsManager::IsDoorFree(int) const {
    return true;
}

void PlayerInteractionsManager::OnCreate() {
    RegisterInstance(*this);
}

void PlayerInteractionsManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
