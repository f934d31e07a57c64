#pragma once
#include "core/SceneSingleton.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

/// The in-game interface object of the "Game" scene. For now it carries what the core services
/// need of it: its registration, the pause-panel notification and the screenshot key.
class UIGame : public engine::Component, public Game::Core::SceneSingleton<UIGame> {
  public:
    static constexpr const char* ClassName = "UIGame";

    /// Raised by Pause before the game pauses.
    engine::Event<void()> OnPausePanelOpen;

    /// Takes a screenshot when it goes down; default keypad 0.
    engine::KeyCode ScreenshotKey = engine::KeyCode::Keypad0;
    /// Screenshots at twice the screen's resolution; default off.
    bool HDScreenshots = false;

    /// Opens the pause panel: tells the subscribers, then pauses the game.
    void Pause();

    /// Resumes the game (a freshly loaded game scene always runs).
    void OnCreate() override;
    /// Takes a screenshot when ScreenshotKey goes down (nothing without an engine::Input).
    void OnFrame() override;
    void OnDestroy() override;
};
