#pragma once
#include "core/SceneSingleton.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "input/BikeControlPanel.h"

namespace Game::UI {

/// The tank panel: the bicycle panel's behaviour plus the gun's reload indicator. Registers as
/// the static instance when created.
class TankControlPanel : public BikeControlPanel, public Game::Core::SceneSingleton<TankControlPanel> {
  public:
    static constexpr const char* ClassName = "TankControlPanel";

    /// The tank gun's reload indicator.
    engine::Ref<engine::Image> ReloadIndicator;

    void OnCreate() override;
    void OnDestroy() override { UnregisterInstance(*this); }
};

}  // namespace Game::UI
