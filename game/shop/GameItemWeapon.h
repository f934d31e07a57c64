#pragma once
#include "engine/scene/Ref.h"
#include "shop/GameItem.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Items {

/// A weapon of the shop: its template weapon.
class GameItemWeapon : public GameItem {
  public:
    engine::Ref<Weapons::Weapon> Weapon;
    float DamageLimit = 0.f;
    /// Scales of the weapon info bars, shared by every weapon item.
    static inline float maxDamage = 0.f, minAttackDelay = 0.f;
    /// The damage bar never scales past this.
    static constexpr float kDamageBarLimit = 300.f;

    GameItemWeapon() { Type = ItemsTypes::Weapon; }
    /// Widens the shared bar scales to this weapon's damage (at most kDamageBarLimit) and
    /// attack delay.
    void Init() override;
};

}  // namespace Game::Items
