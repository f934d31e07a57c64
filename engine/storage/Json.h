#pragma once
// The tagged JSON of stored values. Include this header to write and read values:
//   Json::Write(5)              -> {"$content":5,"$type":"System.Int32"}
//   Json::Read(text)            -> the general value named by the outermost tag
//   Json::ReadAs<Loadout>(text) -> the text read as a declared type (tags only where types differ)
// Tags of containers: "List<E>" for a list of E, "Dictionary<K,V>" for a map, made from the
// element tags ("List<System.Object>", "Dictionary<System.String,System.Object>",
// "Dictionary<System.String,System.Single>", "Dictionary<System.Int32,System.Int32>").
// Infinities and not-a-number are the strings "Infinity", "-Infinity" and "NaN".
// A "$ref" reads as a copy of the earlier object with that "$id"; a reference to an object still
// being read (a cycle) or to an unknown id reads as none.
#include <string>
#include <string_view>

#include "engine/storage/JsonCodec.h"
#include "engine/storage/JsonError.h"
#include "engine/storage/JsonParser.h"

namespace engine {

class Json {
  public:
    /// The text of value written as the general object type: the outermost value carries its tag.
    template <class T>
    static std::string Write(const T& value) {
        JsonWriter w;
        JsonWriteValue<T>(w, value, true);
        return w.Take();
    }

    /// Parses text and builds the value named by the outermost tag. Throws JsonError for empty or
    /// malformed text; a well-formed text that names no known type, or does not fit it, reads as
    /// null (or as much of the value as fits).
    static JsonValue Read(std::string_view text) { return ReadAs<JsonValue>(text); }

    /// Parses text and reads it as a T. Throws JsonError for empty or malformed text; problems
    /// mapping it onto T leave the members that did not fit value-initialised.
    template <class T>
    static T ReadAs(std::string_view text) {
        JsonNode root = JsonParser::Parse(text);
        JsonReadContext ctx(root);
        T out{};
        JsonReadValue<T>(root, ctx, out);
        return out;
    }
};

}  // namespace engine
