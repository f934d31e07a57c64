/*
 * Static pass-throughs with no state of their own. The four readers pass a control name to
 * whichever virtual input registry is current at the moment of the call, and the three switchers
 * end in the ControlsPanelManager instance. A vehicle kind is first translated to a panel kind and
 * then takes the same path as a direct switch by type.
 */
#include "input/Controls.h"

#include <optional>

#include "engine/input/VirtualInput.h"
#include "input/ControlsPanelManager.h"

namespace Game::UI {
namespace {

// An empty result means "leave the panel alone"; ControlsType::None could not say that, because
// SwitchPanel would look it up as a key like any other.
std::optional<ControlsType> PanelOfVehicle(Vehicle::VehicleType type) {
    using Vehicle::VehicleType;
    switch (type) {
        case VehicleType::Car:
            return ControlsType::Car;
        case VehicleType::Motorbike:
            return ControlsType::Moto;
        case VehicleType::Bicycle:
            return ControlsType::Bike;
        case VehicleType::Tank:
            return ControlsType::Tank;
        case VehicleType::Copter:
            return ControlsType::Copter;
        case VehicleType::Mech:
            return ControlsType::Mech;
        default:
            return std::nullopt;
    }
}

}  // namespace

float Controls::GetAxis(const std::string& name) {
    return engine::VirtualInput::Current().GetAxis(name);
}

bool Controls::GetButton(const std::string& name) {
    return engine::VirtualInput::Current().GetButton(name);
}

bool Controls::GetButtonDown(const std::string& name) {
    return engine::VirtualInput::Current().GetButtonDown(name);
}

bool Controls::GetButtonUp(const std::string& name) {
    return engine::VirtualInput::Current().GetButtonUp(name);
}

void Controls::SetControlsByVehicle(Vehicle::VehicleType type) {
    // An unmapped kind stops here without asking for the manager. Motorbike goes on as Moto, and
    // SwitchPanel throws if no Moto panel is registered.
    if (std::optional<ControlsType> panel = PanelOfVehicle(type)) SetControlsByType(*panel);
}

void Controls::SetControlsByType(ControlsType type) {
    ControlsPanelManager::Instance().SwitchPanel(type);
}

void Controls::SetControlsSubPanel(ControlsType type, int index) {
    ControlsPanelManager::Instance().SwitchSubPanel(type, index);
}

}  // namespace Game::UI
