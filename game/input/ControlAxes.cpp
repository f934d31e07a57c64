/*
 * Connects a two-axis control to the virtual input registry: Register picks and registers the
 * axes, Write updates them, and Remove unregisters them by name.
 */
#include "input/ControlAxes.h"

#include "engine/input/VirtualInput.h"

namespace Game::UI {

void ControlAxes::Register(AxisOption axes, const std::string& horizontalName,
                           const std::string& verticalName) {
    useX = axes == AxisOption::Both || axes == AxisOption::OnlyHorizontal;
    useY = axes == AxisOption::Both || axes == AxisOption::OnlyVertical;
    engine::VirtualInput& registry = engine::VirtualInput::Current();
    // An unused axis becomes null, so Remove skips it and a pointer from an earlier Register is
    // not kept.
    horizontal = useX ? registry.RegisterAxis(horizontalName) : nullptr;
    vertical = useY ? registry.RegisterAxis(verticalName) : nullptr;
}

void ControlAxes::Remove() {
    engine::VirtualInput* registry = engine::VirtualInput::TryCurrent();
    if (!registry) return;
    if (horizontal) registry->UnregisterAxis(horizontal->name());
    if (vertical) registry->UnregisterAxis(vertical->name());
}

void ControlAxes::Write(engine::Vector2 value) {
    // With OnlyHorizontal, (0.5, 0.8) writes 0.5 and drops 0.8.
    if (useX && horizontal) horizontal->Update(value.x);
    if (useY && vertical) vertical->Update(value.y);
}

}  // namespace Game::UI
