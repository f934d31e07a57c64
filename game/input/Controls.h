#pragma once
#include <string>

#include "input/ControlsType.h"
#include "vehicles/VehicleType.h"

namespace Game::UI {

/// The named-input facade: gameplay reads the on-screen controls only through these names, and
/// switches the control panel with the controlled kind. Reads go to the current virtual input
/// registry. Main thread only.
class Controls {
  public:
    /// The axis value; 0 for a name no enabled control publishes.
    static float GetAxis(const std::string& name);
    /// The button is held (a never-pressed button reads false).
    static bool GetButton(const std::string& name);
    /// The button's last press happened in the current frame.
    static bool GetButtonDown(const std::string& name);
    /// The button's last release happened in the current frame.
    static bool GetButtonUp(const std::string& name);

    /// Opens the panel of a vehicle kind: Car, Motorbike (Moto), Bicycle (Bike), Tank, Copter,
    /// Mech; other kinds keep the current panel.
    static void SetControlsByVehicle(Vehicle::VehicleType type);
    /// ControlsPanelManager::Instance().SwitchPanel(type).
    static void SetControlsByType(ControlsType type);
    /// ControlsPanelManager::Instance().SwitchSubPanel(type, index).
    static void SetControlsSubPanel(ControlsType type, int index);
};

}  // namespace Game::UI
