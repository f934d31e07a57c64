#include "weapons/WeaponSet.h"

#include "shop/GameItem.h"
#include "weapons/Weapon.h"

namespace Game::Weapons {

bool WeaponSlot::Available() const {
    return !BuyToUnlock;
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
WeaponSlot* WeaponSet::GetEmptySlotOfType(WeaponSlotTypes) {
    return nullptr;
}
int WeaponSet::GetEmptySlotOfTypeInt(WeaponSlotTypes) const {
    return -1;
}

}  // namespace Game::Weapons
