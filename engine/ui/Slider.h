#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

/// A value gauge of the interface: a value kept within [minValue, maxValue]. It holds the state
/// the game writes; drawing belongs to the interface toolkit.
class Slider : public Component {
  public:
    /// Lower end; default 0.
    float minValue = 0.f;
    /// Upper end; default 1.
    float maxValue = 1.f;

    /// The object that shows the filled share (its image takes a bar's colour); may be none.
    Ref<GameObject> fillRect;

    /// Raised with the new value whenever SetValue changes it.
    Event<void(float)> onValueChanged;

    float value() const { return value_; }
    /// Stores the value clamped to the ends; raises onValueChanged when it changed.
    void SetValue(float v);
    /// As SetValue, without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    /// A new upper end; the value is clamped again.
    void SetMaxValue(float v);
    /// 0 at the lower end, 1 at the upper end.
    float normalizedValue() const;

  private:
    float value_ = 0.f;
};

}  // namespace engine
