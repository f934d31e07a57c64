/*
 * Ties an on/off toggle to one volume in both directions: user changes go to the sound manager and
 * the linked slider, while volume changes come back through a listener and only alter what the
 * toggle shows.
 */
#include "core/SoundButtonToggle.h"

#include "engine/scene/GameObject.h"

void SoundButtonToggle::OnCreate() {
    toggle_ = GetComponent<engine::Toggle>();
    if (engine::Toggle* toggle = toggle_.Get())
        toggle->onValueChanged.Add(this, &SoundButtonToggle::ToggleAction);
    engine::Ref<SoundButtonToggle> self(this);
    SoundManager::instance().AddValueChangeByType(Type, [self](float value) {
        if (SoundButtonToggle* widget = self.Get()) widget->ShowValue(value);
    });
}

void SoundButtonToggle::OnStart() {
    ShowValue(SoundManager::instance().GetValueByType(Type));
}

void SoundButtonToggle::OnDestroy() {
    if (engine::Toggle* toggle = toggle_.Get())
        toggle->onValueChanged.Remove(this, &SoundButtonToggle::ToggleAction);
}

void SoundButtonToggle::ShowValue(float value) {
    if (engine::Toggle* toggle = toggle_.Get()) toggle->SetIsOnWithoutNotify(value > 0.f);
}

void SoundButtonToggle::ToggleAction(bool isChecked) {
    SoundManager& manager = SoundManager::instance();
    float value = 0.f;
    if (isChecked) {
        value = manager.GetValueByType(Type);
        // Switching off stores 0, so switching on right afterwards starts from 0.5. A positive
        // level survives when only a mute made the toggle show off.
        if (value <= 0.f) value = 0.5f;
    }
    manager.SetValueByType(value, Type);
    engine::Slider* slider = ValueSlider.Get();
    if (!slider) return;
    // The slider is moved only when it contradicts the toggle; a position already above 0 is kept
    // when switching on.
    if (!isChecked && slider->value() > 0.f) {
        slider->SetValue(0.f);
    } else if (isChecked && slider->value() == 0.f) {
        slider->SetValue(value);
    }
}
