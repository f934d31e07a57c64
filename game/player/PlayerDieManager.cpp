#include "player/PlayerDieManager.h"

#include "character/FactionsManager.h"

namespace Game::GlobalComponent {

void PlayerDieManager::OnCreate() {
    RegisterInstance(*this);
}

void PlayerDieManager::OnDestroy() {
    UnregisterInstance(*this);
}

engine::GameObject* PlayerDieManager::GetSpecificRagdoll(Character::DamageType damageType) const {
    for (const RagdolChanger& changer : RagdolChangers)
        if (changer.LastHitDamageType == damageType) return changer.Ragdoll.Get();
    return nullptr;
}

void PlayerDieManager::OnPlayerDie() {
    auto& factions = Character::FactionsManager::Instance();
    factions.ChangePlayerRelations(Character::Faction::Police, Character::Relations::Neutral);
    factions.ChangeFriendlyFactionsRelation(Character::Faction::Police, Character::Relations::Neutral);
}

}  // namespace Game::GlobalComponent
