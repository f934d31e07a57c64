#pragma once
#include "input/ControlPanel.h"

namespace Game::UI {

/// The car panel: opening switches on every stick and aim pad below it (inactive ones
/// included); closing switches them off.
class CarControlPanel : public ControlPanel {
  public:
    void OnOpen() override { SwitchControls(true); }
    void OnClose() override { SwitchControls(false); }

  private:
    void SwitchControls(bool on);
};

}  // namespace Game::UI
