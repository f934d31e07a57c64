/*
 * Keeps an ammo count in step with the stored value of its item, and for energy weapons reads the
 * count from the player's stamina. UpdateAmmo loads the count and notes what the store holds; the
 * save methods write it back only while it is still valid.
 */
#include "weapons/JointAmmoContainer.h"

#include "engine/ui/Text.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "shop/GameItemAmmo.h"
#include "shop/ShopManager.h"
#include "weapons/RangedWeapon.h"
#include "weapons/WeaponController.h"

namespace Game::Weapons {

using Shop::ShopManager;

void JointAmmoContainer::UpdateAmmo() {
    Items::GameItemAmmo* item = GameItemAmmo.Get();
    if (!item) return;
    ammoCount = ShopManager::GetBIValue(item->ID, false);
    MarkInStore(ammoCount);

    auto* players = GlobalComponent::PlayerManager::TryInstance();
    WeaponController* controller = players ? players->WeaponController.Get() : nullptr;
    auto* ranged = controller ? dynamic_cast<RangedWeapon*>(controller->CurrentWeapon()) : nullptr;
    // The text on screen belongs to the weapon in hand, so it is refreshed only if that weapon
    // draws from this container.
    if (!ranged || ranged->AmmoContainer.Get() != this) return;
    if (controller->player && controller->AmmoText) controller->UpdateAmmoText(ranged);
}

void JointAmmoContainer::MarkInStore(int count) {
    storedCount = count;
    readAtClear = ShopManager::ClearCount();
}

void JointAmmoContainer::SaveAmmo() {
    Items::GameItemAmmo* item = GameItemAmmo.Get();
    // A different clear count means the store was cleared since the last load, and saving would
    // bring the old ammo back.
    if (!item || !CountIsLive() || readAtClear != ShopManager::ClearCount()) return;
    const int count = GetAmmoCount();
    ShopManager::SetBIValue(item->ID, count, false);
    storedCount = count;
}

void JointAmmoContainer::SaveAmmoIfChanged() {
    if (GetAmmoCount() != storedCount) SaveAmmo();
}

void JointAmmoContainer::OnDestroy() {
    SaveAmmoIfChanged();
}

int EnergyAmmoContainer::GetAmmoCount() const {
    if (!IsPlayer) return ammoCount;
    // A bound owner that is gone leaves a stat that is gone too.
    if (ownerBound && !staminaOwner) return ammoCount;
    // The fraction is dropped: a stamina of 37.9 counts as 37 rounds.
    return stamina ? int(stamina->Current) : ammoCount;
}

// Once the bound player is gone, ammoCount no longer tells the stamina, so it must not be saved.
bool EnergyAmmoContainer::CountIsLive() const {
    return !(IsPlayer && ownerBound && !staminaOwner);
}

void EnergyAmmoContainer::BindStamina() {
    if (!IsPlayer || stamina) return;
    auto* interactions = GlobalComponent::PlayerInteractionsManager::TryInstance();
    Character::Player* player = interactions ? interactions->Player() : nullptr;
    if (!player) return;
    staminaOwner = player;
    ownerBound = true;
    // This points into the player object, so staminaOwner has to be checked before it is read.
    stamina = &player->stats.stamina;
}

void EnergyAmmoContainer::OnCreate() {
    BindStamina();
}

void EnergyAmmoContainer::OnStart() {
    // A second try, for a player that was not there yet at creation; it does nothing if already
    // bound.
    BindStamina();
}

}  // namespace Game::Weapons
