#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Weapons {
class WeaponController;
}

namespace Game::Character {
class Player;
class SurfaceSensor;
namespace CharacterController {
class AnimationController;
}

/// Sets up one player model in the order its parts depend on each other: the locomotion driver,
/// the weapons, the player (who reads both), then the surface sensor.
class PlayerInitializer : public engine::Component {
  public:
    /// Each is looked up when not set: the first three on this object, the sensor among its
    /// children.
    engine::Ref<CharacterController::AnimationController> PlayerAm;
    engine::Ref<Weapons::WeaponController> PlayerWc;
    engine::Ref<Character::Player> PlayerStatus;
    engine::Ref<Character::SurfaceSensor> WaterSensor;

    /// Runs the set-up; a missing part is skipped.
    void Initialaize();

  private:
    void FindParts();
};

}  // namespace Game::Character
