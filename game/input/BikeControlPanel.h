#pragma once
#include <vector>

#include "engine/scene/Ref.h"
#include "input/DelayedGetOutButton.h"

namespace Game::UI {

class ControlButtonManager;
class Joystick;

/// The bicycle and motorcycle panel: opening switches its sticks and its axis button on and
/// shows the get-out button after the get-in animation; closing switches them off and hides it.
class BikeControlPanel : public DelayedGetOutButton {
  public:
    std::vector<engine::Ref<Joystick>> Joysticks;
    /// The axis button (the pedals).
    engine::Ref<ControlButtonManager> ButtonManager;

    void OnOpen() override;
    void OnClose() override;

  private:
    void SwitchControls(bool on);
};

}  // namespace Game::UI
