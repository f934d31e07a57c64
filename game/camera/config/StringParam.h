#pragma once
#include <string>

#include "camera/config/Param.h"

namespace Game::Character::Config {

/// A text; a blend takes the target's text at once.
class StringParam : public Param {
  public:
    static constexpr ConfigValue Kind = ConfigValue::String;
    StringParam() = default;
    explicit StringParam(std::string v) : value(std::move(v)) {}

    ConfigValue Type() const override { return Kind; }
    engine::JsonList Serialize() const override;
    void Deserialize(const engine::JsonList& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;

    std::string value;
};

}  // namespace Game::Character::Config
