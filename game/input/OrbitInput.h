#pragma once
#include "input/GameInput.h"

namespace Game::Character {

/// The camera kit's orbit preset (demo scenes only): pan, zoom and rotate around a point.
class OrbitInput : public GameInput {
  public:
    InputPreset PresetType() const override { return InputPreset::Orbit; }
    void UpdateInput(InputArray& inputs) override;

  private:
    void UpdateDesktop(InputArray& inputs, engine::Vector2 pointer);
    void UpdateMobile(InputArray& inputs);
};

}  // namespace Game::Character
