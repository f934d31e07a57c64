#pragma once
#include <functional>

#include "core/SceneSingleton.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent::Quality {

/// Shows a short waiting panel and runs a heavy change once the panel is on screen.
/// Instance() is the first controller created and still alive, and throws
/// std::logic_error("WaitingPanelController is not initialized") when there is none.
class WaitingPanelController
    : public engine::Component,
      public Game::Core::SceneSingleton<WaitingPanelController, Game::Core::SingletonPolicy::FirstWins> {
  public:
    static constexpr const char* ClassName = "WaitingPanelController";

    /// The panel object (scene data); may be empty.
    engine::Ref<engine::GameObject> PanelWaiting;
    /// The frame number at which the panel is hidden; 0 when none is pending.
    float timer = 0.f;

    /// Shows the panel for 10 frames (this one included) and runs callback at the end of the next
    /// frame, two end-of-frame points from now, so the panel is drawn before the change.
    void StartWaiting(std::function<void()> callback);

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
    void OnLateFrame() override;

  private:
    engine::Routine RunAfterTwoFrameEnds(std::function<void()> callback);
};

}  // namespace Game::GlobalComponent::Quality
