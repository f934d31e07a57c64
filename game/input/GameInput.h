#pragma once
#include <optional>

#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "input/Input.h"
#include "input/InputFilter.h"

namespace Game::Character {

/// An input preset: a component on the input manager's object that fills the slot array once a
/// frame from the named controls (the game's ThirdPersonInput) or from the kit's input.
class GameInput : public engine::Component {
  public:
    /// Every slot's Valid flag is cleared before the preset runs each frame; the set-up step
    /// turns it on.
    bool ResetInputArray = false;
    /// Smooths the pointer position (10 samples, 0.5).
    std::optional<InputFilter> mouseFilter;
    /// Smooths the move vector (10 samples, 0.6).
    std::optional<InputFilter> padFilter;
    /// Seconds since the last middle mouse button press.
    float doubleClickTimeout = 0.f;

    /// The preset this component is.
    virtual InputPreset PresetType() const = 0;
    /// The set-up step: makes the two filters and turns ResetInputArray on.
    void OnCreate() override;
    /// Fills the slots.
    virtual void UpdateInput(InputArray& inputs) = 0;

    /// Writes `value` and sets Valid, only when the slot is Enabled.
    static void SetInput(InputArray& inputs, InputType type, Input::ValueType value);
    /// The nearest solid point under a screen point along the game camera's ray: false (and the
    /// origin) when the ray hits nothing; true with the origin when it hits only triggers or
    /// ignored colliders.
    static bool FindWaypointPosition(engine::Vector2 screenPoint, engine::Vector3& point);

  protected:
    /// padFilter's smoothed value after adding ("Horizontal", "Vertical") of the kit's input.
    engine::Vector2 SmoothedMove();
    /// Adds the pointer position to mouseFilter and returns the raw position.
    engine::Vector2 SamplePointer();
};

/// The smallest positive float: the kit's threshold for "some input".
inline constexpr float kInputEpsilon = 1.401298e-45f;

}  // namespace Game::Character
