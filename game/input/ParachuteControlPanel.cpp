/*
 * Opening and closing the panel both switch the look pad and move stick through one call.
 */
#include "input/ParachuteControlPanel.h"

#include "input/Joystick.h"
#include "input/TouchPad.h"

namespace Game::UI {

void ParachuteControlPanel::SetComponentActiveStatus(bool active) {
    SetControlEnabled(RotatePad.Get(), active);
    SetControlEnabled(MoveJoystick.Get(), active);
}

}  // namespace Game::UI
