#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "input/ControlPanel.h"

namespace Game::UI {

/// A vehicle panel whose get-out button appears only once the get-in animation has played:
/// opening schedules "DefferedGetOutButtonActivate" after GetInAnimationLength seconds, closing
/// hides the button and drops a call still pending.
class DelayedGetOutButton : public ControlPanel {
  public:
    /// The get-out button's object.
    engine::Ref<engine::GameObject> GetOutButton;
    /// Seconds of game time before the get-out button shows; default 0.
    float GetInAnimationLength = 0.f;

    /// Shows the get-out button.
    void DefferedGetOutButtonActivate() { SetShown(GetOutButton.Get(), true); }

    void OnCreate() override;

  protected:
    void ScheduleGetOutButton();
    void HideGetOutButton();
};

}  // namespace Game::UI
