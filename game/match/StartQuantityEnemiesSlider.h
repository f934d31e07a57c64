#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Slider;
}

namespace Game::UI {

/// The menu's slider of the number of match participants (50 to 150, stored in the profile).
class StartQuantityEnemiesSlider : public engine::Component {
  public:
    /// The slider of the newest one created; empty once it is gone.
    static inline engine::Ref<engine::Slider> QuantitySlider;

    /// Shows the stored count on the slider, when there is one.
    static void UpdateValue();
    /// The slider moved: stores the count truncated to a whole number (the store clamps it to
    /// 50..150 and shows what it stored).
    void ChangeQuantity(float quantity);

    void OnCreate() override;
    void OnStart() override;
};

}  // namespace Game::UI
