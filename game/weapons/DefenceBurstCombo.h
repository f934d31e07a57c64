#pragma once
#include <vector>

#include "character/Defence.h"
#include "engine/scene/Ref.h"
#include "weapons/ComboManager.h"

namespace Game::Weapons {

/// Raises the current player's defence by DefencePerStack per stack. What each type actually
/// gained (the table clamps at its limits) is remembered, and the clear takes back exactly that,
/// so a defence near its limit comes back unchanged and other changes made meanwhile stay.
class DefenceBurstCombo : public ComboManager::BaseComboEffect {
  public:
    /// Defence added per stack, per damage type.
    Character::Defence DefencePerStack;
    /// The player's defence before the burst, as of the last stack.
    Character::Defence baseDefence;
    engine::Ref<Character::Player> player;

    void AddStackEffect() override;
    void ClearStacksEffects() override;
    void OnDestroy() override { ClearStacksEffects(); }

  private:
    /// Moves the player's value of each type by the wanted bonus less the one it holds.
    void Apply(Character::Defence& defence, float stacks);

    std::vector<Character::Defence::DefencePrimitive> applied;
};

}  // namespace Game::Weapons
