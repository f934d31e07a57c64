/*
 * Builds one frame of role-playing input from shared steps, branching between touch and desktop
 * for rotation and between waypoint and stick for movement.
 */
#include "input/RPGInput.h"

#include "input/InputWrapper.h"

namespace Game::Character {

void RPGInput::UpdateInput(InputArray& inputs) {
    engine::Vector2 pointer = SamplePointer();
    RotatePanStep(inputs, MouseRotateDirection);
    WheelZoomStep(inputs);
    if (InputWrapper::Mobile) {
        MobileZoomRotationStep(inputs);
    } else {
        DesktopRotationStep(inputs);
    }
    ResetKeyStep(inputs, doubleClickTimeout);
    SetInput(inputs, InputType::Jump, InputWrapper::GetButton("Jump"));
    if (MoveOption == MoveMethod::Waypoint) {
        engine::Vector3 point;
        // The position is looked up only while the button is held, and nothing is written when the
        // lookup fails.
        if (InputWrapper::GetButton("Waypoint") && FindWaypointPosition(pointer, point))
            SetInput(inputs, InputType::WaypointPos, point);
    } else {
        SetInput(inputs, InputType::Move, SmoothedMove());
    }
}

}  // namespace Game::Character
