#pragma once
#include "camera/config/Param.h"
#include "engine/base/Math.h"

namespace Game::Character::Config {

/// A 2D vector; blends componentwise along the easing curve.
class Vector2Param : public Param {
  public:
    static constexpr ConfigValue Kind = ConfigValue::Vector2;
    Vector2Param() = default;
    explicit Vector2Param(const engine::Vector2& v) : value(v) {}

    ConfigValue Type() const override { return Kind; }
    engine::JsonList Serialize() const override;
    void Deserialize(const engine::JsonList& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;

    engine::Vector2 value{0.f};
};

}  // namespace Game::Character::Config
