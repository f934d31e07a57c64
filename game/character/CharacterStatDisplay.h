#pragma once
#include "engine/scene/Component.h"

namespace Game::Character::Stats {

/// The on-screen display of a CharacterStat (a bar or a number). This base keeps the shown
/// values; concrete displays override SetCurrent and OnChanged to draw and to blink.
class CharacterStatDisplay : public engine::Component {
  public:
    /// The shown value.
    float current = 0.f;
    /// The shown maximum; default 100.
    float max = 100.f;

    /// Shows a new maximum.
    virtual void SetMax(float value) { max = value; }
    /// Shows a value (no blink).
    virtual void SetCurrent(float value) { current = value; }
    /// Told the requested amount of every Change, after SetCurrent, so a bar can blink.
    virtual void OnChanged(float /*amount*/) {}
};

}  // namespace Game::Character::Stats
