#pragma once
#include "engine/scene/Component.h"

namespace Game::Character {

/// Marks an object whose colliders may fire the camera volumes (CameraEvent) they enter; other
/// colliders only restart a volume's restore timer. No fields, no steps.
class CameraTrigger : public engine::Component {};

}  // namespace Game::Character
