#pragma once
#include <stdexcept>
#include <string>

namespace engine {

/// Raised by the JSON reader for empty or malformed text and for documents beyond its limits
/// (nesting depth, reference expansion). Mapping a well-formed document onto a type never raises it.
class JsonError : public std::runtime_error {
  public:
    explicit JsonError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
