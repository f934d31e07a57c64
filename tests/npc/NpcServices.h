#pragma once
// The services a scene with NPCs needs around them, shared by the NPC test fixtures.
#include "content/core/GameServices.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "player/Player.h"

namespace npc_test {

struct NpcServices {
    PoolManager* pool = nullptr;
    Game::Character::FactionsManager* factions = nullptr;
    Game::Character::Player* player = nullptr;
};

/// The game's NPC services, and a player ("Player") whom the player registry and the interaction
/// manager both know.
inline NpcServices BuildNpcServices(engine::World& w) {
    const content::NpcServices services = content::BuildNpcServices(w);
    NpcServices made{services.pool, services.factions};
    made.player = &w.CreateObject("Player").AddComponent<Game::Character::Player>();
    content::BuildPlayerServices(w, *made.player);
    return made;
}

}  // namespace npc_test
