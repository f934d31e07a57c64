#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One value of a parsed JSON document, before it is mapped onto any type.
struct JsonNode {
    enum class Kind : unsigned char { Null, Bool, Number, String, Array, Object };

    Kind kind = Kind::Null;
    bool boolean = false;
    /// Number literal without fraction or exponent.
    bool integer = false;
    /// The literal of a number, or the decoded text of a string (UTF-8).
    std::string text;
    /// Object member names, parallel to items.
    std::vector<std::string> names;
    /// Array elements, or object member values in document order.
    std::vector<JsonNode> items;

    bool IsObject() const { return kind == Kind::Object; }
    bool IsString() const { return kind == Kind::String; }
    /// Index of the last member of that name, or -1 (a repeated member: the last one counts).
    int IndexOf(std::string_view name) const;
    /// The last member of that name, or nullptr.
    const JsonNode* Member(std::string_view name) const;
    /// The last member of that name whose value is a string, or nullptr (metadata such as "$type").
    const JsonNode* StringMember(std::string_view name) const;
    /// Index of the type tag: the last "$type" member holding a string; -1 when untagged.
    int TagIndex() const;
    /// Nodes in this subtree, this one included.
    std::size_t CountNodes() const;
};

}  // namespace engine
