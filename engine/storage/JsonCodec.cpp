/*
 * Writes and reads the general value, whose type is known only at run time. Writing switches on
 * the held kind and passes the value to the codec of that type with the tag on, or to
 * WriteRegistered for enumerations and records. Reading goes by the "$type" member: a tagged node
 * is built by the registry entry of that tag, an untagged one by its JSON kind.
 */
#include "engine/storage/JsonCodec.h"

namespace engine {

void JsonCodec<JsonValue>::Write(JsonWriter& w, const JsonValue& v) {
    using Kind = JsonValue::Kind;
    switch (v.GetKind()) {
        case Kind::Null:
            return w.Null();
        case Kind::Bool:
            return JsonWriteValue<bool>(w, v.AsBool(), true);
        case Kind::Int32:
            return JsonWriteValue<std::int32_t>(w, v.AsInt32(), true);
        case Kind::Int64:
            return JsonWriteValue<std::int64_t>(w, v.AsInt64(), true);
        case Kind::Float:
            return JsonWriteValue<float>(w, v.AsFloat(), true);
        case Kind::Double:
            return JsonWriteValue<double>(w, v.AsDouble(), true);
        case Kind::String:
            return JsonWriteValue<std::string>(w, v.AsString(), true);
        case Kind::List:
            return JsonWriteValue<JsonList>(w, v.AsList(), true);
        case Kind::Map:
            return JsonWriteValue<JsonMap>(w, v.AsMap(), true);
        case Kind::Enum:
        case Kind::Record:
            return WriteRegistered(w, v);
    }
}

void JsonCodec<JsonValue>::WriteRegistered(JsonWriter& w, const JsonValue& v) {
    const JsonType& type = *v.Type();
    w.BeginObject();
    // An enumeration is a bare value, so it needs "$content" beside its tag; a record's fields
    // stand next to "$type" directly.
    if (type.form != JsonForm::Object) w.Name("$content");
    if (type.IsEnum())
        type.WriteEnum(w, v.EnumValue());
    else
        type.writeBody(w, v.RecordObject());
    w.Name("$type");
    w.String(type.tag);
    w.EndObject();
}

bool JsonCodec<JsonValue>::Read(const JsonNode& n, JsonReadContext& ctx, JsonValue& out) {
    int tag = n.IsObject() ? n.TagIndex() : -1;
    out = tag >= 0 ? BuildTagged(n, ctx) : BuildUntagged(n, ctx);
    // Any node counts as read; one that cannot be built has become null.
    return true;
}

JsonValue JsonCodec<JsonValue>::BuildTagged(const JsonNode& n, JsonReadContext& ctx) {
    const JsonType* type = JsonTypeRegistry::Instance().FindByTag(n.items[n.TagIndex()].text);
    // A tag the registry does not know, or cannot build from, gives null rather than an error.
    if (!type || !type->buildGeneral) return {};
    const JsonNode& body = type->form == JsonForm::Object ? n : JsonReadContext::Content(n);
    if (&body == &n && type->form != JsonForm::Object) return {};  // a wrapped value without content
    return type->buildGeneral(body, ctx);
}

JsonValue JsonCodec<JsonValue>::BuildUntagged(const JsonNode& n, JsonReadContext& ctx) {
    switch (n.kind) {
        case JsonNode::Kind::Null:
            return {};
        case JsonNode::Kind::Bool:
            return JsonValue(n.boolean);
        case JsonNode::Kind::String:
            return JsonValue(n.text);
        case JsonNode::Kind::Number: {
            std::int64_t integer = 0;
            // With no tag to narrow it, 5 becomes an Int64. A whole number that ParseInt64 refuses
            // falls through to a double.
            if (n.integer && JsonNumber::ParseInt64(n.text, integer)) return JsonValue(integer);
            double value = 0;
            JsonNumber::ParseDouble(n.text, value);
            return JsonValue(value);
        }
        case JsonNode::Kind::Array: {
            JsonList list;
            // Elements are read as general values in turn, so tagged objects inside an untagged
            // array still get their types.
            JsonCodec<JsonList>::Read(n, ctx, list);
            return JsonValue(std::move(list));
        }
        case JsonNode::Kind::Object:
            break;
    }
    return {};  // an object without a tag names no type, so nothing is built
}

}  // namespace engine
