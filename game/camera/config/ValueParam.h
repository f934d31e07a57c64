#pragma once
#include <string>

#include "camera/config/Param.h"
#include "engine/base/Math.h"

namespace Game::Character::Config {

/// A parameter whose payload is one `value`: truth values and texts take the target's value at
/// once in a blend, vectors blend componentwise along the easing curve.
template <class T, ConfigValue K>
class ValueParam : public Param {
  public:
    static constexpr ConfigValue Kind = K;
    ValueParam() = default;
    explicit ValueParam(T v) : value(std::move(v)) {}

    ConfigValue Type() const override { return Kind; }
    engine::JsonList Serialize() const override;
    void Deserialize(const engine::JsonList& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override { value = ParamCast<ValueParam>(p).value; }
    std::unique_ptr<Param> Clone() const override { return std::make_unique<ValueParam>(*this); }

    /// Default false, empty or the zero vector.
    T value{};
};

extern template class ValueParam<bool, ConfigValue::Bool>;
extern template class ValueParam<std::string, ConfigValue::String>;
extern template class ValueParam<engine::Vector2, ConfigValue::Vector2>;
extern template class ValueParam<engine::Vector3, ConfigValue::Vector3>;

}  // namespace Game::Character::Config
