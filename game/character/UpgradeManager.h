#pragma once
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace Game::Character {

class UpgradeElement;

/// The tabs of the upgrade screen.
enum class PanelsList {
    none = -1,
    MeleeWeapon = 0,
    RangeWeapon = 1,
    Fly = 2,
    Personage = 3,
    Car = 4,
    Defence = 5,
    Special = 6
};

/// One tab of the upgrade screen: what it shows when selected and when not.
struct UpgradePanel {
    std::string name;
    PanelsList type = PanelsList::none;
    engine::Ref<engine::GameObject> OnState;
    engine::Ref<engine::GameObject> OffState;
};

/// The upgrade screen: spends upgrade points on stat levels, some locked behind player levels.
/// The first manager created is the instance.
class UpgradeManager
    : public engine::Component,
      public Game::Core::SceneSingleton<UpgradeManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "UpgradeManager";

    std::vector<UpgradePanel> Panels;
    /// The player level needed to buy each stat level, indexed by the stat's current level, in
    /// ascending order; empty locks nothing.
    std::vector<int> LevelPerStatLevel;

    void OnCreate() override;
    void OnDestroy() override;

    /// Buys one level of the element's stat with one upgrade point, when the player's level allows.
    void Upgrade(UpgradeElement& element);
    void UpgradeStat(UpgradeElement& element) { Upgrade(element); }
    /// True when the player's level allows buying the next level of the element's stat. A stat
    /// already past the table needs the table's last level.
    bool EnoughLevelForStatUping(const UpgradeElement& element) const;
    /// Shows the selected tab's OnState and every other tab's OffState.
    void SwitchBackground(PanelsList panel);
};

}  // namespace Game::Character
