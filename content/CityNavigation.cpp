/*
 * Adds a navigation surface to the world and sets what it may collect.
 */
#include "content/CityNavigation.h"

#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Layers.h"
#include "engine/scene/World.h"

namespace content {

void BuildCityNavigation(engine::World& world) {
    auto& surface = world.CreateObject("NavMesh").AddComponent<engine::NavMeshSurface>();
    // The mask is inverted: these four layers are left out.
    surface.settings.layerMask = ~engine::LayerMask::GetMask("Character", "SmallDynamic", "BigDynamic", "UI");
    surface.settings.includeInactiveObjects = true;
}

}  // namespace content
