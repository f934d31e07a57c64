#pragma once
#include "engine/scene/Ref.h"
#include "weapons/ComboManager.h"

namespace Game::Weapons {

/// Grants a share of the last victim's kill experience on every combo kill; never active.
class ExperienceBurstCombo : public ComboManager::BaseComboEffect {
  public:
    /// Share of the kill's experience per combo step.
    float PerKillExpMult = 0.05f;
    float MaxAdditionalExpMult = 1.f;
    engine::Ref<Character::Player> player;

    void StartEffect(const ComboManager::ComboInfo& info) override;
    void StopEffect() override {}
};

/// Heals the current player by a share of his maximum health on every combo kill.
class HPRegenCombo : public ComboManager::BaseComboEffect {
  public:
    /// Share of the maximum health per combo step.
    float PerKillHPRegen = 0.05f;
    float MaxAdditionalHPRegen = 0.5f;
    engine::Ref<Character::Player> player;

    void StartEffect(const ComboManager::ComboInfo& info) override;
    void StopEffect() override {}
};

/// A plain timed buff shown by its visual effect.
class EnrageCombo : public ComboManager::BaseComboEffect {
  public:
    EnrageCombo() {
        MaxStacks = 1;
        EffectDuration = 5.f;
    }
};

}  // namespace Game::Weapons
