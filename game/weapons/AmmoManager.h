#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponTypes.h"

namespace Game::Items {
class GameItemAmmo;
}

namespace Game::Weapons {

class JointAmmoContainer;

/// The scene's shared ammunition containers, one per ammunition type, as child objects named
/// after the type. Initialises lazily on the first call of any operation.
class AmmoManager : public engine::Component {
  public:
    std::vector<engine::Ref<JointAmmoContainer>> ammoContainers;
    bool inited = false;

    /// The cached manager; found in the scene on first use (or after the cached one went);
    /// none when the scene has none.
    static AmmoManager* Instance();
    /// Once: every container among the children is listed and loads its count.
    void Init();
    /// The first container of that ammunition type, or none.
    JointAmmoContainer* GetContainer(AmmoTypes type);
    /// A container for the item's type unless one exists, starting at its PerStackAmount.
    JointAmmoContainer* CreateContainer(Items::GameItemAmmo& item);
    /// The item's container grows by its PerStackAmount, or is created.
    void AddContainer(Items::GameItemAmmo& item);
    /// One stack of that type (pick-ups, rewards, gifts); None is ignored.
    void AddAmmo(AmmoTypes type);
    /// The container of that type reloads its count.
    void UpdateAmmo(AmmoTypes type);
    /// Writes back every container whose count changed since it was read (the scene ends, the
    /// game goes to the background).
    void SaveAll();

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

  private:
    /// Refreshes the ammunition text when the player's weapon in hand uses that type.
    static void RefreshAmmoText(AmmoTypes type);

    static inline engine::Ref<AmmoManager> instance;
};

}  // namespace Game::Weapons
