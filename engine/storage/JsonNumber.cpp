/*
 * Reads numbers from text the same way whatever the process locale is. The Parse functions take
 * raw text, trim it and insist that all of it is consumed; the To functions take a parsed node,
 * check its kind and pass its literal on to them. On failure they return false, and the output may
 * already have been written.
 */
#include "engine/storage/JsonNumber.h"

#include <locale.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/storage/JsonNode.h"

namespace engine {
namespace {

// Created once on first use and kept for the life of the process; it fixes the decimal point as
// '.'.
locale_t CLocale() {
    static locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

std::string Trimmed(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return {};
    std::size_t end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Plain decimal notation only: strtod also takes hex, "inf" and "nan", which the text never holds.
bool LooksDecimal(const std::string& text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    return true;
}

bool IntegralDouble(const JsonNode& node, double limitLow, double limitHigh, double& out) {
    if (node.kind != JsonNode::Kind::Number) return false;
    if (!JsonNumber::ParseDouble(node.text, out)) return false;
    // A literal such as 1E999 reads as infinity, which equals its own floor, so the limits are
    // what reject it.
    return out == std::floor(out) && out >= limitLow && out <= limitHigh;
}

}  // namespace

bool JsonNumber::ParseDouble(const std::string& text, double& out) {
    std::string t = Trimmed(text);
    // Has to precede LooksDecimal, which refuses the letters of these names.
    if (NonFinite(t, out)) return true;
    if (!LooksDecimal(t)) return false;
    char* end = nullptr;
    out = strtod_l(t.c_str(), &end, CLocale());
    // LooksDecimal checks characters, not their order: "1-2" passes it, but strtod stops after the
    // 1 and the text is refused here.
    return end == t.c_str() + t.size();
}

bool JsonNumber::ParseFloat(const std::string& text, float& out) {
    std::string t = Trimmed(text);
    double special = 0;
    if (NonFinite(t, special)) return out = float(special), true;
    if (!LooksDecimal(t)) return false;
    char* end = nullptr;
    // Parsed directly as float, since going through double could round twice.
    out = strtof_l(t.c_str(), &end, CLocale());
    return end == t.c_str() + t.size();
}

bool JsonNumber::ParseInt64(const std::string& text, std::int64_t& out) {
    std::string t = Trimmed(text);
    // from_chars takes no leading plus, so it is stepped over; a lone "+" is left in place and
    // fails.
    const char* begin = t.c_str() + (t.size() > 1 && t[0] == '+' ? 1 : 0);
    auto result = std::from_chars(begin, t.c_str() + t.size(), out);
    return result.ec == std::errc() && result.ptr == t.c_str() + t.size();
}

bool JsonNumber::NonFinite(const std::string& text, double& out) {
    if (text == "NaN") return out = std::numeric_limits<double>::quiet_NaN(), true;
    if (text == "Infinity") return out = std::numeric_limits<double>::infinity(), true;
    if (text == "-Infinity") return out = -std::numeric_limits<double>::infinity(), true;
    return false;
}

bool JsonNumber::ToInt64(const JsonNode& node, std::int64_t& out) {
    // Integer literals skip the double, which is exact only up to 2^53: 9007199254740993 would
    // come back as 9007199254740992.
    if (node.kind == JsonNode::Kind::Number && node.integer) return ParseInt64(node.text, out);
    double value = 0;
    // 2^63 is the first double above the range; the lowest value is exactly -2^63.
    if (!IntegralDouble(node, -9223372036854775808.0, 9223372036854774784.0, value)) return false;
    out = std::int64_t(value);
    return true;
}

bool JsonNumber::ToInt32(const JsonNode& node, std::int32_t& out) {
    std::int64_t wide = 0;
    if (!ToInt64(node, wide) || wide < INT32_MIN || wide > INT32_MAX) return false;
    out = std::int32_t(wide);
    return true;
}

bool JsonNumber::ToDouble(const JsonNode& node, double& out) {
    // The name must match exactly, without trimming; a string such as "1.5" is not taken as a
    // number.
    if (node.kind == JsonNode::Kind::String) return NonFinite(node.text, out);
    return node.kind == JsonNode::Kind::Number && ParseDouble(node.text, out);
}

bool JsonNumber::ToFloat(const JsonNode& node, float& out) {
    double special = 0;
    if (node.kind == JsonNode::Kind::String)
        return NonFinite(node.text, special) && (out = float(special), true);
    return node.kind == JsonNode::Kind::Number && ParseFloat(node.text, out);
}

}  // namespace engine
