/*
 * Creates a new object carrying the bot spawner and returns that component; calling twice makes
 * two.
 */
#include "content/Bots.h"

#include "engine/scene/World.h"
#include "match/BotSpawnManager.h"

namespace content {

Game::GlobalComponent::BotSpawnManager& BuildBots(engine::World& world) {
    return world.CreateObject("BotSpawnManager").AddComponent<Game::GlobalComponent::BotSpawnManager>();
}

}  // namespace content
