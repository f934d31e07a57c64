/*
 * Creates a new object carrying the drop ship component and returns it to the caller.
 */
#include "content/DropShip.h"

#include "engine/scene/World.h"
#include "match/DropShip.h"

namespace content {

Game::GlobalComponent::DropShip& BuildDropShip(engine::World& world) {
    return world.CreateObject("DropShip").AddComponent<Game::GlobalComponent::DropShip>();
}

}  // namespace content
