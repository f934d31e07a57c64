#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Items {
class GameItemAmmo;
}
namespace Game::Character {
class Player;
}
namespace Game::Character::Stats {
class CharacterStat;
}

namespace Game::Weapons {

/// The player's spare ammunition of one type, shared by every weapon of that type; its count
/// is the owned amount of the ammunition item in the shop's owned-items map.
class JointAmmoContainer : public engine::Component {
  public:
    engine::Ref<Items::GameItemAmmo> GameItemAmmo;
    int ammoCount = 0;

    virtual int GetAmmoCount() const { return ammoCount; }
    int AmmoCount() const { return GetAmmoCount(); }
    void SetAmmoCount(int count) { ammoCount = count; }
    /// Reloads the count from the owned amount; refreshes the ammunition text of the player's
    /// weapon in hand when it draws on this container.
    void UpdateAmmo();
    /// The owned amount becomes GetAmmoCount() (stored at once). Skipped when the owned items
    /// were cleared since the count was read, so a profile reset is never undone.
    void SaveAmmo();
    /// SaveAmmo when the count differs from what was last read or written.
    void SaveAmmoIfChanged();
    /// Takes `count` as the count that matches the store (a fresh container).
    void MarkInStore(int count);
    /// False when the count can no longer be read (the battery of a player who is gone).
    virtual bool CountIsLive() const { return true; }

    /// The scene ends: what changed is kept for the next one.
    void OnDestroy() override;

  private:
    /// The count last read from or written to the owned amount.
    int storedCount = 0;
    /// ShopManager::ClearCount() when the count was read.
    int readAtClear = 0;
};

/// The battery container: the player's battery ammunition is his stamina.
class EnergyAmmoContainer : public JointAmmoContainer {
  public:
    bool IsPlayer = false;
    /// The current player's stamina, bound when created for IsPlayer; read only while
    /// staminaOwner lives (when an owner is bound).
    Character::Stats::CharacterStat* stamina = nullptr;
    engine::Ref<Character::Player> staminaOwner;

    /// The stamina, truncated, for IsPlayer; else ammoCount.
    int GetAmmoCount() const override;
    bool CountIsLive() const override;
    /// Binds the current player's stamina when IsPlayer and none is bound.
    void BindStamina();
    void OnCreate() override;
    void OnStart() override;

  private:
    bool ownerBound = false;
};

}  // namespace Game::Weapons
