#pragma once
#include <string>

#include "camera/config/Param.h"

namespace Game::Character::Config {

/// Checked reading of a value list's elements; each throws ParamFormatError naming the kind
/// and the position when the element is missing or has the wrong type.
class ParamList {
  public:
    ParamList(const engine::JsonList& list, ConfigValue kind, std::size_t length);

    /// A number (any width) as float.
    float Float(std::size_t i) const;
    bool Bool(std::size_t i) const;
    /// A number that fits a 32-bit integer.
    int Int(std::size_t i) const;
    const std::string& Text(std::size_t i) const;
    std::size_t Size() const { return list_.size(); }

  private:
    [[noreturn]] void Fail(std::size_t i, const char* wanted) const;

    const engine::JsonList& list_;
    ConfigValue kind_;
};

}  // namespace Game::Character::Config
