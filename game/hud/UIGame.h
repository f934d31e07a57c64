#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

/// The in-game interface object of the "Game" scene. For now it carries what the core services
/// need of it: its registration and the pause-panel notification.
class UIGame : public engine::Component {
public:
    /// The registered in-game interface; throws std::logic_error("UIGame is not initialized").
    static UIGame& Instance();
    static UIGame* TryInstance() { return instance; }

    /// Raised by Pause before the game pauses.
    engine::Event<void()> OnPausePanelOpen;

    /// Opens the pause panel: tells the subscribers, then stops game time.
    void Pause();

    void OnCreate() override;
    void OnDestroy() override;

private:
    static inline UIGame* instance = nullptr;
};
