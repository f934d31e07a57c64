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

/// An item's shop record. So far only the name the registry logs; the shop adds the rest.
struct ShopVariables {
    /// Display name.
    std::string Name;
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
};

}  // namespace Game::Items
