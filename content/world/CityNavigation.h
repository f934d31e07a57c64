#pragma once

namespace engine {
class World;
}  // namespace engine

namespace content {

/// Adds the object "NavMesh" whose surface bakes the city's nav mesh when the scene starts: the
/// ground, sidewalks, park and buildings (hidden ones too, since the stash hides buildings by
/// sector but they stay solid); crates, characters and the lake's trigger are left out.
void BuildCityNavigation(engine::World& world);

}  // namespace content
