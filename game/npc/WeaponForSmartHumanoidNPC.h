#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Game::Weapons {
class Weapon;
}

namespace Game::Enemy {

class BaseNPC;
class SmartHumanoidWeaponController;

/// A pooled weapon set: the weapons an NPC carries, on two placeholders moved into its hands
/// while it is used. Reused sets give their guns back their starting reserve, not the cartridge.
class WeaponForSmartHumanoidNPC : public engine::Component {
  public:
    engine::Ref<engine::GameObject> RightHandWeaponPlaceholder;
    engine::Ref<engine::GameObject> LeftHandWeaponPlaceholder;

    void Init(BaseNPC& npc, SmartHumanoidWeaponController& controller);
    void DeInit();
    void WeaponsInitialize();
    static void MovePlaceholder(engine::GameObject& placeholder, engine::Transform& toTransform);
    const std::vector<engine::Ref<Weapons::Weapon>>& WeaponsInCase() const { return weaponsInCase; }

  private:
    std::vector<engine::Ref<Weapons::Weapon>> weaponsInCase;
    std::vector<int> weaponsStartAmmo;
    bool initialized = false;
    engine::Ref<SmartHumanoidWeaponController> currentWeaponController;
};

}  // namespace Game::Enemy
