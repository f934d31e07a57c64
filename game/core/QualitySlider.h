#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"

namespace Game::GlobalComponent::Quality {

/// The settings slider of the far clipping distance, 100 to 650 world units, showing the stored
/// distance.
class QualitySlider : public engine::Component {
  public:
    /// Apply a change at once through the scene's QualityManager rather than only storing it.
    bool ApplyNow = false;
    /// The slider on this object or among its children, found when created; may be empty.
    engine::Ref<engine::Slider> slider;

    /// The slider shows the stored far clipping distance (clamped to its range).
    void UpdateSlider();
    /// The slider's change action: with ApplyNow QualityManager::Instance().ChangeCameraCliping,
    /// otherwise only the distance cut toward zero is stored.
    void ChangeValue(float value);

    void OnCreate() override;
    void OnEnable() override { UpdateSlider(); }
    void OnDestroy() override;
};

}  // namespace Game::GlobalComponent::Quality
