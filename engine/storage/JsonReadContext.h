#pragma once
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/storage/JsonNode.h"

namespace engine {

/// The state of one mapping of a parsed document onto types: the objects seen so far by "$id",
/// the path of objects being built (so a "$ref" to an enclosing object, a cycle, reads as none),
/// and limits that keep a hostile document from blowing up the stack or memory through
/// references (both raise JsonError).
class JsonReadContext {
  public:
    /// Values built deeper than this, counting the expansion of references, are rejected.
    static constexpr int MaxDepth = 256;

    /// root: the parsed document; the visit budget grows with its size.
    explicit JsonReadContext(const JsonNode& root);

    /// Visits node: follows a "$ref" to the earlier object of that "$id", records an "$id", and
    /// runs read(resolved node). Returns false without calling read when the reference does not
    /// resolve (unknown id, or an object still being built).
    template <class Read>
    bool Visit(const JsonNode& node, Read&& read) {
        const JsonNode* resolved = Enter(node);
        if (!resolved) return --depth_, false;
        bool ok = read(*resolved);
        Leave();
        return ok;
    }

    /// The value of a wrapped form: the "$content" (or "$values") member of an object that has
    /// one, else the node itself.
    static const JsonNode& Content(const JsonNode& node);
    /// Whether member i of an object is metadata rather than data: the tag, or a string "$id"/"$ref".
    static bool IsMetadata(const JsonNode& object, std::size_t i, int tagIndex);

  private:
    const JsonNode* Enter(const JsonNode& node);
    void Leave();
    static bool IdText(const JsonNode* id, std::string& out);

    std::unordered_map<std::string, const JsonNode*> ids_;
    std::vector<const JsonNode*> path_;
    std::size_t budget_;
    int depth_ = 0;
};

}  // namespace engine
