#pragma once

namespace engine {
class World;
}

namespace content {

/// When the camera manager starts: with the scene, or when the match's air drop calls
/// CameraManager::OuterTrigger (the "Game" scene).
enum class CameraStart { WithScene, OnOuterTrigger };

/// The game camera rig "GameCamera": the input host, the camera tagged "MainCamera", the
/// camera collision, the camera manager and one child per camera mode with its table; the
/// manager follows the player, or an object tagged "Player" standing in while there is none.
void BuildGameCamera(engine::World& world, CameraStart start = CameraStart::WithScene);

}  // namespace content
