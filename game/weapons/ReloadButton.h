#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace Game::Character {
class Player;
namespace CharacterController {
class AnimationController;
}
}  // namespace Game::Character

namespace Game::Weapons {

class RangedWeapon;
class WeaponController;

/// The HUD's reload button: shown only while a reload would do something, and starting it.
class ReloadButton : public engine::Component {
  public:
    /// The button's object, shown and hidden.
    engine::Ref<engine::GameObject> Button;
    engine::Ref<Character::Player> playerScript;
    engine::Ref<WeaponController> weaponController;
    engine::Ref<Character::CharacterController::AnimationController> animationController;
    bool isActive = false;

    /// Starts the reload of the weapon in hand (the button's click).
    void Reload();
    /// The player could reload now: on his feet on the ground, not walking to a car, a gun in
    /// hand that is not reloading, bullets to load and room for them in the cartridge.
    bool CanReload();

    void OnStart() override;
    void OnFrame() override;

  private:
    /// The current model's parts, taken again when the model was switched.
    void FollowCurrentPlayer();
    RangedWeapon* CurrentRangedWeapon() const;
    void Show(bool show);
};

}  // namespace Game::Weapons
