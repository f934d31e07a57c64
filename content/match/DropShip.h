#pragma once

namespace engine {
class World;
}

namespace Game::GlobalComponent {
class DropShip;
}

namespace content {

/// The air drop: the aircraft "DropShip" (body, wings, turning propellers, engine sound, the hold
/// and the drop point), the parachute on the hero, and the HUD button that jumps out early.
Game::GlobalComponent::DropShip& BuildDropShip(engine::World& world);

}  // namespace content
