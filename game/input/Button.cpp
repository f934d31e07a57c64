/*
 * Follows one finger slot per button and turns its status into State and pressed. DetectTouches
 * refreshes the rectangle, scans the slots for a press inside it, lets FollowSlot handle the
 * followed one, and calls Release when that finger finishes or no touch is active. Press and Reset
 * switch the input group, with holdsGroup recording that this button has it off.
 */
#include "input/Button.h"

#include "input/TouchControlDrawing.h"

namespace Game::Character {

void Button::Init(std::shared_ptr<const TouchProcessor> processor) {
    BaseControl::Init(std::move(processor));
    Side = ControlSide::Arbitrary;
    State = ButtonState::None;
}

void Button::DetectTouches() {
    UpdateRect();
    const TouchProcessor* processor = Processor();
    int finishedSlot = -1;
    // Without a processor the active count is 0, so the null pointer is not used.
    for (int i = 0; ActiveTouchCount() > 0 && i < processor->GetTouchCount(); ++i) {
        const SimTouch& t = *Slot(i);
        if (t.Status == TouchStatus::Start && ContainPoint(t.StartPosition)) {
            Press();
            State = ButtonState::Begin;
            TouchIndex = i;
            startTouch = t.StartPosition;
        }
        if (i == TouchIndex && FollowSlot(t)) finishedSlot = i;
    }
    // A new press in a later slot of the same frame takes over from the one that finished.
    if (ActiveTouchCount() == 0 || (finishedSlot != -1 && finishedSlot == TouchIndex)) Release();
}

bool Button::FollowSlot(const SimTouch& touch) {
    switch (touch.Status) {
        case TouchStatus::Stationary:
        case TouchStatus::Moving:
            State = ButtonState::Pressed;
            CheckForMove(touch.Position);
            return false;
        case TouchStatus::End:
            State = ButtonState::End;
            CheckForMove(touch.Position);
            return true;
        case TouchStatus::Invalid:
            return true;
        // The press frame keeps the Begin that DetectTouches has just set.
        case TouchStatus::Start:
            return false;
    }
    return false;
}

void Button::Release() {
    const SimTouch* t = Slot(TouchIndex);
    // A press longer than HoldTimeout finishes as None rather than End, unless HoldDrag is set.
    if (TouchIndex == -1 || (!HoldDrag && t && t->PressTime > HoldTimeout)) State = ButtonState::None;
    TouchIndex = -1;
    // A toggle keeps its flipped state after the finger lifts.
    if (Toggle) return;
    pressed = false;
    // Only a press gives its input group back: an idle button must not re-enable a group that
    // another button holds off.
    if (holdsGroup) Reset();
}

void Button::CheckForMove(engine::Vector2 position) {
    if (!InvalidateOnDrag) return;
    engine::Vector2 d = position - startTouch;
    // Compares the squared distance: a move of (3, 1) gives 10 and stays, (3, 2) gives 13 and
    // cancels.
    if (glm::dot(d, d) <= 10.f) return;
    State = ButtonState::None;
    pressed = false;
}

void Button::Press() {
    pressed = Toggle ? !pressed : true;
    OnTouchDown();
    holdsGroup = true;
}

void Button::Reset() {
    pressed = false;
    OnTouchUp();
    holdsGroup = false;
}

void Button::Draw() {
    if (HideGUI) return;
    const std::string& texture = pressed && !TexturePressed.empty() ? TexturePressed : TextureDefault;
    if (!texture.empty()) TouchControlDrawing::Box(rect, texture);
}

}  // namespace Game::Character
