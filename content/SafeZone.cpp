/*
 * Creates one object with a Zone component, left at its defaults, and returns it.
 */
#include "content/SafeZone.h"

#include "engine/scene/World.h"
#include "match/Zone.h"

namespace content {

Game::GlobalComponent::Zone& BuildSafeZone(engine::World& world) {
    return world.CreateObject("Zone").AddComponent<Game::GlobalComponent::Zone>();
}

}  // namespace content
