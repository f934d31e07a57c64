#pragma once
#include "engine/scene/Ref.h"
#include "weapons/ComboManager.h"

namespace Game::Weapons {

/// Makes the current player immune to knock-downs by collisions and/or explosions while active.
/// Both immunities are counted holds on the body shared with other protections (flight, items):
/// the combo takes at most one hold of each, however many stacks it has, and its clear gives
/// back exactly the holds it took.
class ImuneToFallCombo : public ComboManager::BaseComboEffect {
  public:
    bool CollisionInvul = false;
    bool ExplosionInvul = false;
    engine::Ref<Character::Player> player;
    /// The player's immunities when the combo took its holds.
    bool savedCollisionInvul = false;
    bool savedExplosionInvul = false;

    void AddStackEffect() override;
    void ClearStacksEffects() override;
    void OnDestroy() override { ClearStacksEffects(); }

  private:
    bool holdsCollision = false;
    bool holdsExplosion = false;
};

}  // namespace Game::Weapons
