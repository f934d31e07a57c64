#include "player/PlayerDieManager.h"

#include "character/FactionsManager.h"
#include "engine/scene/Time.h"
#include "player/Player.h"
#include "player/PlayerManager.h"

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
    if (deadEventTriggered) return;
    deadEventTriggered = true;
    WatchResurrection();
    PlayerDiedEvent(engine::Time::GameTime());
    auto& factions = Character::FactionsManager::Instance();
    factions.ChangePlayerRelations(Character::Faction::Police, Character::Relations::Neutral);
    factions.ChangeFriendlyFactionsRelation(Character::Faction::Police, Character::Relations::Neutral);
}

void PlayerDieManager::WatchResurrection() {
    auto* players = PlayerManager::TryInstance();
    Character::Player* player = players ? players->Player.Get() : nullptr;
    if (!player || player->ResurrectedEvent.Contains(this, &PlayerDieManager::OnPlayerResurrected)) return;
    player->ResurrectedEvent.Add(this, &PlayerDieManager::OnPlayerResurrected);
}

}  // namespace Game::GlobalComponent
