#pragma once
#include <optional>

#include "input/BaseControl.h"
#include "input/InputFilter.h"

namespace Game::Character {

/// Drags the camera: the followed finger's movement per frame, scaled by Sensitivity and
/// smoothed over 10 frames.
class CameraPanel : public TouchControl<CameraPanelFields, ControlType::CameraPanel> {
  public:
    void Init(std::shared_ptr<const TouchProcessor> processor) override;
    void GameUpdate() override;
    void Draw() override {}
    engine::Vector2 GetInputAxis() const override { return input; }

  private:
    std::optional<InputFilter> cameraFilter;
    engine::Vector2 input{0.f};
};

}  // namespace Game::Character
