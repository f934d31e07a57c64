#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Game::GlobalComponent {

/// The last-player-standing match of the "Game" scene. So far it keeps the counters that the
/// damage model and the entity registry feed: the player's points and kills and the
/// participants still alive.
/// TryInstance() is the match manager, registered when created (the first wins); null outside a
/// match.
class GameplayFlowManager
    : public engine::Component,
      public Game::Core::SceneSingleton<GameplayFlowManager, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "GameplayFlowManager";

    /// Participants still alive, the player included; the match start sets it.
    int AlivePlayers = 100;
    /// Participants the player killed.
    int killedByPlayer = 0;
    /// The player's match points.
    int playerPoints = 0;

    /// Adds the damage, truncated to an integer, divided by 10 (integer division) to the points.
    void PlayerHitEnemy(float damage);
    /// The player killed a participant: one kill, 100 points, one participant fewer.
    void PlayerKillEnemy();
    /// A participant died by another cause: one participant fewer.
    void BotKilledBySomething();

    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace Game::GlobalComponent
