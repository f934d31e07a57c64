/*
 * Follows "$ref" links to nodes registered by "$id" while a document is being read, and limits the
 * work this can cause. Enter resolves a node and pushes the result on path_, and Leave pops it;
 * Content and IsMetadata separate wrapper members from data.
 */
#include "engine/storage/JsonReadContext.h"

#include <algorithm>

#include "engine/storage/JsonError.h"

namespace engine {

// Scales with the document: 10 nodes allow 100040 calls to Enter, so references that multiply are
// cut off.
JsonReadContext::JsonReadContext(const JsonNode& root) : budget_(100000 + 4 * root.CountNodes()) {}

bool JsonReadContext::IdText(const JsonNode* id, std::string& out) {
    if (!id || (id->kind != JsonNode::Kind::String && id->kind != JsonNode::Kind::Number)) return false;
    out = id->text;
    return true;
}

const JsonNode* JsonReadContext::Enter(const JsonNode& node) {
    if (++depth_ > MaxDepth) throw JsonError("JSON: value nested too deeply");
    if (budget_ == 0) throw JsonError("JSON: document too large once its references are expanded");
    --budget_;
    const JsonNode* target = &node;
    std::string id;
    if (node.IsObject() && IdText(node.StringMember("$ref"), id)) {
        auto found = ids_.find(id);
        // Only objects already entered are known, so a reference ahead of its "$id" gives nullptr.
        if (found == ids_.end()) return nullptr;
        target = found->second;
        // The target is still open further up, so following it would never end.
        if (std::find(path_.begin(), path_.end(), target) != path_.end()) return nullptr;
    } else if (node.IsObject() && IdText(node.Member("$id"), id)) {
        ids_[id] = &node;
    }
    path_.push_back(target);
    return target;
}

void JsonReadContext::Leave() {
    path_.pop_back();
    --depth_;
}

const JsonNode& JsonReadContext::Content(const JsonNode& node) {
    if (!node.IsObject()) return node;
    if (const JsonNode* content = node.Member("$content")) return *content;
    if (const JsonNode* values = node.Member("$values")) return *values;
    return node;
}

bool JsonReadContext::IsMetadata(const JsonNode& object, std::size_t i, int tagIndex) {
    if (int(i) == tagIndex) return true;
    const std::string& name = object.names[i];
    return (name == "$id" || name == "$ref") && object.items[i].IsString();
}

}  // namespace engine
