/*
 * Small steps that read named controls through InputWrapper and store the result in a slot of the
 * InputArray. Most leave the slot untouched while their control is idle, so an earlier value
 * stays; ResetKeyStep writes on every call.
 */
#include "input/KitInputSteps.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "input/GameInput.h"
#include "input/InputWrapper.h"

namespace Game::Character {

bool Moved(float v) {
    return std::abs(v) > kInputEpsilon;
}
bool Moved(engine::Vector2 v) {
    // This is the squared length, so a vector with components around 1e-30 underflows to zero and
    // counts as still.
    return glm::dot(v, v) > kInputEpsilon;
}

void RotatePanStep(InputArray& inputs, MousePanRotDirection direction) {
    if (!InputWrapper::GetButton("RotatePan")) return;
    int d = int(direction);
    // Vertical_D is -2, so it reads "Mouse Y" and negates it: an axis value of 0.5 becomes Rotate
    // (-0.5, 0).
    float axis = InputWrapper::GetAxis(std::abs(d) == 1 ? "Mouse X" : "Mouse Y");
    GameInput::SetInput(inputs, InputType::Rotate, engine::Vector2((d >= 0 ? 1.f : -1.f) * axis, 0.f));
}

void WheelZoomStep(InputArray& inputs) {
    float wheel = InputWrapper::GetAxis("Mouse ScrollWheel");
    if (Moved(wheel)) {
        GameInput::SetInput(inputs, InputType::Zoom, wheel);
        // Returning here keeps the zoom keys from overwriting the wheel.
        return;
    }
    float keys = 0.1f * InputWrapper::GetAxis("ZoomIn") - 0.1f * InputWrapper::GetAxis("ZoomOut");
    if (Moved(keys)) GameInput::SetInput(inputs, InputType::Zoom, keys);
}

void DesktopRotationStep(InputArray& inputs) {
    engine::Vector2 stick(InputWrapper::GetAxis("Horizontal_R"), InputWrapper::GetAxis("Vertical_R"));
    if (Moved(stick)) {
        GameInput::SetInput(inputs, InputType::Rotate, stick);
        return;
    }
    // Holding both buttons cancels to 0, and Rotate is then not written.
    float turn = (InputWrapper::GetButton("RotateLeft") ? 1.f : 0.f) -
                 (InputWrapper::GetButton("RotateRight") ? 1.f : 0.f);
    if (Moved(turn)) GameInput::SetInput(inputs, InputType::Rotate, engine::Vector2(turn, 0.f));
}

void MobileZoomRotationStep(InputArray& inputs) {
    float zoom = InputWrapper::GetZoom("Zoom");
    if (Moved(zoom)) GameInput::SetInput(inputs, InputType::Zoom, zoom);
    float rotation = InputWrapper::GetRotation("Rotate");
    if (Moved(rotation)) GameInput::SetInput(inputs, InputType::Rotate, engine::Vector2(rotation, 0.f));
}

void ResetKeyStep(InputArray& inputs, float& doubleClickTimeout) {
    engine::Input* keys = engine::Input::TryCurrent();
    // Written even when false, so the slot clears once the key is up; without an Input the key
    // counts as up.
    GameInput::SetInput(inputs, InputType::Reset, keys && keys->GetKey(engine::KeyCode::R));
    doubleClickTimeout += engine::Time::DeltaTime();
}

}  // namespace Game::Character
