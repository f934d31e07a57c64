/*
 * Switches the panel's sticks and axis button together with its opening and closing, and leaves
 * the get-out button to the inherited methods.
 */
#include "input/BikeControlPanel.h"

#include "input/ControlButtonManager.h"
#include "input/Joystick.h"

namespace Game::UI {

void BikeControlPanel::OnOpen() {
    SwitchControls(true);
    ScheduleGetOutButton();
}

void BikeControlPanel::OnClose() {
    SwitchControls(false);
    HideGetOutButton();
}

void BikeControlPanel::SwitchControls(bool on) {
    for (const engine::Ref<Joystick>& stick : Joysticks) SetControlEnabled(stick.Get(), on);
    SetControlEnabled(ButtonManager.Get(), on);
}

}  // namespace Game::UI
