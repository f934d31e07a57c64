#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Ref.h"
#include "input/ControlPanel.h"
#include "input/Joystick.h"
#include "input/TouchPad.h"

namespace Game::UI {

class Joystick;
/// The controls of the parachute kind: a look pad and the move stick. Registers as the static
/// instance when created.
class ParachuteControlPanel : public ControlPanel, public Game::Core::SceneSingleton<ParachuteControlPanel> {
  public:
    static constexpr const char* ClassName = "ParachuteControlPanel";
    static constexpr const char* NotInitializedText = "Parachute Panel is not initialized";

    engine::Ref<TouchPad> RotatePad;
    engine::Ref<Joystick> MoveJoystick;

    void OnOpen() override { SetComponentActiveStatus(true); }
    void OnClose() override { SetComponentActiveStatus(false); }
    /// The parachute has no get-out button.
    void DefferedGetOutButtonActivate() {}
    /// Enables or disables the look pad and the move stick together.
    void SetComponentActiveStatus(bool active);

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
};

}  // namespace Game::UI
