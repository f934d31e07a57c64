/*
 * Holds the switching shared by the hero panels; a control that is not set is skipped.
 */
#include "input/CharacterControlPanel.h"

#include "input/JoyPad.h"
#include "input/Joystick.h"
#include "input/TouchPad.h"

namespace Game::UI {
void CharacterSticks::OpenSticks() {
    // Opening also switches this off, so an aim pad left on does not stay on.
    SetControlEnabled(AimJoystick.Get(), false);
    SetControlEnabled(RotatePad.Get(), true);
    SetControlEnabled(MoveJoystick.Get(), true);
}

void CharacterSticks::CloseSticks() {
    SetControlEnabled(AimJoystick.Get(), false);
    SetControlEnabled(RotatePad.Get(), false);
    SetControlEnabled(MoveJoystick.Get(), false);
}

}  // namespace Game::UI
