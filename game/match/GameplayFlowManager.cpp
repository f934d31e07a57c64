#include "match/GameplayFlowManager.h"

#include <algorithm>

namespace Game::GlobalComponent {

void GameplayFlowManager::PlayerHitEnemy(float damage) {
    // Bounded first: a float beyond the int range has no integer part to take.
    playerPoints += int(std::clamp(damage, -2.0e9f, 2.0e9f)) / 10;
}

void GameplayFlowManager::PlayerKillEnemy() {
    ++killedByPlayer;
    playerPoints += 100;
    --AlivePlayers;
}

void GameplayFlowManager::BotKilledBySomething() {
    --AlivePlayers;
}

void GameplayFlowManager::OnCreate() {
    RegisterInstance(*this);
}

void GameplayFlowManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
