/*
 * Lookups by name in an object's parallel names and items, scanning from the back so that the last
 * duplicate wins.
 */
#include "engine/storage/JsonNode.h"

namespace engine {

int JsonNode::IndexOf(std::string_view name) const {
    for (int i = int(names.size()) - 1; i >= 0; --i)
        if (names[i] == name) return i;
    return -1;
}

const JsonNode* JsonNode::Member(std::string_view name) const {
    int i = IndexOf(name);
    return i < 0 ? nullptr : &items[i];
}

const JsonNode* JsonNode::StringMember(std::string_view name) const {
    // Skips non-string duplicates: with "$ref": "1" followed by "$ref": 2, the first is returned.
    for (int i = int(names.size()) - 1; i >= 0; --i)
        if (names[i] == name && items[i].IsString()) return &items[i];
    return nullptr;
}

int JsonNode::TagIndex() const {
    for (int i = int(names.size()) - 1; i >= 0; --i)
        if (names[i] == "$type" && items[i].IsString()) return i;
    return -1;
}

std::size_t JsonNode::CountNodes() const {
    // {"a": [1, 2]} counts 4: object, array and two numbers.
    std::size_t n = 1;
    for (const JsonNode& item : items) n += item.CountNodes();
    return n;
}

}  // namespace engine
