#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

/// The traffic density slider of the settings: shows the stored pedestrian limit and sets both
/// traffic limits when moved. Registers the slider on its own object or among its children as
/// the density slider when created.
class TrafficSlider : public engine::Component {
  public:
    /// The registered density slider; empty when none.
    static inline engine::Ref<engine::Slider> DensitySlider;

    /// When a density slider is registered, sets its value to the stored pedestrian limit.
    static void UpdteValue();
    /// The slider's change action: both traffic limits set to the density cut to an int.
    void ChangeDensity(float density);

    void OnCreate() override;
};
