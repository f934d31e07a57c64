#pragma once
#include <vector>

#include "character/DamageType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::Items {
class GameItemArmor;
}

namespace Game::Weapons {

/// The armour the player wears: up to three defence sums (percentage points) the player's stats
/// apply to incoming bullet, energy and explosion damage.
class ArmorManager : public engine::Component {
  public:
    /// 0 = no armour.
    int ArmorLevel = 0;
    float defenceAgainstBullet = 0.f, defenceAgainstEnergy = 0.f, defenceAgainstExplosion = 0.f;
    std::vector<engine::Ref<Items::GameItemArmor>> equipedArmor;

    /// The registered manager; found in the scene on first use; none when the scene has none.
    static ArmorManager* Instance();
    /// Puts the armour on (once): the sums grow and the level becomes its PreviewIndex + 1.
    void ArmorEquiped(Items::GameItemArmor* armor);
    /// Takes the armour off (when worn): the sums drop and the level is the one of the armour
    /// put on last among those still worn, 0 when none is.
    void ArmorUnequiped(Items::GameItemArmor* armor);
    bool IsWorn(const Items::GameItemArmor* armor) const;
    void UpdateDefenceValues();
    /// Bullet, Explosion and Energy: their sum / 100; any other type: 0.
    float GetDefenceValue(Character::DamageType type) const;

    void OnCreate() override;
    void OnDestroy() override;

  private:
    /// The current player's stats take the new defence values.
    static void ApplyToPlayer();

    static inline engine::Ref<ArmorManager> instance;
};

}  // namespace Game::Weapons
