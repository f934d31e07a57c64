#pragma once
#include "input/GameInput.h"

namespace Game::Character {

/// The camera kit's first-person preset (demo scenes only).
class FPSInput : public GameInput {
  public:
    /// Aim is always held; default off.
    bool AlwaysAim = false;

    InputPreset PresetType() const override { return InputPreset::FPS; }
    void UpdateInput(InputArray& inputs) override;
};

}  // namespace Game::Character
