/*
 * Switches the look pad and the get-out button together as the panel opens and closes.
 */
#include "input/DropShipControlPanel.h"

#include "input/TouchPad.h"

namespace Game::UI {

void DropShipControlPanel::OnOpen() {
    SetComponentActiveStatus(true);
    // Called directly, not scheduled, so closing has no pending call to cancel.
    DefferedGetOutButtonActivate();
}

void DropShipControlPanel::OnClose() {
    SetComponentActiveStatus(false);
    SetShown(GetOutButton.Get(), false);
}

void DropShipControlPanel::DefferedGetOutButtonActivate() {
    SetShown(GetOutButton.Get(), true);
}

void DropShipControlPanel::SetComponentActiveStatus(bool active) {
    SetControlEnabled(RotatePad.Get(), active);
}

}  // namespace Game::UI
