#pragma once
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class World;
}

namespace Game::GlobalComponent {
class BotSpawnManager;
}

namespace content {

/// The match bots: bodies ordered by strength on the townspeople's skeleton, each with the
/// match-bot brain (and the combat brain for alarms), and weapon sets ordered by strength, with
/// their pools; then the object "BotSpawnManager" wired with them and with the spawn positions
/// on the city's streets.
Game::GlobalComponent::BotSpawnManager& BuildBots(engine::World& world);

/// The bots' spawn points: every street crossing of the city and the middle of every street
/// segment between two crossings, none under the lake's water.
std::vector<engine::Vector3> BotStreetPoints();

}  // namespace content
