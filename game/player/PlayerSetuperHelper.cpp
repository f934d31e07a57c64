/*
 * Fills a player model's part links from the components on its own object; a link that is already
 * set is kept, so running it again only retries those still unset.
 */
#include "player/PlayerSetuperHelper.h"

#include "character/AnimationController.h"
#include "player/Player.h"
#include "player/PlayerInitializer.h"
#include "weapons/WeaponController.h"

namespace Game::GlobalComponent {

void PlayerSetuperHelper::FindParts() {
    engine::GameObject& self = gameObject();
    if (!PlayerScript) PlayerScript = self.GetComponent<Character::Player>();
    if (!WeaponController) WeaponController = self.GetComponent<Weapons::WeaponController>();
    if (!AnimationController)
        AnimationController = self.GetComponent<Character::CharacterController::AnimationController>();
    if (!Initializer) Initializer = self.GetComponent<Character::PlayerInitializer>();
}

}  // namespace Game::GlobalComponent
