#pragma once
#include "camera/config/Param.h"

namespace Game::Character::Config {

/// A float with the bounds of the editing window's slider; value, min and max all blend along
/// the easing curve. Nothing but the slider clamps value.
class RangeParam : public Param {
  public:
    static constexpr ConfigValue Kind = ConfigValue::Range;
    RangeParam() = default;
    RangeParam(float v, float lo, float hi) : value(v), min(lo), max(hi) {}

    ConfigValue Type() const override { return Kind; }
    engine::JsonList Serialize() const override;
    void Deserialize(const engine::JsonList& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;

    float value = 0.f;
    /// Lower slider bound.
    float min = 0.f;
    /// Upper slider bound.
    float max = 0.f;
};

}  // namespace Game::Character::Config
