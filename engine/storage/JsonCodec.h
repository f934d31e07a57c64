/*
 * Converts C++ values to and from tagged JSON through one codec per type. JsonWriteValue puts
 * null, "$content" and "$type" around the body a codec writes; JsonReadValue follows references
 * and removes the wrapping before a codec reads. Containers call these two for their elements, so
 * nested types work by recursion. Enumerations and records use the primary template, which
 * forwards to functions that Enum and Record store in JsonTypeRegistry, so they have to be
 * registered before they are written or read.
 */
#pragma once
// How each C++ type is written to and read from stored text. Every codec offers:
//   static JsonForm Form();                       object, wrapped or general (see JsonForm)
//   static std::string Tag();                     the type tag
//   static bool IsNull(const T&);                 written as null
//   static void Write(JsonWriter&, const T&);     the untagged body
//   static bool Read(const JsonNode&, JsonReadContext&, T&);  from the untagged body
// Values of a declared type are written without a tag; JsonWriteValue adds one when asked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/storage/EnumNames.h"
#include "engine/storage/JsonNode.h"
#include "engine/storage/JsonNumber.h"
#include "engine/storage/JsonReadContext.h"
#include "engine/storage/JsonTypeRegistry.h"
#include "engine/storage/JsonValue.h"
#include "engine/storage/JsonWriter.h"

namespace engine {

/// Codec of registered enumerations and records (the registry holds their functions).
template <class T>
struct JsonCodec {
    // A scalar without its own codec, such as unsigned int, stops the build here. Classes and
    // enumerations pass and are looked up at run time.
    static_assert(std::is_enum_v<T> || std::is_class_v<T>, "no JSON codec for this type");
    static const JsonType& Type() { return JsonTypeRegistry::Instance().Require(typeid(T)); }
    static JsonForm Form() { return Type().form; }
    static std::string Tag() { return Type().tag; }
    static bool IsNull(const T&) { return false; }
    // The registry's functions take untyped pointers. The entry was found by typeid(T), so the
    // cast back to T inside them matches.
    static void Write(JsonWriter& w, const T& v) { Type().writeBody(w, &v); }
    static bool Read(const JsonNode& n, JsonReadContext& c, T& out) { return Type().readBody(n, c, &out); }
};

/// Writes v; with tagged, as a value of the general object type (carrying its tag).
template <class T>
void JsonWriteValue(JsonWriter& w, const T& v, bool tagged) {
    using C = JsonCodec<T>;
    // Tested first because the codec of an optional dereferences its value in Write. A null is
    // written bare, even when a tag was asked for.
    if (C::IsNull(v)) return w.Null();
    JsonForm form = C::Form();
    // A general value brings its own tag, so framing it here would tag it twice. A wrapped value
    // without a tag needs no object: an int 5 is just 5.
    if (form == JsonForm::General || (form == JsonForm::Wrapped && !tagged)) return C::Write(w, v);
    // Codecs of the Object form write only their members, not the braces, which lets "$type" join
    // those members below.
    w.BeginObject();
    if (form == JsonForm::Wrapped) w.Name("$content");
    C::Write(w, v);
    if (tagged) {
        w.Name("$type");
        w.String(C::Tag());
    }
    w.EndObject();
}

/// Reads a value declared as T from node (following references, unwrapping "$content").
/// False when the node does not fit; out then holds what was read so far.
template <class T>
bool JsonReadValue(const JsonNode& node, JsonReadContext& ctx, T& out) {
    return ctx.Visit(node, [&](const JsonNode& n) {
        using C = JsonCodec<T>;
        JsonForm form = C::Form();
        // Untagged text passes through Content unchanged, so 5 and {"$content":5} both read as an
        // int. Object and general codecs get the node whole, since they look at its members or tag
        // themselves.
        return C::Read(form == JsonForm::Wrapped ? JsonReadContext::Content(n) : n, ctx, out);
    });
}

/// Codec of the plain scalar types.
template <class T>
struct JsonScalarCodec {
    // A bare scalar has no place for a "$type" member, so a tagged one needs the wrapping object.
    static JsonForm Form() { return JsonForm::Wrapped; }
    static bool IsNull(const T&) { return false; }
};

template <>
struct JsonCodec<std::int32_t> : JsonScalarCodec<std::int32_t> {
    static std::string Tag() { return "System.Int32"; }
    static void Write(JsonWriter& w, std::int32_t v) { w.Int(v); }
    static bool Read(const JsonNode& n, JsonReadContext&, std::int32_t& out) {
        return JsonNumber::ToInt32(n, out);
    }
};

template <>
struct JsonCodec<std::int64_t> : JsonScalarCodec<std::int64_t> {
    static std::string Tag() { return "System.Int64"; }
    static void Write(JsonWriter& w, std::int64_t v) { w.Int(v); }
    static bool Read(const JsonNode& n, JsonReadContext&, std::int64_t& out) {
        return JsonNumber::ToInt64(n, out);
    }
};

template <>
struct JsonCodec<float> : JsonScalarCodec<float> {
    static std::string Tag() { return "System.Single"; }
    static void Write(JsonWriter& w, float v) { w.Float(v); }
    static bool Read(const JsonNode& n, JsonReadContext&, float& out) { return JsonNumber::ToFloat(n, out); }
};

template <>
struct JsonCodec<double> : JsonScalarCodec<double> {
    static std::string Tag() { return "System.Double"; }
    static void Write(JsonWriter& w, double v) { w.Double(v); }
    static bool Read(const JsonNode& n, JsonReadContext&, double& out) {
        return JsonNumber::ToDouble(n, out);
    }
};

template <>
struct JsonCodec<bool> : JsonScalarCodec<bool> {
    static std::string Tag() { return "System.Boolean"; }
    static void Write(JsonWriter& w, bool v) { w.Bool(v); }
    static bool Read(const JsonNode& n, JsonReadContext&, bool& out) {
        // Nothing is converted: a 1 or the text "true" is refused and out keeps its value.
        if (n.kind != JsonNode::Kind::Bool) return false;
        out = n.boolean;
        return true;
    }
};

template <>
struct JsonCodec<std::string> : JsonScalarCodec<std::string> {
    static std::string Tag() { return "System.String"; }
    static void Write(JsonWriter& w, const std::string& v) { w.String(v); }
    static bool Read(const JsonNode& n, JsonReadContext&, std::string& out) {
        // A null counts as a fit and reads as empty text; only an optional string tells the two
        // apart.
        if (n.kind == JsonNode::Kind::Null) return out.clear(), true;
        if (!n.IsString()) return false;
        out = n.text;
        return true;
    }
};

/// The general value: written with the tag of what it holds; read by the tag of the text.
template <>
struct JsonCodec<JsonValue> {
    // This form makes JsonWriteValue call Write directly, whether or not a tag was asked for.
    static JsonForm Form() { return JsonForm::General; }
    static std::string Tag() { return "System.Object"; }
    static bool IsNull(const JsonValue& v) { return v.IsNull(); }
    static void Write(JsonWriter& w, const JsonValue& v);
    static bool Read(const JsonNode& n, JsonReadContext& ctx, JsonValue& out);

  private:
    static void WriteRegistered(JsonWriter& w, const JsonValue& v);
    static JsonValue BuildTagged(const JsonNode& n, JsonReadContext& ctx);
    static JsonValue BuildUntagged(const JsonNode& n, JsonReadContext& ctx);
};

/// A value that may be absent (a class reference in the stored text): none is written as null.
template <class T>
struct JsonCodec<std::optional<T>> {
    // Form and tag are those of T, so the stored text does not show that a value was optional
    // unless it is null.
    static JsonForm Form() { return JsonCodec<T>::Form(); }
    static std::string Tag() { return JsonCodec<T>::Tag(); }
    static bool IsNull(const std::optional<T>& v) { return !v; }
    // Needs a value to be present; JsonWriteValue has already turned none into null.
    static void Write(JsonWriter& w, const std::optional<T>& v) { JsonCodec<T>::Write(w, *v); }
    static bool Read(const JsonNode& n, JsonReadContext& ctx, std::optional<T>& out) {
        if (n.kind == JsonNode::Kind::Null) return out.reset(), true;
        T value{};
        bool ok = JsonCodec<T>::Read(n, ctx, value);
        // Stored even when the read failed, so out holds what was read so far. A number read as an
        // optional bool gives false, not none.
        out = std::move(value);
        return ok;
    }
};

/// A list (or array): a JSON array of its elements, tag "List<element tag>".
template <class T>
struct JsonCodec<std::vector<T>> {
    static JsonForm Form() { return JsonForm::Wrapped; }
    // Built by recursion: a list of lists of std::int32_t is "List<List<System.Int32>>".
    static std::string Tag() { return "List<" + JsonCodec<T>::Tag() + ">"; }
    static bool IsNull(const std::vector<T>&) { return false; }
    static void Write(JsonWriter& w, const std::vector<T>& v) {
        w.BeginArray();
        // The declared element type makes tags needless, so {1, 2} becomes [1,2]. General values
        // ignore the false and still carry their own tags.
        for (const T& item : v) JsonWriteValue<T>(w, item, false);
        w.EndArray();
    }
    static bool Read(const JsonNode& n, JsonReadContext& ctx, std::vector<T>& out) {
        // A node of another kind is refused before the clear, so out keeps its old elements.
        if (n.kind != JsonNode::Kind::Array) return false;
        out.clear();
        for (const JsonNode& item : n.items) {
            T value{};
            // The result is ignored so that a misfit keeps its place and later positions do not
            // shift: [true,5] as a list of bool reads as true, false.
            JsonReadValue<T>(item, ctx, value);
            out.push_back(std::move(value));
        }
        return true;
    }
};

/// A dictionary. With text keys: a JSON object keyed by them; with any other key: a JSON array of
/// {"Key": key, "Value": value} objects. Tag "Dictionary<key tag,value tag>".
template <class K, class V>
struct JsonCodec<OrderedMap<K, V>> {
    // JSON member names can only be text, so other keys need the array of pairs. The choice is
    // made at compile time and has to be the same for writing and reading.
    static constexpr bool kTextKeys = std::is_same_v<K, std::string>;
    using Map = OrderedMap<K, V>;

    static JsonForm Form() { return kTextKeys ? JsonForm::Object : JsonForm::Wrapped; }
    static std::string Tag() { return "Dictionary<" + JsonCodec<K>::Tag() + "," + JsonCodec<V>::Tag() + ">"; }
    static bool IsNull(const Map&) { return false; }
    static void Write(JsonWriter& w, const Map& map) {
        if constexpr (kTextKeys) {
            // Writes members only; the braces come from JsonWriteValue, where the map's Object
            // form asks for them.
            for (const auto& entry : map) w.Name(entry.key), JsonWriteValue<V>(w, entry.value, false);
        } else {
            // A map of 1 to 2 becomes [{"Key":1,"Value":2}].
            w.BeginArray();
            for (const auto& entry : map) {
                w.BeginObject();
                w.Name("Key"), JsonWriteValue<K>(w, entry.key, false);
                w.Name("Value"), JsonWriteValue<V>(w, entry.value, false);
                w.EndObject();
            }
            w.EndArray();
        }
    }
    static bool Read(const JsonNode& n, JsonReadContext& ctx, Map& out) {
        // Cleared before the node's kind is checked, so a misfit leaves an empty map, where the
        // list codec keeps its old contents.
        out.Clear();
        if constexpr (kTextKeys)
            return ReadObject(n, ctx, out);
        else
            return ReadPairs(n, ctx, out);
    }

  private:
    static bool ReadObject(const JsonNode& n, JsonReadContext& ctx, Map& out) {
        if (!n.IsObject()) return false;
        int tag = n.TagIndex();
        for (std::size_t i = 0; i < n.items.size(); ++i) {
            // The tag and other metadata share the object with the entries and would otherwise
            // turn up as keys.
            if (JsonReadContext::IsMetadata(n, i, tag)) continue;
            V value{};
            // A value that does not fit keeps its key, with whatever was read of it.
            JsonReadValue<V>(n.items[i], ctx, value);
            out.Set(n.names[i], std::move(value));
        }
        return true;
    }
    static bool ReadPairs(const JsonNode& n, JsonReadContext& ctx, Map& out) {
        if (n.kind != JsonNode::Kind::Array) return false;
        for (const JsonNode& item : n.items) {
            // Visit follows a pair that is itself a reference. The result is dropped, so one bad
            // pair does not stop the rest.
            ctx.Visit(item, [&](const JsonNode& pair) { return ReadPair(pair, ctx, out); });
        }
        return true;
    }
    static bool ReadPair(const JsonNode& pair, JsonReadContext& ctx, Map& out) {
        const JsonNode* key = pair.IsObject() ? pair.Member("Key") : nullptr;
        const JsonNode* value = pair.IsObject() ? pair.Member("Value") : nullptr;
        K k{};
        // Without a readable key there is nowhere to put the value, so the pair is left out.
        if (!key || !JsonReadValue<K>(*key, ctx, k)) return false;
        V v{};
        // A missing or unfitting "Value" still leaves the key in the map, with a value-initialised
        // V as the starting point.
        if (value) JsonReadValue<V>(*value, ctx, v);
        out.Set(k, std::move(v));
        return true;
    }
};

/// Adds the fields of a registered record, in declaration order.
template <class T>
class JsonRecordBuilder {
  public:
    // Keeps a reference, so the registry entry has to outlive the builder.
    explicit JsonRecordBuilder(JsonType& type) : type_(type) {}

    /// A serialisable field written under name.
    template <class M>
    JsonRecordBuilder& Field(std::string name, M T::*member) {
        // M is known only here, so the two functions capture the member pointer and hide M. That
        // lets fields of different types share one list.
        fields_->push_back(
            {std::move(name),
             [member](JsonWriter& w, const T& obj) { JsonWriteValue<M>(w, obj.*member, false); },
             [member](const JsonNode& n, JsonReadContext& ctx, T& obj) {
                 // A field that does not fit is not reported, and the other fields are still read.
                 JsonReadValue<M>(n, ctx, obj.*member);
             }});
        return *this;
    }

  private:
    struct FieldInfo {
        std::string name;
        std::function<void(JsonWriter&, const T&)> write;
        std::function<void(const JsonNode&, JsonReadContext&, T&)> read;
    };
    using Fields = std::vector<FieldInfo>;

    // Install is private: Record calls it once, before handing out the builder.
    friend class JsonTypeRegistry;
    void Install();

    JsonType& type_;
    // Shared with the functions Install stores in the type. Fields are added after Install has
    // run, and they count only because both sides hold this same list.
    std::shared_ptr<Fields> fields_ = std::make_shared<Fields>();
};

template <class T>
void JsonRecordBuilder<T>::Install() {
    // Captures the list rather than the builder, which is usually a temporary and gone by the time
    // a record is written.
    std::shared_ptr<Fields> fields = fields_;
    type_.writeBody = [fields](JsonWriter& w, const void* object) {
        const T& obj = *static_cast<const T*>(object);
        // Writes in declaration order and without braces; JsonWriteValue or WriteRegistered adds
        // those.
        for (const FieldInfo& f : *fields) w.Name(f.name), f.write(w, obj);
    };
    type_.readBody = [fields](const JsonNode& n, JsonReadContext& ctx, void* object) {
        if (!n.IsObject()) return false;
        T& obj = *static_cast<T*>(object);
        for (std::size_t i = 0; i < n.items.size(); ++i) {
            // The text's members drive the loop, so their order is free. Unknown names, "$type"
            // among them, match no field, and a field missing from the text keeps the value obj
            // came with.
            for (const FieldInfo& f : *fields)
                if (f.name == n.names[i]) f.read(n.items[i], ctx, obj);
        }
        return true;
    };
}

template <class T>
JsonRecordBuilder<T> JsonTypeRegistry::Record(std::string tag) {
    JsonType type;
    type.tag = std::move(tag);
    type.cppType = typeid(T);
    type.form = JsonForm::Object;
    // The functions below capture this reference, not the local type, so the registry has to keep
    // the entry at a fixed address.
    JsonType& entry = Add(std::move(type));
    entry.buildGeneral = [&entry](const JsonNode& body, JsonReadContext& ctx) {
        // Starts from a default-constructed T, so fields absent from the text keep their defaults.
        auto object = std::make_shared<T>();
        if (!entry.readBody(body, ctx, object.get())) return JsonValue();
        return JsonValue::Record(entry, std::move(object));
    };
    JsonRecordBuilder<T> builder(entry);
    // Fills in writeBody and readBody; buildGeneral above reads them through entry when it is
    // called, so being set later is fine.
    builder.Install();
    return builder;
}

template <class E>
void JsonTypeRegistry::Enum(std::string tag) {
    JsonType type;
    type.tag = std::move(tag);
    type.cppType = typeid(E);
    type.form = JsonForm::Wrapped;
    for (const EnumMember<E>& m : EnumNames<E>::Members())
        type.enumMembers.emplace_back(std::string(m.name), std::int64_t(m.value));
    JsonType& entry = Add(std::move(type));
    entry.writeBody = [&entry](JsonWriter& w, const void* object) {
        entry.WriteEnum(w, std::int64_t(*static_cast<const E*>(object)));
    };
    entry.readBody = [&entry](const JsonNode& n, JsonReadContext&, void* object) {
        std::int64_t value = 0;
        // When ReadEnum finds no member, the caller's value is left as it was.
        if (!entry.ReadEnum(n, value)) return false;
        *static_cast<E*>(object) = static_cast<E>(value);
        return true;
    };
    entry.buildGeneral = [&entry](const JsonNode& n, JsonReadContext&) {
        std::int64_t value = 0;
        // A general value keeps the number and the entry, since E is unknown to whoever reads it
        // later.
        return entry.ReadEnum(n, value) ? JsonValue::Enum(entry, value) : JsonValue();
    };
}

// Enters a type that has its own codec, such as a list, under its tag so that general values can
// be built from it. Registering std::vector<std::int32_t> makes "List<System.Int32>" readable.
template <class T>
void JsonTypeRegistry::Register() {
    JsonType type;
    type.tag = JsonCodec<T>::Tag();
    type.cppType = typeid(T);
    type.form = JsonCodec<T>::Form();
    type.writeBody = [](JsonWriter& w, const void* object) {
        JsonCodec<T>::Write(w, *static_cast<const T*>(object));
    };
    type.readBody = [](const JsonNode& n, JsonReadContext& ctx, void* object) {
        return JsonCodec<T>::Read(n, ctx, *static_cast<T*>(object));
    };
    type.buildGeneral = [](const JsonNode& n, JsonReadContext& ctx) {
        T value{};
        // A misfit gives null here, whereas reading into a declared type keeps the part that was
        // read.
        if (!JsonCodec<T>::Read(n, ctx, value)) return JsonValue();
        return JsonValue::From<T>(std::move(value));
    };
    Add(std::move(type));
}

template <class T>
JsonValue JsonValue::From(T value) {
    // These types are held directly. An enumeration is kept as a number with its entry, and the
    // rest, including lists of a fixed element type, become a Record that WriteRegistered later
    // writes through the registry.
    if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t> ||
                  std::is_same_v<T, float> || std::is_same_v<T, double> || std::is_same_v<T, bool> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, JsonList> ||
                  std::is_same_v<T, JsonMap> || std::is_same_v<T, JsonValue>) {
        return JsonValue(std::move(value));
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue::Enum(JsonCodec<T>::Type(), std::int64_t(value));
    } else {
        // Asks the registry directly because T may be a container, whose codec has no Type
        // function.
        const JsonType& type = JsonTypeRegistry::Instance().Require(typeid(T));
        return JsonValue::Record(type, std::make_shared<const T>(std::move(value)));
    }
}

template <class T>
const T* JsonValue::As() const {
    // The record is stored untyped, so only an exact type match makes the cast below valid.
    // Scalars, enumerations and the general list and map give null, even when T is what they hold.
    if (!type_ || kind_ != Kind::Record || type_->cppType != typeid(T)) return nullptr;
    return static_cast<const T*>(record_.get());
}

}  // namespace engine
