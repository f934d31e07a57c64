#pragma once
#include <cstdint>
#include <string>

namespace engine {

struct JsonNode;

/// Numbers of stored text: a number node read as a declared numeric type. Integers accept an
/// integral literal within range ("5", "5.0", "5E0"); floats and doubles also accept the strings
/// "NaN", "Infinity" and "-Infinity", and read out-of-range literals as infinity or zero.
class JsonNumber {
  public:
    static bool ToInt32(const JsonNode& node, std::int32_t& out);
    static bool ToInt64(const JsonNode& node, std::int64_t& out);
    static bool ToFloat(const JsonNode& node, float& out);
    static bool ToDouble(const JsonNode& node, double& out);
    /// Invariant-culture parse of a whole text ("0.3", "1E-05", " 2 "); false when it is not a number.
    static bool ParseDouble(const std::string& text, double& out);
    static bool ParseFloat(const std::string& text, float& out);
    static bool ParseInt64(const std::string& text, std::int64_t& out);
    /// The name of a non-finite value as the writer spells it, or false for other text.
    static bool NonFinite(const std::string& text, double& out);
};

}  // namespace engine
