// The layouts that ship in code: each resource under Config/MobileLayouts/ holds the same
// controls, and these stand in when a resource is missing or broken. Controls are listed in the
// host's order (higher priority first), so a host saves them back as they are here.
#include "input/MobileControls.h"

namespace Game::Character {
namespace {

ControlLayout Control(ControlType type, engine::Vector2 position, engine::Vector2 size, const char* key0,
                      const char* key1 = "") {
    ControlLayout c = ControlLayout::Make(type);
    c.base.Position = position;
    c.base.Size = size;
    c.base.InputKey0 = key0;
    c.base.InputKey1 = key1;
    return c;
}

ControlLayout MoveStick() {
    ControlLayout c = Control(ControlType::Stick, {0.f, 0.f}, {0.5f, 1.f}, "Horizontal", "Vertical");
    c.base.Side = ControlSide::Left;
    return c;
}

ControlLayout LookPanel(ControlSide side) {
    ControlLayout c =
        Control(ControlType::CameraPanel, {0.5f, 0.f}, {0.5f, 1.f}, "Horizontal_R", "Vertical_R");
    c.base.Side = side;
    return c;
}

ControlLayout JumpButton() {
    return Control(ControlType::Button, {0.84f, 0.72f}, {0.12f, 0.2f}, "Jump");
}

ControlLayout WholeScreen(ControlType type, const char* key) {
    return Control(type, {0.f, 0.f}, {1.f, 1.f}, key);
}

}  // namespace

std::vector<ControlLayout> MobileControls::BuiltInLayout(Layout layout) {
    switch (layout) {
        case Layout::FPS:
        case Layout::ThirdPerson:
            return {LookPanel(ControlSide::Right), MoveStick(), JumpButton()};
        case Layout::Orbit:
            return {WholeScreen(ControlType::Zoom, "Zoom"), WholeScreen(ControlType::Rotate, "Rotate"),
                    LookPanel(ControlSide::Arbitrary)};
        case Layout::RPG:
            return {WholeScreen(ControlType::Zoom, "Zoom"), WholeScreen(ControlType::Rotate, "Rotate"),
                    MoveStick(), JumpButton()};
        case Layout::RTS:
            return {WholeScreen(ControlType::Pan, "Pan"), WholeScreen(ControlType::Zoom, "Zoom"),
                    WholeScreen(ControlType::Rotate, "Rotate"),
                    Control(ControlType::Button, {0.84f, 0.05f}, {0.12f, 0.2f}, "Waypoint")};
        default:
            return {};
    }
}

}  // namespace Game::Character
