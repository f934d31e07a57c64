#pragma once
#include "input/BaseControl.h"

namespace Game::Character {

/// Pinch zoom with two fingers that started in its rectangle: fingers moving apart give negative
/// ZoomDelta (positive with ReverseZoom); 0 in the gesture's first frame.
class Zoom : public TouchControl<ZoomFields, ControlType::Zoom> {
  public:
    float ZoomDelta = 0.f;

    void Init(std::shared_ptr<const TouchProcessor> processor) override;
    void GameUpdate() override { DetectTouches(); }
    void DetectTouches() override;
    void Draw() override;

  private:
    void Follow(const SimTouch& first, const SimTouch& second);
    void Select();

    float lastDistance = 0.f;
};

}  // namespace Game::Character
