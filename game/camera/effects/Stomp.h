#pragma once
#include "camera/effects/SpringEffect.h"

namespace Game::Character {

/// A vertical spring bounce of the camera.
class Stomp : public SpringEffect {
  public:
    Spring spring;

  protected:
    void OnPlay() override { SetupSpring(spring); }
    /// Moves the camera up by the spring's displacement times the envelope.
    void OnUpdate() override;
};

}  // namespace Game::Character
