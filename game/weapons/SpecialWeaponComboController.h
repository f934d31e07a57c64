#pragma once
#include <vector>

#include "weapons/ComboManager.h"

namespace Game::Weapons {

class Weapon;

/// Listens to one combo event and, as the combo reaches configured multipliers, starts combo
/// effects.
class SpecialWeaponComboController : public engine::Component {
  public:
    struct ComboEffectTrigger {
        int ComboTriggerMultiplier = 0;
        std::vector<engine::Ref<ComboManager::BaseComboEffect>> ComboEffects;
    };

    bool DebugLog = false;
    /// Listen to the linked weapon's weapon combos only (else to the overall combo).
    bool WeaponDependent = true;
    /// The Weapon on the same object when unset.
    engine::Ref<Weapon> LinkedWeapon;
    std::vector<ComboEffectTrigger> comboEffectTriggers;
    bool comboAllowed = true;
    /// End of the combo cool-down; 0 = none.
    float stopCDTime = 0.f;

    void OnCombo(const ComboManager::ComboInfo& info);
    void OnPlayerDie(float time);
    void OnPlayerEnterVehicle(bool entered);
    void StopAllEffects();
    void DisallowCombo(float cooldown);
    void AutoAllowCombo();

    void OnStart() override;
    void OnFrame() override;
};

}  // namespace Game::Weapons
