#pragma once
#include "engine/scene/Component.h"

namespace Game::Enemy {

/// Marks a ragdoll part: explosions push the body on an object carrying it as a ragdoll.
class RagdollMark : public engine::Component {};

}  // namespace Game::Enemy
