#include "match/GameplayFlowManager.h"

#include <algorithm>

#include "character/HitEntity.h"
#include "core/BaseProfile.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

int GameplayFlowManager::StartQuantityPlayers() {
    return BaseProfile::ResolveValue<int>("StartQuantityPlayers", 100);
}

void GameplayFlowManager::SetStartQuantityPlayersValue(int value) {
    BaseProfile::StoreValue<int>(std::clamp(value, 50, 150), "StartQuantityPlayers");
}

void GameplayFlowManager::SetStartQuantityPlayers(int value) {
    SetStartQuantityPlayersValue(value);
}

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

void GameplayFlowManager::UpdateStatPanel(int& experiencePoints) {
    experiencePoints = 0;
}

void GameplayFlowManager::RessurectPlayer() {}

bool GameplayFlowManager::IsParticipant(const Character::HitEntity&) const {
    return true;
}

void GameplayFlowManager::OnCreate() {
    RegisterInstance(*this);
}

void GameplayFlowManager::OnStart() {}
void GameplayFlowManager::OnFrame() {}
void GameplayFlowManager::OnPhysicsStep() {}
void GameplayFlowManager::SlowUpdate() {}

void GameplayFlowManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
