#pragma once
#include "camera/config/Param.h"
#include "engine/base/Math.h"

namespace Game::Character::Config {

/// A 3D vector; blends componentwise along the easing curve.
class Vector3Param : public Param {
  public:
    static constexpr ConfigValue Kind = ConfigValue::Vector3;
    Vector3Param() = default;
    explicit Vector3Param(const engine::Vector3& v) : value(v) {}

    ConfigValue Type() const override { return Kind; }
    engine::JsonList Serialize() const override;
    void Deserialize(const engine::JsonList& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;

    engine::Vector3 value{0.f};
};

}  // namespace Game::Character::Config
