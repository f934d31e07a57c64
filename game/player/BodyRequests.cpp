/*
 * Passes requests about bodies on to the managers for the player, pickups and enemies, and keeps
 * no state of its own. IsCurrentPlayer and the two ragdoll lookups use TryInstance and answer
 * false or null when the manager is absent. The calls that generate pickups, register enemies or
 * raise an alarm use Instance() without such a check.
 */
#include "character/BodyRequests.h"

#include "npc/EntityManager.h"
#include "player/Player.h"
#include "player/PlayerDieManager.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "weapons/PickUpManager.h"

namespace Game::Character::BodyRequests {

// Compares addresses, so only the very object held by the registry matches; with no player
// registered the answer is false.
bool IsCurrentPlayer(const Human& body) {
    const auto* registry = GlobalComponent::PlayerManager::TryInstance();
    return registry && registry->Player.Get() == &body;
}

engine::GameObject* SpecificRagdoll(DamageType damageType) {
    const auto* dieManager = GlobalComponent::PlayerDieManager::TryInstance();
    return dieManager ? dieManager->GetSpecificRagdoll(damageType) : nullptr;
}

engine::GameObject* PlayerRagdoll() {
    auto* registry = GlobalComponent::PlayerManager::TryInstance();
    return registry ? registry->PlayerRagdoll() : nullptr;
}

const HitEntity* CurrentPlayer() {
    return GlobalComponent::PlayerInteractionsManager::CurrentPlayer();
}

void GenerateHealthPackOnPoint(const engine::Vector3& point) {
    PickUps::PickUpManager::Instance().GenerateHealthPackOnPoint(
        point, PickUps::PickUpManager::HealthPackType::Random);
}

void GenerateBulletsOnPoint(const engine::Vector3& point, Weapons::AmmoTypes type) {
    PickUps::PickUpManager::Instance().GenerateBulletsOnPoint(point, type);
}

void GenerateWeaponOnPoint(const engine::Vector3& point, WeaponNameList weapon) {
    PickUps::PickUpManager::Instance().GenerateWeaponOnPoint(point, weapon);
}

void RegisterEnemy(Human& body) {
    Extras::EntityManager::Instance().Register(body);
}

// The victim is a reference and so must exist, while the disturber is a pointer passed on
// unchanged.
void OverallAlarm(HitEntity* disturber, Human& victim, const engine::Vector3& position, float range) {
    Extras::EntityManager::Instance().OverallAlarm(disturber, &victim, position, range);
}

}  // namespace Game::Character::BodyRequests
