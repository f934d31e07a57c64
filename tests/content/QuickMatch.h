#pragma once
// The match's scene values made quicker so that a whole match ends within a test: bots appear and
// unseen participants drop out from the first second, the start pause is a second, the zone
// pauses shortly and shrinks fast, and the match has its least participants, 50.
#include "match/GameplayFlowManager.h"
#include "match/Zone.h"

namespace content_test {

inline void QuickenMatch(Game::GlobalComponent::GameplayFlowManager& flow,
                         Game::GlobalComponent::Zone& zone) {
    Game::GlobalComponent::GameplayFlowManager::SetStartQuantityPlayers(50);
    flow.PauseAtStart = 1.f;
    flow.ProbabilityOfSpawnMultiplier = 50.f;
    flow.MaxProbabilityOfSpawn = 50.f;
    zone.DefaultPauseTime = 3.f;
    zone.speedOfZoneReduction = 8.f;
}

}  // namespace content_test
