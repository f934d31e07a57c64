#pragma once
#include "camera/effects/NodEffect.h"

namespace Game::Character {

/// A head shake: the camera's local yaw swings.
class No : public NodEffect {
  protected:
    void ApplyOffset(engine::Transform& camera, float offset) override;
};

}  // namespace Game::Character
