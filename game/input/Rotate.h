#pragma once
#include <optional>

#include "input/BaseControl.h"

namespace Game::Character {

/// Two-finger rotation in its rectangle: follows the change of the fingers' angle, smoothed; 0 in
/// the gesture's first frame. Radians scaled by 20 x Sensitivity.
class Rotate : public TouchControl<RotateFields, ControlType::Rotate> {
  public:
    float RotateAngle = 0.f;

    void Init(std::shared_ptr<const TouchProcessor> processor) override;
    void GameUpdate() override { DetectTouches(); }
    void DetectTouches() override;
    void Draw() override;

  private:
    void Follow(const SimTouch& first, const SimTouch& second);
    void Select();

    std::optional<engine::Vector2> lastVector;
};

}  // namespace Game::Character
