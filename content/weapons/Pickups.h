#pragma once

namespace engine {
class World;
}

namespace Game::PickUps {
class PickUpManager;
}

namespace content {

/// The object "PickUpManager" with a pick-up template for every health pack size, for the
/// ammunition of every type and for every weapon but the fists, so that whatever a dead body
/// drops lies on the street where it fell. Each is a small box in the colour of its kind (red
/// health, yellow ammunition, blue weapons) drawn on its child "RotateCenter", over a trigger.
Game::PickUps::PickUpManager& BuildPickups(engine::World& world);

}  // namespace content
