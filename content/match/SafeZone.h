#pragma once

namespace engine {
class World;
}

namespace Game::GlobalComponent {
class Zone;
}

namespace content {

/// The match's safe zone over the city: the object "Zone" with its start circle, the see-through
/// zone body (radius 1, scaled by the zone), the ring drawn on the ground, the arrow and the line
/// that lead the hero back, and the bar of the three sliders on the HUD.
Game::GlobalComponent::Zone& BuildSafeZone(engine::World& world);

}  // namespace content
