#pragma once
#include "engine/scene/Ref.h"
#include "input/ControlPanel.h"

namespace Game::UI {

class JoyPad;
class Joystick;
class TouchPad;

/// The three controls of a hero panel: opening shows plain looking (aim pad off, look pad on,
/// move stick on); closing switches all three off.
struct CharacterSticks {
    engine::Ref<Game::UI::JoyPad> AimJoystick;
    engine::Ref<Game::UI::TouchPad> RotatePad;
    engine::Ref<Game::UI::Joystick> MoveJoystick;

    void OpenSticks();
    void CloseSticks();
};

/// The hero's on-foot panel.
class CharacterControlPanel : public ControlPanel, public CharacterSticks {
  public:
    void OnOpen() override { OpenSticks(); }
    void OnClose() override { CloseSticks(); }
};

/// The hero's flying panel.
class CharacterFlyControlPanel : public CharacterControlPanel {};

/// A hero layout used as a sub-panel of the Character panel.
class SubCharacterPanel : public SubPanel, public CharacterSticks {
  public:
    void OnOpen() override { OpenSticks(); }
    void OnClose() override { CloseSticks(); }
};

}  // namespace Game::UI
