/*
 * Shows and hides the mech's controls with the panel; closing also hides the side-turn buttons,
 * and opening doesn't bring them back, so EnableToSideRotationButtons has to be called again.
 */
#include "input/MechControlPanel.h"

namespace Game::UI {

void MechControlPanel::OnCreate() {
    RegisterInstance(*this);
    DelayedGetOutButton::OnCreate();
}

void MechControlPanel::EnableToSideRotationButtons() {
    SetShown(RotateLeft.Get(), true);
    SetShown(RotateRight.Get(), true);
}

void MechControlPanel::OnOpen() {
    OpenSticks();
    ScheduleGetOutButton();
}

void MechControlPanel::OnClose() {
    CloseSticks();
    HideGetOutButton();
    SetShown(RotateLeft.Get(), false);
    SetShown(RotateRight.Get(), false);
}

}  // namespace Game::UI
