#pragma once
#include "engine/scene/Component.h"

namespace Game::Weapons {

/// Deactivates its object Delay seconds after it was enabled (a pooled effect that hides itself).
class DelayedDisableObject : public engine::Component {
  public:
    float Delay = 0.f;
    float delayTimer = 0.f;

    void OnEnable() override { delayTimer = Delay; }
    void OnFrame() override;
};

}  // namespace Game::Weapons
