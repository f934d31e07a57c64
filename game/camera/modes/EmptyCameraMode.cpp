/*
 * Aims the camera once during Init, skipping the turn without a camera or target, then looks up
 * the table.
 */
#include "camera/modes/EmptyCameraMode.h"

#include "camera/config/EmptyConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Game::Character::Modes {

void EmptyCameraMode::Init() {
    CameraMode::Init();
    if (ViewCamera && Target) CameraTransform().LookAt(cameraTarget);
    config = GetComponent<Config::EmptyConfig>();
}

}  // namespace Game::Character::Modes
