#pragma once
#include "input/BaseControl.h"

namespace Game::Character {

/// A touch button: pressed while a finger that started on it is down (or flipped per touch when
/// Toggle), with Begin and End states for the first and last frame of a press.
class Button : public TouchControl<ButtonFields, ControlType::Button> {
  public:
    enum class ButtonState { Pressed = 0, Begin = 1, End = 2, None = 3 };

    ButtonState State = ButtonState::None;

    void Init(std::shared_ptr<const TouchProcessor> processor) override;
    void GameUpdate() override { DetectTouches(); }
    void DetectTouches() override;
    void Draw() override;

    /// Presses or releases the button from code, as a finger would.
    void Press();
    void Reset();
    bool IsPressed() const { return pressed; }
    bool IsHoldDrag() const { return HoldDrag; }
    /// With InvalidateOnDrag, a finger more than sqrt(10) pixels from where it started cancels.
    void CheckForMove(engine::Vector2 position);

  private:
    bool FollowSlot(const SimTouch& touch);
    void Release();

    bool pressed = false;
    bool holdsGroup = false;
    engine::Vector2 startTouch{0.f};
};

}  // namespace Game::Character
