#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Items {
class GameItemAmmo;
}
namespace Game::Stats {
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
    /// The owned amount becomes GetAmmoCount() (stored at once).
    void SaveAmmo();
};

/// The battery container: the player's battery ammunition is his stamina.
class EnergyAmmoContainer : public JointAmmoContainer {
  public:
    bool IsPlayer = false;
    /// The current player's stamina, bound when created for IsPlayer.
    Stats::CharacterStat* stamina = nullptr;

    /// The stamina, truncated, for IsPlayer; else ammoCount.
    int GetAmmoCount() const override;
    void OnCreate() override;
};

}  // namespace Game::Weapons
