/*
 * Converts enumeration values to and from stored text by scanning enumMembers in table order. When
 * two names share a value, the earlier one is written, yet both are accepted on reading.
 */
#include "engine/storage/JsonType.h"

#include "engine/storage/JsonNode.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/JsonWriter.h"

namespace engine {

std::string JsonType::EnumName(std::int64_t value) const {
    for (const auto& [name, member] : enumMembers)
        if (member == value) return name;
    return std::to_string(value);
}

bool JsonType::EnumValue(const std::string& name, std::int64_t& out) const {
    for (const auto& [member, value] : enumMembers) {
        if (member == name) {
            out = value;
            return true;
        }
    }
    return false;
}

void JsonType::WriteEnum(JsonWriter& w, std::int64_t value) const {
    for (const auto& [name, member] : enumMembers)
        if (member == value) return w.String(name);
    w.Int(value);
}

bool JsonType::ReadEnum(const JsonNode& body, std::int64_t& out) const {
    // A string is looked up as a member name and not parsed, so digits count here just when they
    // come as a JSON number.
    if (body.IsString()) return EnumValue(body.text, out);
    return JsonNumber::ToInt64(body, out);
}

}  // namespace engine
