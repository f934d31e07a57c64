#pragma once
#include <map>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "weapons/WeaponNameList.h"
#include "weapons/WeaponTypes.h"

namespace Game::PickUps {

/// Places pick-ups in the world: pooled copies of the templates registered per kind. The
/// pick-ups themselves (taking, spinning, the cap on placed ones) come with the pick-ups work.
/// Instance() is the registered manager; when none is registered a bare one (empty registries)
/// is made. A kind without a registered template is a wiring error: std::logic_error with the
/// kind's fixed text.
class PickUpManager : public engine::Component, public Game::Core::MadeOnFirstUse<PickUpManager> {
  public:
    static constexpr const char* ClassName = "PickUpManager";

    enum class HealthPackType { Random = -1, Small = 0, Medium = 1, Large = 2 };

    /// Placed pick-ups kept at a time; placing one more takes the oldest back.
    static constexpr int MaxPlacedPickups = 20;

    /// Health pack templates by size.
    std::map<HealthPackType, engine::Ref<engine::GameObject>> healthPackTemplates;
    /// Ammunition templates by ammunition type.
    std::map<Weapons::AmmoTypes, engine::Ref<engine::GameObject>> bulletsPickupTemplates;
    /// Weapon pick-up templates by weapon.
    std::map<WeaponNameList, engine::Ref<engine::GameObject>> weaponPackTemplates;

    /// A health pack of that size (Random: Small, Medium or Large, uniformly) at `point`.
    engine::GameObject& GenerateHealthPackOnPoint(const engine::Vector3& point, HealthPackType type);
    /// Ammunition of that type at `point`.
    engine::GameObject& GenerateBulletsOnPoint(const engine::Vector3& point, Weapons::AmmoTypes type);
    /// That weapon's pick-up at `point`.
    engine::GameObject& GenerateWeaponOnPoint(const engine::Vector3& point, WeaponNameList weapon);
    /// A pooled copy of the template at `point` with no rotation, after ControllPickupsCount.
    engine::GameObject& PlacePickupTemplate(const engine::GameObject& pickupTemplate,
                                            const engine::Vector3& point);
    /// Forgets placed copies that went back to their pool; with MaxPlacedPickups or more still
    /// placed, the oldest goes back.
    void ControllPickupsCount();
    /// Copies placed and not yet gone back, oldest first.
    const std::vector<engine::Ref<engine::GameObject>>& DropedPickup() const { return dropedPickup; }

    static PickUpManager& MakeInstance();
    void OnCreate() override;
    void OnDestroy() override;

  private:
    std::vector<engine::Ref<engine::GameObject>> dropedPickup;
};

}  // namespace Game::PickUps
