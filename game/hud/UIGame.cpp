#include "hud/UIGame.h"

#include "core/GameplayUtils.h"
#include "engine/input/Input.h"

void UIGame::OnCreate() {
    RegisterInstance(*this);
    // A freshly loaded game scene always starts running, whatever paused the previous one.
    GameplayUtils::ResumeGame();
}

void UIGame::OnDestroy() {
    UnregisterInstance(*this);
}

void UIGame::Pause() {
    OnPausePanelOpen.Invoke();
    GameplayUtils::PauseGame();
}

void UIGame::OnFrame() {
    engine::Input* input = engine::Input::TryCurrent();
    if (input && input->GetKeyDown(ScreenshotKey)) GameplayUtils::PerformScreenshot(HDScreenshots ? 2 : 1);
}
