#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace Game::Items {

/// The kind of an item; it picks the handler that equips it.
enum class ItemsTypes {
    None = -1,
    Weapon = 0,
    PatronContainer = 1,
    Clothes = 2,
    Accessory = 3,
    Ability = 4,
    Pack = 5,
    Bonus = 6,
    PowerUp = 7,
    Vehicle = 8,
};

/// An item's shop record; the shop adds the rest of it.
struct ShopVariables {
    /// Display name.
    std::string Name;
    /// Price before any sale.
    int price = 0;
    /// The price is in gems, and ownership counts in the gem-bought map.
    bool gemPrice = false;
    /// 0: no limit; 1: owned once; 2 or more: the owned amount stays below it.
    int MaxAmount = 1;
    /// Added to the owned amount per purchase, gift or pick-up (rounds of ammunition, ...).
    int PerStackAmount = 1;
};

/// Something the player can own, on a scene object below the items holder. The registry finds it
/// by ID; the kinds derive from it.
class GameItem : public engine::Component {
  public:
    /// Identifier, unique in the registry (the registry re-keys a duplicate). Stored in saves.
    int ID = 0;
    ItemsTypes Type = ItemsTypes::None;
    Items::ShopVariables ShopVariables;

    /// Called once when the registry is built.
    virtual void Init() {}
    /// Called when a worn item (clothing, accessory, armour) is put on.
    virtual void OnEquip() {}
    /// Called when it is taken off.
    virtual void OnUnequip() {}
};

}  // namespace Game::Items
