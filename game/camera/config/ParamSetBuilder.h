#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "camera/config/Param.h"
#include "engine/base/Math.h"

namespace Game::Character::Config {

/// Builds a parameter set key by key, in the order of the calls.
class ParamSetBuilder {
  public:
    /// A range: value with the slider bounds min and max.
    ParamSetBuilder& Range(const std::string& key, float value, float min, float max);
    ParamSetBuilder& Bool(const std::string& key, bool value);
    ParamSetBuilder& Vector3(const std::string& key, const engine::Vector3& value);
    ParamSetBuilder& Vector2(const std::string& key, const engine::Vector2& value);
    ParamSetBuilder& String(const std::string& key, const std::string& value);
    ParamSetBuilder& Selection(const std::string& key, int index, std::vector<std::string> options);
    /// The set built so far.
    ParamSet Build() { return std::move(set_); }

    /// The sets "Default" (defaults) and then each further name, every one a separate copy.
    static ParamSets Sets(const ParamSet& defaults, std::initializer_list<const char*> further = {});
    /// A separate copy of every parameter of set, in order.
    static ParamSet Copy(const ParamSet& set);
    /// Sets the stored value of the range `key` of set (a further set that differs from
    /// "Default"); std::out_of_range when set lacks the key.
    static void SetRangeValue(ParamSet& set, const std::string& key, float value);

  private:
    ParamSet set_;
};

}  // namespace Game::Character::Config
