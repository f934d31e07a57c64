#pragma once
#include "engine/scene/Ref.h"
#include "shop/GameItem.h"

namespace engine {
class GameObject;
}

namespace Game::Items {

/// A worn accessory with a model; the rest of clothing comes with the shop.
class GameItemAccessory : public GameItem {
  public:
    engine::Ref<engine::GameObject> ModelTemplate;
    GameItemAccessory() { Type = ItemsTypes::Accessory; }
};

/// Armour: defence against bullets, energy and explosions, in percentage points.
class GameItemArmor : public GameItemAccessory {
  public:
    engine::Ref<engine::GameObject> SkinnedMeshLink;
    int PreviewIndex = 0;
    int DefenceAgainstBullet = 0, DefenceAgainstEnergy = 0, DefenceAgainstExplosion = 0;

    /// Worn: the armour manager adds it.
    void OnEquip() override;
    /// Taken off: the armour manager removes it.
    void OnUnequip() override;
};

}  // namespace Game::Items
