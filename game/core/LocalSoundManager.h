#pragma once
#include "engine/scene/Component.h"

/// Re-sends the stored volumes when its scene starts, so every listener of the new scene hears
/// both; offers the setters the settings widgets call.
class LocalSoundManager : public engine::Component {
  public:
    void OnStart() override;
    void SetSoundVolume(float value);
    void SetMusicVolume(float value);
};
