/*
 * Keeps a slider's value between its ends and notifies listeners only when the stored value really
 * changes.
 */
#include "engine/ui/Slider.h"

#include <algorithm>

namespace engine {

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    // The inner max keeps the bounds ordered, as std::clamp requires: with ends 5 and 2 the value
    // becomes 5.
    value_ = std::clamp(v, minValue, std::max(minValue, maxValue));
}

void Slider::SetMaxValue(float v) {
    maxValue = v;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0.f;
}

}  // namespace engine
