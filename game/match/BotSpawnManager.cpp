#include "match/BotSpawnManager.h"

#include "character/HitEntity.h"
#include "npc/WeaponForSmartHumanoidNPC.h"
#include "player/Player.h"

namespace Game::GlobalComponent {

bool BotSpawnManager::SpawnCall(int) {
    return false;
}

void BotSpawnManager::Spawn(const engine::Vector3&, int) {}
void BotSpawnManager::ReturnedToPool(Character::HitEntity*) {}

void BotSpawnManager::OnCreate() {
    RegisterInstance(*this);
}

void BotSpawnManager::OnStart() {}

void BotSpawnManager::OnDestroy() {
    UnregisterInstance(*this);
}

}  // namespace Game::GlobalComponent
