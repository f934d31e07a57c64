#pragma once
#include <vector>

#include "npc/SmartHumanoidController.h"

namespace Game::Enemy {

/// The brain of a match bot: the combat brain that fights everyone. It knows no factions, adds
/// the player and every live bot of the match to its sight list twice a second, never searches
/// or turns quiet, and an Agressive bot without a ranged weapon flees from a gunman.
class BotHumanoidController : public SmartHumanoidController {
  public:
    /// Adds the player and every live match bot to the sight list (called after each selection).
    void UpdateEnemyList();
    /// A bot never turns quiet by itself: it keeps fighting until it dies.
    void InitBackToDummyLogic() override {}

  protected:
    void SlowUpdate() override;
    void ActOnTarget(Character::HitEntity& target) override;
    bool MayBecomePersonalTarget(const Character::HitEntity& target) const override;
    bool MayBecomeTarget(const Character::HitEntity& target) const override;
    bool PersonalFilter(const Character::HitEntity* target) const override;
    bool SensorFilter(const Character::HitEntity* target) const override;

  private:
    /// The bot carries no ranged weapon while `target` holds one in its hands.
    bool OutgunnedBy(const Character::HitEntity& target) const;

    /// The sight list read into plain pointers for one refresh; kept to reuse its room.
    std::vector<const Character::HitEntity*> listedScratch;
};

}  // namespace Game::Enemy
