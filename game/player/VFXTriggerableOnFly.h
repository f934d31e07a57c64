#pragma once
#include "engine/scene/Ref.h"
#include "weapons/TriggerableVFX.h"

namespace Game::Character {

class Player;
namespace CharacterController {
class AnimationController;
}

/// Plays its particle systems while the default player model is in super flight: from the
/// driver's flight start until its flight stop, or until the player component is disabled or
/// enabled again. At start it plays at once when he already flies, else it is stopped.
class VFXTriggerableOnFly : public Weapons::TriggerableVFX {
  public:
    void OnStart() override;

  protected:
    void SetTriggerEvent() override;
    void UnsetTriggerEvent() override;

  private:
    engine::Ref<Player> player;
    engine::Ref<CharacterController::AnimationController> driver;
};

}  // namespace Game::Character
