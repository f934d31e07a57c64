/*
 * Swaps two pads for the length of one press. OnPointerDown claims the finger, turns TouchPad off
 * and JoyPad on, forwards the press and presses the named buttons; Release undoes this for a lift
 * or a disable. OnCreate has to find both pads, or the component disables itself.
 */
#include "input/LookControlsSwitcher.h"

#include "engine/base/Log.h"
#include "engine/input/VirtualInput.h"
#include "input/JoyPad.h"
#include "input/TouchPad.h"

namespace Game::UI {

void LookControlsSwitcher::OnCreate() {
    if (!TouchPad) {
        engine::Transform* parent = transform().parent();
        TouchPad = parent ? parent->gameObject().GetComponentInChildren<Game::UI::TouchPad>(true) : nullptr;
    }
    if (!TouchPad) {
        engine::Log::Error("Can't find `TouchPad`");
        SetEnabled(false);
        return;
    }
    if (!JoyPad) JoyPad = GetComponent<Game::UI::JoyPad>();
    if (!JoyPad) {
        engine::Log::Error("Can't find `JoyPad`");
        SetEnabled(false);
    }
}

void LookControlsSwitcher::OnStart() {
    // Seeds the aim pad's origin, for which its rectangles must already be resolved.
    if (JoyPad) JoyPad->OnStart();
}

void LookControlsSwitcher::OnEnable() {
    if (JoyPad) JoyPad->ResetJoypadPosition();
}

void LookControlsSwitcher::OnDisable() {
    if (!hold.IsHeld()) return;
    // A disable brings no lift event, so one is built with the held id, since JoyPad::OnPointerUp
    // ignores other pointers during a hold.
    engine::PointerEventData up;
    up.pointerId = hold.Id();
    Release(up);
}

void LookControlsSwitcher::OnPointerDown(engine::PointerEventData& eventData) {
    if (!TouchPad || !JoyPad || !hold.TryTake(eventData)) return;
    TouchPad->SetEnabled(false);
    // Enabled before the press is forwarded, because JoyPad::OnEnable registers the axes.
    JoyPad->SetEnabled(true);
    JoyPad->OnPointerDown(eventData);
    engine::VirtualInput& registry = engine::VirtualInput::Current();
    for (const std::string& name : InputButtons) registry.PressButton(name);
}

void LookControlsSwitcher::OnPointerUp(engine::PointerEventData& eventData) {
    if (hold.IsHolder(eventData)) Release(eventData);
}

void LookControlsSwitcher::Release(engine::PointerEventData& eventData) {
    hold.Release();
    if (JoyPad) {
        JoyPad->SetEnabled(false);
        JoyPad->OnPointerUp(eventData);
    }
    if (TouchPad) TouchPad->SetEnabled(true);
    // Unlike the press, this accepts a missing registry, as it can also run from OnDisable.
    if (engine::VirtualInput* registry = engine::VirtualInput::TryCurrent())
        for (const std::string& name : InputButtons) registry->ReleaseButton(name);
}

}  // namespace Game::UI
