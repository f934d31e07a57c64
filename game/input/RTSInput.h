#pragma once
#include "input/GameInput.h"
#include "input/KitInputSteps.h"

namespace Game::Character {

/// The camera kit's strategy preset (demo scenes only).
class RTSInput : public GameInput {
  public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    /// Seconds "Pan" has been held; panning starts above 0.01 s.
    float panTimeout = 0.f;

    InputPreset PresetType() const override { return InputPreset::RTS; }
    void UpdateInput(InputArray& inputs) override;

  private:
    engine::Vector2 Pointer();
};

}  // namespace Game::Character
