#pragma once

namespace engine {
class World;
}

namespace content {

/// The game camera rig "GameCamera": the input host, the camera tagged "MainCamera", the
/// camera collision, the camera manager and one child per camera mode with its table; the
/// manager follows the player, or an object tagged "Player" standing in while there is none.
void BuildGameCamera(engine::World& world);

}  // namespace content
