#include "player/PlayerInteractionsManager.h"

#include "engine/physics/Rigidbody.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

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

// Vehicle entry is a later task: the hooks below keep the player's side of the contract.
void PlayerInteractionsManager::InteractionWithVehicle() {}
void PlayerInteractionsManager::RemoveObstacles() {}
void PlayerInteractionsManager::DieInCar() {}
void PlayerInteractionsManager::InstantExitVehicle(bool) {
    inVehicle = false;
}

float PlayerInteractionsManager::LastVehicleSpeed() const {
    engine::GameObject* vehicle = LastDrivableVehicle.Get();
    engine::Rigidbody* body = vehicle ? vehicle->GetComponent<engine::Rigidbody>() : nullptr;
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
