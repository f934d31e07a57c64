#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/storage/JsonValue.h"

namespace engine {

class JsonWriter;
class JsonReadContext;
struct JsonNode;

/// How a value is laid out in stored text.
enum class JsonForm {
    /// Written as a JSON object (records, text-keyed dictionaries); a tag is an extra last "$type".
    Object,
    /// Any other value; a tag wraps it as {"$content": value, "$type": tag}.
    Wrapped,
    /// The general value: always written with the tag of what it holds.
    General,
};

/// A type the reader can build by its tag and the writer can write from a general value.
struct JsonType {
    std::string tag;
    std::type_index cppType = typeid(void);
    JsonForm form = JsonForm::Wrapped;
    /// Member table of an enumeration (empty for other types).
    std::vector<std::pair<std::string, std::int64_t>> enumMembers;
    /// Writes the untagged body: the members of an object-form value (no braces), else the value.
    std::function<void(JsonWriter&, const void* object)> writeBody;
    /// Reads the untagged body into an existing instance; false when the node does not fit.
    std::function<bool(const JsonNode& body, JsonReadContext&, void* object)> readBody;
    /// Builds a general value holding the type from an untagged body (null when it does not fit).
    std::function<JsonValue(const JsonNode& body, JsonReadContext&)> buildGeneral;

    bool IsEnum() const { return !enumMembers.empty(); }
    /// The member name of an enumeration value, or its decimal digits when it has none.
    std::string EnumName(std::int64_t value) const;
    /// The value of a member name; false when there is none.
    bool EnumValue(const std::string& name, std::int64_t& out) const;
    /// Writes an enumeration value: its member name, or its digits when it has none.
    void WriteEnum(JsonWriter& w, std::int64_t value) const;
    /// Reads an enumeration value from a member name or an integer; false for anything else.
    bool ReadEnum(const JsonNode& body, std::int64_t& out) const;
};

}  // namespace engine
