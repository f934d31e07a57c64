/*
 * Keeps the HUD's reload button in step with the player and the gun in hand. Each frame it first
 * picks up the current player's parts, then shows or hides the button by the answer of CanReload.
 * A click goes through Reload, which looks the gun up afresh and hands the work to RechargeCall
 * without asking CanReload again.
 */
#include "weapons/ReloadButton.h"

#include "character/AnimationController.h"
#include "engine/scene/GameObject.h"
#include "player/Player.h"
#include "player/PlayerManager.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {

void ReloadButton::OnStart() {
    // Show does nothing when the state is unchanged, so the flag is set first to make the hide
    // below reach the button object.
    isActive = true;
    Show(false);
}

void ReloadButton::OnFrame() {
    FollowCurrentPlayer();
    Show(CanReload());
}

void ReloadButton::FollowCurrentPlayer() {
    auto* players = GlobalComponent::PlayerManager::TryInstance();
    // All three references are swapped together, and only when the player differs.
    if (!players || players->Player.Get() == playerScript.Get()) return;
    playerScript = players->Player;
    weaponController = players->WeaponController;
    animationController = players->AnimationController;
}

RangedWeapon* ReloadButton::CurrentRangedWeapon() const {
    const WeaponController* controller = weaponController.Get();
    Weapon* weapon = controller ? controller->CurrentWeapon() : nullptr;
    if (!weapon || weapon->Archetype != WeaponArchetype::Ranged) return nullptr;
    return dynamic_cast<RangedWeapon*>(weapon);
}

bool ReloadButton::CanReload() {
    const Character::Player* player = playerScript.Get();
    const auto* driver = animationController.Get();
    if (!player || !player->isActiveAndEnabled() || player->IsSwiming || player->MoveToCar) return false;
    if (!driver || !driver->AnimOnGround) return false;
    const RangedWeapon* gun = CurrentRangedWeapon();
    if (!gun || gun->IsRecharging) return false;
    // Infinite ammunition counts as bullets to load even with no spares.
    const bool hasBullets = gun->SpareAmmo() > 0 || !gun->IsFiniteAmmo;
    return hasBullets && gun->AmmoInCartridgeCount() < gun->AmmoCartridgeCapacity;
}

void ReloadButton::Reload() {
    if (RangedWeapon* gun = CurrentRangedWeapon()) gun->RechargeCall();
}

void ReloadButton::Show(bool show) {
    if (show == isActive) return;
    isActive = show;
    if (engine::GameObject* button = Button.Get()) button->SetActive(show);
}

}  // namespace Game::Weapons
