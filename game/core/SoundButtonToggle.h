#pragma once
#include "core/SoundManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

/// The settings switch of one volume: on while the volume is above 0. Turning it off silences the
/// volume; turning it on brings back the stored level, or half volume when that was silence.
/// It handles the changes of the toggle next to it.
class SoundButtonToggle : public engine::Component {
  public:
    /// The slider of the same volume, kept in step when the toggle silences or restores it.
    engine::Ref<engine::Slider> ValueSlider;
    SoundManager::SoundType Type = SoundManager::SoundType::Sound;

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    /// The toggle's change handler.
    void ToggleAction(bool isChecked);

  private:
    /// Shows the state of `value` without acting on it: the volume listeners run before the new
    /// value is stored, so acting here would read the old one.
    void ShowValue(float value);

    engine::Ref<engine::Toggle> toggle_;
};
