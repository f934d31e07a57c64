#pragma once
#include "engine/scene/Ref.h"
#include "shop/GameItem.h"
#include "weapons/WeaponTypes.h"

namespace engine {
class GameObject;
}

namespace Game::Items {

/// An ammunition pack of the shop; its owned amount is the shared stock of its type.
class GameItemAmmo : public GameItem {
  public:
    Weapons::AmmoTypes AmmoType = Weapons::AmmoTypes::None;
    engine::Ref<engine::GameObject> ammoTemplate;

    GameItemAmmo() { Type = ItemsTypes::PatronContainer; }
    /// Makes the shared container of its type when there is none.
    void Init() override;
};

}  // namespace Game::Items
