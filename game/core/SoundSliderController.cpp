/*
 * Sets a slider to its volume's stored value on creation, ignoring mute flags.
 */
#include "core/SoundSliderController.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"

void SoundSliderController::OnCreate() {
    if (engine::Slider* slider = GetComponent<engine::Slider>())
        slider->SetValue(SoundManager::instance().GetValueByType(SoundType));
}
