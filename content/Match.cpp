#include "content/Match.h"

#include "engine/scene/World.h"
#include "match/GameplayFlowManager.h"

namespace content {

Game::GlobalComponent::GameplayFlowManager& BuildMatch(engine::World& world) {
    return world.CreateObject("GameplayFlowManager")
        .AddComponent<Game::GlobalComponent::GameplayFlowManager>();
}

}  // namespace content
