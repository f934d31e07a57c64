#pragma once
#include <array>

#include "input/ControlsType.h"

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent {

class PlayerSetuperHelper;

/// Binds the camera, the mini-map and the on-screen controls to a player model after a model
/// switch. Plain functions over the scene's singletons.
class PlayerSetuper {
  public:
    static constexpr const char* MainPanel = "Canvas/Game/Main/";
    static constexpr const char* CharacterControls = "Canvas/Game/Controls/Character/";
    /// The vehicle panels that carry a transform button and a get-out button.
    static constexpr std::array<UI::ControlsType, 5> allControlsPanels = {
        UI::ControlsType::Moto, UI::ControlsType::Car, UI::ControlsType::Copter, UI::ControlsType::Mech,
        UI::ControlsType::Tank};

    /// The camera follows the model's player. `uiObject` defaults to the game interface's object.
    static void SetUpManagers(PlayerSetuperHelper& model, engine::GameObject* uiObject = nullptr);
    /// The model takes the default model's displays and shows the buttons of its abilities; a
    /// model that can transform shows transform buttons in place of the get-in and get-out ones.
    static void SetUpUI(PlayerSetuperHelper& model, PlayerSetuperHelper& defaultModel,
                        engine::GameObject* uiObject = nullptr);

  private:
    static engine::GameObject* InterfaceObject(engine::GameObject* uiObject);
    static void ShowControlsButtons(const PlayerSetuperHelper& model, engine::GameObject* ui);
};

}  // namespace Game::GlobalComponent
