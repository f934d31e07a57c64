#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "input/ControlPanel.h"
#include "input/TouchPad.h"

namespace Game::UI {

/// The controls of the drop-ship kind: a look pad and the get-out button. Registers as the
/// static instance when created.
class DropShipControlPanel : public ControlPanel, public Game::Core::SceneSingleton<DropShipControlPanel> {
  public:
    static constexpr const char* ClassName = "DropShipControlPanel";
    static constexpr const char* NotInitializedText = "DropShip Panel is not initialized";

    engine::Ref<TouchPad> RotatePad;
    engine::Ref<engine::GameObject> GetOutButton;

    /// Enables the look pad and shows the get-out button.
    void OnOpen() override;
    /// Disables the look pad and hides the get-out button.
    void OnClose() override;
    /// Shows the get-out button.
    void DefferedGetOutButtonActivate();
    /// Enables or disables the look pad.
    void SetComponentActiveStatus(bool active);

    void OnCreate() override { RegisterInstance(*this); }
    void OnDestroy() override { UnregisterInstance(*this); }
};

}  // namespace Game::UI
