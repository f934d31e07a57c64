#include "engine/storage/JsonConvert.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The shortest text that reads back as the same value ("0.3" for 0.3f).
template <class F>
std::string ShortestText(F value) {
    // to_chars would spell these "inf" and "nan", which JsonNumber does not read.
    if (!std::isfinite(value)) return JsonWriter::FormatDouble(value);
    char buffer[40];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // An exponent is written with a capital letter, so 1e-05 becomes "1E-05".
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

}  // namespace

std::optional<bool> JsonConvert::ToBool(const JsonValue& v) {
    if (v.GetKind() == JsonValue::Kind::Bool) return v.AsBool();
    if (v.GetKind() == JsonValue::Kind::String) {
        std::string text = Lower(v.AsString());
        // " true " gives begin 1 and end 4, hence a substring of 4 characters; blank text becomes
        // empty and converts to nothing.
        std::size_t begin = text.find_first_not_of(" \t\r\n"), end = text.find_last_not_of(" \t\r\n");
        text = begin == std::string::npos ? "" : text.substr(begin, end - begin + 1);
        if (text == "true") return true;
        if (text == "false") return false;
        // Numeric text is not a bool: the string "1" gives none, while the number 1 gives true.
        return std::nullopt;
    }
    auto d = ToDouble(v);
    return d ? std::optional<bool>(*d != 0 || std::isnan(*d)) : std::nullopt;
}

std::optional<std::int64_t> JsonConvert::ToInteger(const JsonValue& v) {
    switch (v.GetKind()) {
        case JsonValue::Kind::Bool:
            return v.AsBool() ? 1 : 0;
        case JsonValue::Kind::Int32:
            return v.AsInt32();
        case JsonValue::Kind::Int64:
            return v.AsInt64();
        case JsonValue::Kind::Enum:
            return v.EnumValue();
        case JsonValue::Kind::String: {
            std::int64_t out = 0;
            // The whole text must be an integer literal: the string "2.5" gives none, while the
            // double 2.5 rounds to 2.
            return JsonNumber::ParseInt64(v.AsString(), out) ? std::optional<std::int64_t>(out)
                                                             : std::nullopt;
        }
        case JsonValue::Kind::Float:
        case JsonValue::Kind::Double: {
            double rounded = std::nearbyint(*ToDouble(v));  // the default mode rounds half to even
            // Written as a negated range test so that NaN, which fails every comparison, is
            // rejected too. The upper bound is exclusive because 2^63 itself does not fit, and
            // casting a value out of range is undefined.
            if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0)) return std::nullopt;
            return std::int64_t(rounded);
        }
        default:
            return std::nullopt;
    }
}

std::optional<double> JsonConvert::ToDouble(const JsonValue& v) {
    switch (v.GetKind()) {
        case JsonValue::Kind::Bool:
            return v.AsBool() ? 1.0 : 0.0;
        case JsonValue::Kind::Int32:
            return double(v.AsInt32());
        case JsonValue::Kind::Int64:
            return double(v.AsInt64());
        case JsonValue::Kind::Enum:
            return double(v.EnumValue());
        case JsonValue::Kind::Float:
            return double(v.AsFloat());
        case JsonValue::Kind::Double:
            return v.AsDouble();
        case JsonValue::Kind::String: {
            double out = 0;
            return JsonNumber::ParseDouble(v.AsString(), out) ? std::optional<double>(out) : std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

std::optional<std::string> JsonConvert::ToText(const JsonValue& v) {
    switch (v.GetKind()) {
        case JsonValue::Kind::String:
            return v.AsString();
        case JsonValue::Kind::Bool:
            return std::string(v.AsBool() ? "True" : "False");
        case JsonValue::Kind::Int32:
            return std::to_string(v.AsInt32());
        case JsonValue::Kind::Int64:
            return std::to_string(v.AsInt64());
        case JsonValue::Kind::Float:
            // Stays a float on purpose: widened to double first, 0.3f would print as
            // 0.30000001192092896.
            return ShortestText(v.AsFloat());
        case JsonValue::Kind::Double:
            return ShortestText(v.AsDouble());
        case JsonValue::Kind::Enum:
            return v.EnumName();
        default:
            return std::nullopt;
    }
}

std::optional<std::int64_t> JsonConvert::ToEnumValue(const JsonValue& v, const JsonType& type) {
    if (v.GetKind() == JsonValue::Kind::String) {
        std::int64_t out = 0;
        return type.EnumValue(v.AsString(), out) ? std::optional<std::int64_t>(out) : std::nullopt;
    }
    // Must come before ToInteger, which would round 1.5 to 2 and so pick a member.
    if (v.GetKind() == JsonValue::Kind::Float || v.GetKind() == JsonValue::Kind::Double) return std::nullopt;
    return ToInteger(v);
}

}  // namespace engine
