#pragma once
// The services a scene with NPCs needs around them, shared by the NPC test fixtures.
#include "character/FactionsManager.h"
#include "character/LevelManager.h"
#include "character/PlayerInfoManager.h"
#include "core/PoolManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "hud/UIGame.h"
#include "player/Player.h"
#include "player/PlayerInteractionsManager.h"
#include "player/PlayerManager.h"
#include "quests/GameEventManager.h"
#include "weapons/BaseHitEffect.h"

namespace npc_test {

struct NpcServices {
    PoolManager* pool = nullptr;
    Game::Character::FactionsManager* factions = nullptr;
    Game::Character::Player* player = nullptr;
};

/// The interface, player info, level curve, pool, event hub, hit effects, factions, and a player
/// ("Player") whom the player registry and the interaction manager both know.
inline NpcServices BuildNpcServices(engine::World& w) {
    NpcServices made;
    w.CreateObject("UI").AddComponent<UIGame>();
    w.CreateObject("PlayerInfoManager").AddComponent<Game::Character::PlayerInfoManager>();
    w.CreateObject("LevelManager").AddComponent<Game::Character::LevelManager>();
    made.pool = &w.CreateObject("Pool").AddComponent<PoolManager>();
    w.CreateObject("Events").AddComponent<Game::GlobalComponent::Qwest::GameEventManager>();
    w.CreateObject("Blood").AddComponent<Game::Weapons::BloodHitEffect>();
    w.CreateObject("Sparks").AddComponent<Game::Weapons::SparksHitEffect>();
    made.factions = &w.CreateObject("Factions").AddComponent<Game::Character::FactionsManager>();
    made.player = &w.CreateObject("Player").AddComponent<Game::Character::Player>();
    engine::GameObject& services = w.CreateObject("Services");
    services.AddComponent<Game::GlobalComponent::PlayerManager>().Player = made.player;
    services.AddComponent<Game::GlobalComponent::PlayerInteractionsManager>();
    return made;
}

}  // namespace npc_test
