#include "hud/UIGame.h"

#include <stdexcept>

#include "core/GameplayUtils.h"
#include "engine/input/Input.h"

UIGame& UIGame::Instance() {
    if (!instance) throw std::logic_error("UIGame is not initialized");
    return *instance;
}

void UIGame::OnCreate() {
    instance = this;
    // A freshly loaded game scene always starts running, whatever paused the previous one.
    GameplayUtils::ResumeGame();
}

void UIGame::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void UIGame::Pause() {
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::OnFrame() {
    engine::Input* input = engine::Input::TryCurrent();
    if (input && input->GetKeyDown(ScreenshotKey)) GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
}
