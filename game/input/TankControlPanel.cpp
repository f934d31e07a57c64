/*
 * Makes the instance reachable before the bicycle panel's own creation code runs.
 */
#include "input/TankControlPanel.h"

namespace Game::UI {

void TankControlPanel::OnCreate() {
    RegisterInstance(*this);
    BikeControlPanel::OnCreate();
}

}  // namespace Game::UI
