/*
 * Shows the panel, delays the callback by two frame ends and hides the panel by frame number,
 * independently of the callback.
 */
#include "core/WaitingPanelController.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"

namespace Game::GlobalComponent::Quality {

void WaitingPanelController::StartWaiting(std::function<void()> callback) {
    if (engine::GameObject* panel = PanelWaiting.Get()) panel->SetActive(true);
    // Started in frame 100, this gives 110, and OnLateFrame hides the panel in that frame. A
    // second call moves the deadline on.
    timer = float(engine::Time::FrameCount() + 10);
    StartRoutine(RunAfterTwoFrameEnds(std::move(callback)));
}

engine::Routine WaitingPanelController::RunAfterTwoFrameEnds(std::function<void()> callback) {
    co_await engine::EndOfFrame();
    co_await engine::EndOfFrame();
    if (callback) callback();
}

void WaitingPanelController::OnLateFrame() {
    if (timer == 0.f || timer > float(engine::Time::FrameCount())) return;
    if (engine::GameObject* panel = PanelWaiting.Get()) panel->SetActive(false);
    timer = 0.f;
}

}  // namespace Game::GlobalComponent::Quality
