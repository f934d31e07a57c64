#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "input/CharacterControlPanel.h"
#include "input/DelayedGetOutButton.h"

namespace Game::UI {

/// The walking mech's panel: the hero's three sticks, the delayed get-out button, the gun's
/// reload indicator and the two side-turn buttons that only the big-foot model shows. Registers
/// as the static instance when created.
class MechControlPanel : public DelayedGetOutButton,
                         public CharacterSticks,
                         public Game::Core::SceneSingleton<MechControlPanel> {
  public:
    static constexpr const char* ClassName = "MechControlPanel";

    engine::Ref<engine::Image> ReloadIndicator;
    engine::Ref<engine::GameObject> RotateRight;
    engine::Ref<engine::GameObject> RotateLeft;

    /// Shows RotateLeft and RotateRight.
    void EnableToSideRotationButtons();

    void OnCreate() override;
    void OnDestroy() override { UnregisterInstance(*this); }
    void OnOpen() override;
    void OnClose() override;
};

}  // namespace Game::UI
