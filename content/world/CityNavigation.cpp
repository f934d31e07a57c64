#include "content/world/CityNavigation.h"

#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/Layers.h"
#include "engine/scene/World.h"

namespace content {

void BuildCityNavigation(engine::World& world) {
    auto& surface = world.CreateObject("NavMesh").AddComponent<engine::NavMeshSurface>();
    surface.settings.layerMask = ~engine::LayerMask::GetMask("Character", "SmallDynamic", "BigDynamic", "UI");
    surface.settings.includeInactiveObjects = true;
    // Streets are long and straight: large tiles and long edges keep the polygons few, so a
    // path across the city opens few A* nodes.
    surface.settings.tileSize = 128;
    surface.settings.maxEdgeLength = 40.f;
}

}  // namespace content
