#pragma once
#include "core/QualityManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Game::GlobalComponent::Quality {

/// A settings button of one quality step: shows its on or off state object as the stored step
/// changes, and selects its step when pressed.
class QualityButton : public engine::Component {
  public:
    /// Apply the step at once (behind the waiting panel) rather than at the next scene start.
    bool ApplyNow = false;
    /// The step this button selects.
    QualityLvls QualityLvl = QualityLvls::Low;
    /// Shown while this button's step is the stored one.
    engine::Ref<engine::GameObject> OnStateObject;
    /// Shown while it is not.
    engine::Ref<engine::GameObject> OffStateObject;

    /// Shows OnStateObject exactly when the stored step is this button's, OffStateObject otherwise.
    void UpdateButtonState();
    /// The button's action: QualityManager::ChangeQuality(QualityLvl, ApplyNow).
    void SetQualityLvl();

    void OnCreate() override;
    void OnEnable() override { UpdateButtonState(); }
    void OnDestroy() override;
};

}  // namespace Game::GlobalComponent::Quality
