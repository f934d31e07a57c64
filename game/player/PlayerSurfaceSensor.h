#pragma once
#include "character/SurfaceSensor.h"
#include "core/ExecutionOrder.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

class Player;

/// The hero's surface sensor: besides the ground and water heights it runs the drowning check
/// while the hero sits in a vehicle (his own step is off then) and tells the camera's underwater
/// fog the water height.
class PlayerSurfaceSensor : public SurfaceSensor {
  public:
    /// Before the locomotion driver, so that its ground test reads this step's surface.
    static constexpr int ExecutionOrder = Game::Core::ExecutionOrder::PlayerSurfaceSensor;

    /// The hero it serves; set in the scene.
    engine::Ref<Character::Player> player;

    void OnCreate() override;
    void Init() override;
    void OnPhysicsStep() override;

  private:
    static bool InVehicle();
    void OnResurrect() {}
};

}  // namespace Game::Character
