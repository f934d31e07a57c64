/*
 * Searches the loadout slots by type, index and emptiness. A slot counts as empty by its template,
 * not by its pooled instance. None of these lookups consults Locked, so callers have to check it
 * themselves. Returned slot pointers point into the Slots vector and dangle once it reallocates.
 */
#include "weapons/WeaponSet.h"

#include "shop/GameItem.h"
#include "shop/ShopManager.h"
#include "weapons/Weapon.h"

namespace Game::Weapons {

bool WeaponSlot::Available() const {
    const Items::GameItem* unlock = BuyToUnlock.Get();
    return !unlock || Shop::ShopManager::BoughtAlredy(unlock);
}

WeaponSlot* WeaponSet::GetFirstSlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == type) return &slot;
    return nullptr;
}

int WeaponSet::FirstSlotOfType(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i)
        if (Slots[i].WeaponSlotType == type) return int(i);
    return -1;
}

Weapon* WeaponSet::WeaponInSlot(int index) const {
    return HasSlot(index) ? Slots[std::size_t(index)].WeaponTemplate.Get() : nullptr;
}

bool WeaponSet::SlotIsEmpty(int index) const {
    return WeaponInSlot(index) == nullptr;
}

WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes type) {
    for (WeaponSlot& slot : Slots)
        if (slot.WeaponSlotType == type && !slot.WeaponTemplate) return &slot;
    return nullptr;
}

// Unlike GetEmptySlotOfType, this also accepts Universal slots and skips locked-up ones. With a
// filled Melee slot 0 and an open, empty Universal slot 1, asking for Melee gives 1.
int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes type) const {
    for (std::size_t i = 0; i < Slots.size(); ++i) {
        const WeaponSlot& slot = Slots[i];
        const bool fits = slot.WeaponSlotType == type || slot.WeaponSlotType == WeaponSlotTypes::Universal;
        if (fits && slot.Available() && !slot.WeaponTemplate) return int(i);
    }
    return -1;
}

WeaponSlot* WeaponSet::Slot(int index) {
    return HasSlot(index) ? &Slots[std::size_t(index)] : nullptr;
}

}  // namespace Game::Weapons
