#pragma once
#include <algorithm>

#include "engine/scene/Component.h"

namespace Game::UI {

/// A value gauge of the interface: a value kept within [minValue, maxValue]. It holds the state
/// the game writes; drawing belongs to the interface toolkit.
class Slider : public engine::Component {
  public:
    /// Lower end; default 0.
    float minValue = 0.f;
    /// Upper end; default 1.
    float maxValue = 1.f;

    float value() const { return value_; }
    /// Stores the value clamped to the ends.
    void SetValue(float v) { value_ = std::clamp(v, minValue, std::max(minValue, maxValue)); }
    /// A new upper end; the value is clamped again.
    void SetMaxValue(float v) {
        maxValue = v;
        SetValue(value_);
    }
    /// 0 at the lower end, 1 at the upper end.
    float normalizedValue() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f;
    }

  private:
    float value_ = 0.f;
};

}  // namespace Game::UI
