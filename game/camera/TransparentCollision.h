#pragma once
#include "engine/scene/Component.h"

namespace Game::Character {

/// Marks its object's colliders as see-through for the camera: passed through and faded.
class TransparentCollision : public engine::Component {};

}  // namespace Game::Character
