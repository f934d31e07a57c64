#pragma once
#include "core/SoundManager.h"
#include "engine/scene/Component.h"

/// The settings slider of one volume: shows the stored value when created.
class SoundSliderController : public engine::Component {
  public:
    SoundManager::SoundType SoundType = SoundManager::SoundType::Sound;

    void OnCreate() override;
};
