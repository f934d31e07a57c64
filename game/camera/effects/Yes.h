#pragma once
#include "camera/effects/NodEffect.h"

namespace Game::Character {

/// A nod: the camera's world pitch swings.
class Yes : public NodEffect {
  protected:
    void ApplyOffset(engine::Transform& camera, float offset) override;
};

}  // namespace Game::Character
