/*
 * Builds one frame of strategy input: shared rotate and zoom steps first, then panning by touch or
 * by a held button, then reset, move, jump and waypoint. One pointer position, taken at the start,
 * serves both the desktop pan and the waypoint lookup.
 */
#include "input/RTSInput.h"

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "input/InputManager.h"
#include "input/InputWrapper.h"

namespace Game::Character {

engine::Vector2 RTSInput::Pointer() {
    engine::Input* input = engine::Input::TryCurrent();
    engine::Vector2 pointer = input ? input->mousePosition() : engine::Vector2(0.f);
    // Touch input returns before the filter, so the filter is fed only on desktop.
    if (InputWrapper::Mobile) return input && input->touchCount() > 0 ? input->GetTouch(0).position : pointer;
    if (InputManager::Instance().FilterInput && mouseFilter) {
        mouseFilter->AddSample(pointer);
        return mouseFilter->GetValue();
    }
    return pointer;
}

void RTSInput::UpdateInput(InputArray& inputs) {
    engine::Vector2 pointer = Pointer();
    RotatePanStep(inputs, MouseRotateDirection);
    WheelZoomStep(inputs);
    if (InputWrapper::Mobile) {
        engine::Vector2 pan = InputWrapper::GetPan("Pan");
        // A touch pan shuts out zoom and rotation for the frame.
        if (Moved(pan)) {
            SetInput(inputs, InputType::Pan, pan);
        } else {
            MobileZoomRotationStep(inputs);
        }
    } else {
        if (InputWrapper::GetButton("Pan")) {
            panTimeout += engine::Time::DeltaTime();
            // At 60 frames per second the first held frame already passes 0.01 s; at 250 the third
            // does (0.012 s).
            if (panTimeout > 0.01f) SetInput(inputs, InputType::Pan, pointer);
        } else {
            panTimeout = 0.f;
        }
        DesktopRotationStep(inputs);
    }
    ResetKeyStep(inputs, doubleClickTimeout);
    SetInput(inputs, InputType::Move, SmoothedMove());
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    engine::Vector3 point;
    // The waypoint is placed on release, so holding the button doesn't keep moving it.
    if (InputWrapper::GetButtonUp("Waypoint") && FindWaypointPosition(pointer, point))
        SetInput(inputs, InputType::WaypointPos, point);
}

}  // namespace Game::Character
