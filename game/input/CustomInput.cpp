/*
 * Writes values pushed by outside callers into the manager's slots without going through SetInput.
 */
#include "input/CustomInput.h"

#include "engine/input/Input.h"
#include "input/InputManager.h"

namespace Game::Character {

void CustomInput::Push(InputType type, Input::ValueType value) {
    Input& slot = InputManager::Instance().GetInput(type);
    slot.Value = std::move(value);
    slot.Valid = true;
}

void CustomInput::OnWaypoint(engine::Vector3) {
    engine::Input* input = engine::Input::TryCurrent();
    engine::Vector3 point;
    // With no current input the ray goes through (0, 0). A miss pushes nothing, so an earlier
    // waypoint stays valid.
    if (FindWaypointPosition(input ? input->mousePosition() : engine::Vector2(0.f), point))
        Push(InputType::WaypointPos, point);
}

}  // namespace Game::Character
