#include "hud/UIGame.h"

#include <stdexcept>

#include "engine/scene/Time.h"

UIGame& UIGame::Instance() {
    if (!instance) throw std::logic_error("UIGame is not initialized");
    return *instance;
}

void UIGame::OnCreate() {
    instance = this;
    // A freshly loaded game scene always starts running, whatever paused the previous one.
    engine::Time::SetTimeScale(1.f);
}

void UIGame::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIGame::Pause() {
    OnPausePanelOpen.Invoke();
    engine::Time::SetTimeScale(0.f);
}
