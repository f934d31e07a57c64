/*
 * Looks up the sticks and aim pads below the panel at each opening and closing, so no list is
 * stored.
 */
#include "input/CarControlPanel.h"

#include "input/JoyPad.h"
#include "input/Joystick.h"

namespace Game::UI {

void CarControlPanel::SwitchControls(bool on) {
    for (Joystick* stick : gameObject().GetComponentsInChildren<Joystick>(true)) stick->SetEnabled(on);
    for (JoyPad* pad : gameObject().GetComponentsInChildren<JoyPad>(true)) pad->SetEnabled(on);
}

}  // namespace Game::UI
