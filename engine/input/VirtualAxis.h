#pragma once
#include <string>

namespace engine {

/// A named float that an on-screen control writes and gameplay reads through VirtualInput.
/// The control keeps its axis object; after the registry refused or dropped it, writes to it
/// reach nobody.
class VirtualAxis {
  public:
    explicit VirtualAxis(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    float GetValue() const { return value_; }
    /// Sets the value (no smoothing).
    void Update(float value) { value_ = value; }

  private:
    std::string name_;
    float value_ = 0.f;
};

}  // namespace engine
