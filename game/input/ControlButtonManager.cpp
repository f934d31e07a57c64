/*
 * Registers AxisName on enabling and passes SetAxis values to that axis unchanged; before the
 * first enabling there is no axis and a value is dropped.
 */
#include "input/ControlButtonManager.h"

#include "engine/input/VirtualInput.h"

namespace Game::UI {

void ControlButtonManager::SetAxis(float value) {
    if (axis) axis->Update(value);
}

void ControlButtonManager::OnEnable() {
    axis = engine::VirtualInput::Current().RegisterAxis(AxisName);
}

void ControlButtonManager::OnDisable() {
    if (engine::VirtualInput* registry = engine::VirtualInput::TryCurrent())
        registry->UnregisterAxis(AxisName);
}

}  // namespace Game::UI
