#include "player/PlayerManager.h"

#include "character/HitEntity.h"

namespace Game::GlobalComponent {

void PlayerManager::OnCreate() {
    RegisterInstance(*this);
}

engine::GameObject* PlayerManager::PlayerRagdoll() {
    return playerRagdollInstance.Get();
}

void PlayerManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
