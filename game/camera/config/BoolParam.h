#pragma once
#include "camera/config/Param.h"

namespace Game::Character::Config {

/// A truth value; a blend takes the target's value at once.
class BoolParam : public Param {
  public:
    static constexpr ConfigValue Kind = ConfigValue::Bool;
    BoolParam() = default;
    explicit BoolParam(bool v) : value(v) {}

    ConfigValue Type() const override { return Kind; }
    engine::JsonList Serialize() const override;
    void Deserialize(const engine::JsonList& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;

    /// Default false.
    bool value = false;
};

}  // namespace Game::Character::Config
