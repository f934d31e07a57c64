#pragma once
#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}
namespace Game::Items {
class GameItem;
}

namespace Game::Weapons {

class Weapon;

enum class WeaponSlotTypes { None = -1, Melee = 0, Additional = 1, Main = 2, Heavy = 3, Universal = 4 };

/// One loadout slot of the player's template. The slot of type None holds the fists; slot 1
/// holds the melee weapon.
struct WeaponSlot {
    WeaponSlotTypes WeaponSlotType = WeaponSlotTypes::None;
    /// The template equipped in the slot; none when empty.
    engine::Ref<Weapon> WeaponTemplate;
    /// The pooled copy made from it.
    engine::Ref<Weapon> WeaponInstance;
    /// The object on the hand the copy hangs under.
    engine::Ref<engine::GameObject> Placeholder;
    /// The shop item that unlocks the slot; none for an always open slot.
    engine::Ref<Items::GameItem> BuyToUnlock;

    /// Open: no unlocking item, or it is owned.
    bool Available() const;
};

/// The loadout slots. While Locked, slot choices, equips and unequips are refused.
struct WeaponSet {
    std::vector<WeaponSlot> Slots;
    bool Locked = false;

    /// The first slot of exactly that type, or none.
    WeaponSlot* GetFirstSlotOfType(WeaponSlotTypes type);
    /// Its index, or -1.
    int FirstSlotOfType(WeaponSlotTypes type) const;
    /// The slot's template weapon; none outside the array.
    Weapon* WeaponInSlot(int index) const;
    /// WeaponInSlot is none or gone.
    bool SlotIsEmpty(int index) const;
    /// The first slot of exactly that type with no template weapon, or none.
    WeaponSlot* GetEmptySlotOfType(WeaponSlotTypes type);
    /// The first open, empty slot of that type or Universal; -1 when none.
    int GetEmptySlotOfTypeInt(WeaponSlotTypes type) const;
    /// The index is inside the array.
    bool HasSlot(int index) const { return index >= 0 && index < int(Slots.size()); }
    /// The slot at the index; none outside the array (a negative index included).
    WeaponSlot* Slot(int index);
};

}  // namespace Game::Weapons
