#include "npc/BotHumanoidController.h"

#include <algorithm>

#include "match/GameplayFlowManager.h"
#include "npc/BaseStatusNPC.h"
#include "npc/SmartHumanoidWeaponController.h"
#include "player/PlayerInteractionsManager.h"
#include "weapons/Weapon.h"

namespace Game::Enemy {

using Character::HitEntity;
using Weapons::WeaponArchetype;

void BotHumanoidController::SlowUpdate() {
    SmartHumanoidController::SlowUpdate();
    UpdateEnemyList();
}

void BotHumanoidController::UpdateEnemyList() {
    if (!IsInited) return;
    AddTarget(GlobalComponent::PlayerInteractionsManager::CurrentPlayer(), false);
    const auto* match = GlobalComponent::GameplayFlowManager::TryInstance();
    if (!match) return;
    // AddTarget refuses the dead, the bot itself and what is already listed. Nearly everyone is
    // listed already; the list is read once here, so that each of them is passed over at the
    // cost of a pointer compare rather than a walk through handles.
    listedScratch.clear();
    for (const auto& listed : targetInSightSensor) listedScratch.push_back(listed.Get());
    for (const auto& entity : match->HitEntities) {
        HitEntity* candidate = entity.Get();
        if (!candidate ||
            std::find(listedScratch.begin(), listedScratch.end(), candidate) != listedScratch.end())
            continue;
        AddTarget(candidate, false);
    }
}

void BotHumanoidController::ActOnTarget(HitEntity& target) {
    if (NPCActionType == ActionType::Coward || BadlyHurt()) {
        RunAwayFromTarget(target);
        return;
    }
    UpdateEnemyState(rangeToNearestTarget);
    // A fist or a bat against a gun: the bot closes in only on those who cannot shoot it.
    if (NPCActionType == ActionType::Agressive && OutgunnedBy(target)) RunAwayFromTarget(target);
}

bool BotHumanoidController::OutgunnedBy(const HitEntity& target) const {
    const auto* weapons = WeaponController.Get();
    if (weapons && weapons->HaveWeaponArchetype(WeaponArchetype::Ranged)) return false;
    // Only NPC bodies hold a weapon controller; their status reaches its weapon in hand.
    const auto* npc = dynamic_cast<const BaseStatusNPC*>(&target);
    const Weapons::Weapon* weapon = npc ? npc->GetWeapon() : nullptr;
    return weapon && weapon->Archetype == WeaponArchetype::Ranged;
}

bool BotHumanoidController::MayBecomePersonalTarget(const HitEntity&) const {
    return true;
}

bool BotHumanoidController::MayBecomeTarget(const HitEntity& target) const {
    return !target.IsDead();
}

bool BotHumanoidController::PersonalFilter(const HitEntity* target) const {
    return target && currentStatus;
}

bool BotHumanoidController::SensorFilter(const HitEntity* target) const {
    return target != nullptr;
}

}  // namespace Game::Enemy
