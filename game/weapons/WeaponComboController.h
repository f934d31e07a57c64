#pragma once
#include <string>
#include <vector>

#include "weapons/ComboManager.h"

namespace Game::Character {
class Player;
}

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

    /// Starts the effects of every trigger the combo has reached.
    void OnCombo(const ComboManager::ComboInfo& info);
    void OnPlayerDie(float time);
    void OnPlayerEnterVehicle(bool entered);
    /// StopEffect on every effect of every trigger.
    void StopAllEffects();
    /// No effects until `cooldown` seconds from now.
    void DisallowCombo(float cooldown);
    /// Once the cool-down has passed: effects allowed again, the weapon combo starts from zero.
    void AutoAllowCombo();

    void OnStart() override;
    void OnFrame() override;
    /// Put away or back in its pool, the weapon keeps no bonus: every effect stops.
    void OnDisable() override;
    void OnDestroy() override;

  private:
    /// The name the meter shows for the combo.
    std::string MeterWeaponName(const ComboManager::ComboInfo& info) const;
    void HideMeter() const;
    void Unsubscribe();
    /// Listens to the current player's vehicle entry (and no longer to a former player's).
    void WatchPlayer();

    engine::Ref<ComboManager> manager;
    engine::Ref<Character::Player> subscribedPlayer;
    bool listensToDeaths = false;
};

}  // namespace Game::Weapons
