/*
 * Completes the references of one player model and then starts its parts in a fixed order, passing
 * over those it could not find.
 */
#include "player/PlayerInitializer.h"

#include "character/AnimationController.h"
#include "character/SurfaceSensor.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "weapons/WeaponController.h"

namespace Game::Character {

// Only empty references are looked up, so parts assigned beforehand are kept.
void PlayerInitializer::FindParts() {
    engine::GameObject& self = gameObject();
    if (!PlayerAm) PlayerAm = self.GetComponent<CharacterController::AnimationController>();
    if (!PlayerWc) PlayerWc = self.GetComponent<Weapons::WeaponController>();
    if (!PlayerStatus) PlayerStatus = self.GetComponent<Player>();
    if (!WaterSensor) WaterSensor = self.GetComponentInChildren<SurfaceSensor>(true);
}

// There is no run-once guard: the default model's parts are initialized again when PlayerManager
// returns to it.
void PlayerInitializer::Initialaize() {
    FindParts();
    if (auto* driver = PlayerAm.Get()) driver->Initialization();
    if (auto* weapons = PlayerWc.Get()) weapons->Initialization();
    if (auto* player = PlayerStatus.Get()) player->Initialization(true);
    if (auto* sensor = WaterSensor.Get()) sensor->Init();
}

}  // namespace Game::Character
