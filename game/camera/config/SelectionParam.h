#pragma once
#include <string>
#include <vector>

#include "camera/config/Param.h"

namespace Game::Character::Config {

/// A choice among texts: an index into its own option list. Blends and Set copy only the index;
/// the options stay.
class SelectionParam : public Param {
  public:
    static constexpr ConfigValue Kind = ConfigValue::Selection;
    SelectionParam() = default;
    SelectionParam(int i, std::vector<std::string> options) : index(i), value(std::move(options)) {}

    ConfigValue Type() const override { return Kind; }
    engine::JsonList Serialize() const override;
    void Deserialize(const engine::JsonList& list) override;
    void Interpolate(const Param& p0, const Param& p1, float t) override;
    void Set(const Param& p) override;
    std::unique_ptr<Param> Clone() const override;

    /// The position of the first option equal to val (exact, case-sensitive), or -1.
    int Find(const std::string& val) const;
    /// The option at index; none when index lies outside the list.
    const std::string* Selected() const;

    /// The chosen option's position; default 0.
    int index = 0;
    /// The options, in order.
    std::vector<std::string> value;
};

}  // namespace Game::Character::Config
