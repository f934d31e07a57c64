#pragma once
#include "input/GameInput.h"
#include "input/KitInputSteps.h"

namespace Game::Character {

/// The camera kit's role-playing preset (demo scenes only).
class RPGInput : public GameInput {
  public:
    MousePanRotDirection MouseRotateDirection = MousePanRotDirection::Horizontal_R;
    MoveMethod MoveOption = MoveMethod::Stick;

    InputPreset PresetType() const override { return InputPreset::RPG; }
    void UpdateInput(InputArray& inputs) override;
};

}  // namespace Game::Character
