#pragma once
#include "input/BaseControl.h"

namespace Game::Character {

/// A movement stick that appears where a finger lands on its side of the screen. The input grows
/// with the square of the finger's distance from where it landed and saturates at +-1 per axis
/// at CircleSize / 2 - HitSize / 2 pixels.
class Stick : public TouchControl<StickFields, ControlType::Stick> {
  public:
    void GameUpdate() override;
    void Draw() override;
    engine::Vector2 GetInputAxis() const override { return input; }

  private:
    engine::Vector2 input{0.f};
};

}  // namespace Game::Character
