/*
 * Fills the input array for one frame of orbit control, from mouse, keys and stick on desktop or
 * from gestures on touch. The pointer is sampled before the branch; on desktop it is the pan value
 * unless the mouse filter supplies one. The touch path is ordered by precedence and leaves early,
 * while the desktop path lets its actions add up.
 */
#include "input/OrbitInput.h"

#include "engine/input/Input.h"
#include "input/InputManager.h"
#include "input/InputWrapper.h"
#include "input/KitInputSteps.h"

namespace Game::Character {

void OrbitInput::UpdateInput(InputArray& inputs) {
    engine::Vector2 pointer = SamplePointer();
    if (InputWrapper::Mobile) {
        UpdateMobile(inputs);
    } else {
        UpdateDesktop(inputs, pointer);
    }
}

void OrbitInput::UpdateDesktop(InputArray& inputs, engine::Vector2 pointer) {
    using W = InputWrapper;
    engine::Vector2 pan =
        InputManager::Instance().FilterInput && mouseFilter ? mouseFilter->GetValue() : pointer;
    if (W::GetButton("Pan")) SetInput(inputs, InputType::Pan, pan);
    float wheel = W::GetAxis("Mouse ScrollWheel");
    if (Moved(wheel)) SetInput(inputs, InputType::Zoom, wheel);
    engine::Vector2 stick(W::GetAxis("Horizontal_R"), W::GetAxis("Vertical_R"));
    if (Moved(stick)) SetInput(inputs, InputType::Rotate, stick);
    engine::Input& keys = engine::Input::Current();
    if (keys.GetMouseButton(1))
        SetInput(inputs, InputType::Rotate, engine::Vector2(W::GetAxis("Mouse X"), W::GetAxis("Mouse Y")));
    ResetKeyStep(inputs, doubleClickTimeout);
    // A press asks for a reset only while the timer is below the limit, and each press puts the
    // timer back to zero for the next.
    if (keys.GetMouseButtonDown(2)) {
        if (doubleClickTimeout < InputManager::DoubleClickTimeout) SetInput(inputs, InputType::Reset, true);
        doubleClickTimeout = 0.f;
    }
    SetInput(inputs, InputType::Move, SmoothedMove());
}

void OrbitInput::UpdateMobile(InputArray& inputs) {
    using W = InputWrapper;
    engine::Vector2 pan = W::GetPan("Pan");
    // A pan ends the touch path, so zoom and rotation are not written in the same frame.
    if (Moved(pan)) {
        SetInput(inputs, InputType::Pan, pan);
        return;
    }
    float zoom = W::GetZoom("Zoom");
    if (Moved(zoom)) SetInput(inputs, InputType::Zoom, zoom);
    float rotation = W::GetRotation("Rotate");
    // The twist fills only x, and returning here keeps the stick from writing Rotate again.
    if (Moved(rotation)) {
        SetInput(inputs, InputType::Rotate, engine::Vector2(rotation, 0.f));
        return;
    }
    engine::Vector2 stick(W::GetAxis("Horizontal_R"), W::GetAxis("Vertical_R"));
    if (Moved(stick)) SetInput(inputs, InputType::Rotate, stick);
}

}  // namespace Game::Character
