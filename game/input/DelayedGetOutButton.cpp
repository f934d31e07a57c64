#include "input/DelayedGetOutButton.h"

namespace Game::UI {
namespace {

constexpr const char* kActivate = "DefferedGetOutButtonActivate";

}  // namespace

void DelayedGetOutButton::OnCreate() {
    ExposeMethod(kActivate, [this] { DefferedGetOutButtonActivate(); });
}

void DelayedGetOutButton::ScheduleGetOutButton() {
    Invoke(kActivate, GetInAnimationLength);
}

void DelayedGetOutButton::HideGetOutButton() {
    SetShown(GetOutButton.Get(), false);
    // A call left pending would show the button on a closed panel, or early during the next
    // get-in when the panel is opened again within the delay.
    CancelInvoke(kActivate);
}

}  // namespace Game::UI
