#pragma once
#include "engine/base/Math.h"
#include "quests/SuicideAchievment.h"

namespace Game::Character {
class HitEntity;
enum class Faction;
}  // namespace Game::Character

namespace Game::GlobalComponent::Qwest {

/// The game events that quests and achievements hear, sent inside the sender's own call.
/// Every handler does nothing unless an implementer overrides it.
class IEvent {
  public:
    virtual ~IEvent() = default;
    /// The player died, of `cause`; once per death.
    virtual void PlayerDeadEvent(SuicideAchievment::DethType /*cause*/) {}
    /// An entity died at `position`; `killer` dealt the last hit (null when unknown).
    virtual void NpcKilledEvent(const engine::Vector3& /*position*/, Character::Faction /*npcFaction*/,
                                Character::HitEntity* /*victim*/, Character::HitEntity* /*killer*/) {}
    /// The player reached `level`.
    virtual void GetLevelEvent(int /*level*/) {}
};

}  // namespace Game::GlobalComponent::Qwest
