#pragma once

namespace engine {
class World;
}

namespace content {

/// The camera's places in the "Game" scene, under "CameraVolumes": "Underwater", the underwater
/// fog (blue-green) that the hero's surface sensor feeds with the lake's surface height, and
/// "ParkCamera", a camera volume over the park's lawn that eases the third-person camera closer
/// among the trees and back on leaving. Marks the hero's capsule with CameraTrigger. Needs the
/// city and the hero built. The city has no tunnel or arcade, so there is no volume for one.
void BuildCameraVolumes(engine::World& world);

}  // namespace content
