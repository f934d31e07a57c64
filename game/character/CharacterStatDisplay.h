#pragma once
#include "engine/scene/Component.h"

namespace Game::Character::Stats {

/// The on-screen display of a CharacterStat (a bar or a number). The stat pushes its values in;
/// the display never reads the stat. Concrete displays draw `current` and react to changes.
class CharacterStatDisplay : public engine::Component {
  public:
    /// The shown value.
    float current = 0.f;
    /// The shown maximum; default 100.
    float max = 100.f;
    /// Redraw on a timer (scene data).
    bool DoSlowUpdate = false;
    /// Seconds between two timed redraws; default 0.5.
    float SlowUpdateRate = 0.5f;

    /// Starts the timed redraw when asked, the first one after one period.
    void OnCreate() override;

    /// current = value, clamped to [0, max] when max > 0; then redraws.
    virtual void SetCurrent(float value);
    /// A new maximum when max > 0, then SetCurrent(current).
    void Setup(float max, float current);
    /// A new maximum when value > 0.
    virtual void SetMax(float value);
    /// The timed redraw.
    void SlowUpdate() { UpdateDisplayValue(); }

    /// Draws `current`.
    virtual void UpdateDisplayValue() = 0;
    /// Told the requested amount of every Change, after SetCurrent, so a bar can blink.
    virtual void OnChanged(float amount) = 0;
};

}  // namespace Game::Character::Stats
