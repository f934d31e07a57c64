/*
 * Gives the touch controls their common parts: choosing a finger slot to follow, testing touches
 * against a screen half or a rectangle, and loading the layout. Init supplies the shared
 * processor; until then Slot gives null and the active count is 0, so nothing is followed.
 * TouchIndex holds the followed slot, -1 for none.
 */
#include "input/BaseControl.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/input/Input.h"
#include "engine/storage/DataFolders.h"
#include "input/InputManager.h"

namespace Game::Character {

void BaseControl::Init(std::shared_ptr<const TouchProcessor> processor) {
    touchProcessor = std::move(processor);
    TouchIndex = TouchIndexAux = -1;
    rect = engine::Rect{};
}

bool BaseControl::DeserializeJSON(const engine::JsonMap& map) {
    // Reads into a copy of the current layout, so a failure halfway leaves the control untouched.
    ControlLayout layout = GetLayout();
    std::string error;
    if (!TouchLayout::ReadControl(map, layout, error)) {
        engine::Log::Error("MobileControls: touch control \"" + InputKey0 + "\" kept its values: " + error);
        return false;
    }
    SetLayout(layout);
    return true;
}

void BaseControl::DetectTouches() {
    if (ActiveTouchCount() == 0) TouchIndex = -1;
    // A slot already followed is kept here while any touch is active; other fingers do not take
    // over.
    if (TouchIndex != -1 || !touchProcessor) return;
    // Every slot, not only the first "active count" ones: with finger 0 lifted and finger 1
    // down, slot 1 is the live one.
    for (int i = 0; i < touchProcessor->GetTouchCount(); ++i) {
        const SimTouch* t = Slot(i);
        if (t && t->Status != TouchStatus::Invalid && IsSide(t->StartPosition)) {
            TouchIndex = i;
            return;
        }
    }
}

void BaseControl::OnTouchDown() {
    // A control that switches nothing off must not make an input manager on first use.
    if (InputGroup(DisableInputGroup) != InputGroup::None)
        InputManager::Instance().EnableInputGroup(InputGroup(DisableInputGroup), false);
}

void BaseControl::OnTouchUp() {
    if (InputGroup(DisableInputGroup) != InputGroup::None)
        InputManager::Instance().EnableInputGroup(InputGroup(DisableInputGroup), true);
}

bool BaseControl::IsSide(engine::Vector2 position) const {
    if (Side == ControlSide::Arbitrary) return true;
    // The exact middle belongs to the right: at width 1280, x 639 is left and 640 is right.
    bool left = position.x < ScreenSize().x * 0.5f;
    return left == (Side == ControlSide::Left);
}

std::string BaseControl::FindTexture(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return {};
    std::filesystem::path folder =
        std::filesystem::path(engine::DataFolders::ResourceFolder()) / "MobileResources";
    // With an error code, a failed lookup counts as not found instead of throwing.
    std::error_code ec;
    // The bare name is tried first, so a name that already has its extension also matches.
    for (const char* ext : {"", ".png"})
        if (std::filesystem::is_regular_file(folder / (name + ext), ec)) return name;
    return {};
}

void BaseControl::UpdateRect() {
    engine::Vector2 screen = ScreenSize();
    // Position and Size are fractions of the screen: 0.5 of a width of 1280 is pixel 640.
    rect = engine::Rect{Position * screen, Size * screen};
}

bool BaseControl::ContainPoint(engine::Vector2 position) const {
    // Touches count y from the bottom, the rectangle from the top: at height 720, y 700 becomes
    // 20.
    return rect.Contains(engine::Vector2(position.x, ScreenSize().y - position.y));
}

const SimTouch* BaseControl::Slot(int index) const {
    return touchProcessor ? touchProcessor->GetTouch(index) : nullptr;
}

int BaseControl::ActiveTouchCount() const {
    return touchProcessor ? touchProcessor->GetActiveTouchCount() : 0;
}

engine::Vector2 BaseControl::ScreenSize() {
    const engine::Input* input = engine::Input::TryCurrent();
    return input ? input->screenSize() : engine::Vector2(1280.f, 720.f);
}

}  // namespace Game::Character
