#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/OrderedMap.h"

namespace engine {

class JsonValue;
struct JsonType;

/// A list of general values ("List<System.Object>" in stored text).
using JsonList = std::vector<JsonValue>;
/// A map from text to general values, in insertion order ("Dictionary<System.String,System.Object>").
using JsonMap = OrderedMap<std::string, JsonValue>;

/// A general value: what the stored text's outermost tag names. Null, bool, 32- and 64-bit ints,
/// float, double, text, a list or a text-keyed map of general values, an enumeration member, or a
/// record of a registered type (a struct, a class or a typed container, held immutable and shared).
class JsonValue {
  public:
    enum class Kind { Null, Bool, Int32, Int64, Float, Double, String, List, Map, Enum, Record };

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : kind_(Kind::Bool), bool_(value) {}
    JsonValue(std::int32_t value) : kind_(Kind::Int32), int_(value) {}
    JsonValue(std::int64_t value) : kind_(Kind::Int64), int_(value) {}
    JsonValue(float value) : kind_(Kind::Float), double_(value) {}
    JsonValue(double value) : kind_(Kind::Double), double_(value) {}
    JsonValue(std::string value) : kind_(Kind::String), text_(std::move(value)) {}
    JsonValue(const char* value) : JsonValue(std::string(value)) {}
    JsonValue(JsonList value) : kind_(Kind::List), list_(std::move(value)) {}
    JsonValue(JsonMap value) : kind_(Kind::Map), map_(std::move(value)) {}

    /// A member of a registered enumeration, by its integer value.
    static JsonValue Enum(const JsonType& type, std::int64_t value);
    /// A record of a registered type; object points at an instance of type.cppType.
    static JsonValue Record(const JsonType& type, std::shared_ptr<const void> object);
    /// Any value the JSON layer knows: scalars, JsonList, JsonMap, registered enumerations and
    /// records (defined in JsonCodec.h).
    template <class T>
    static JsonValue From(T value);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    /// Int32, Int64, Float or Double.
    bool IsNumber() const;
    /// Number, bool, text or enumeration member: the kinds the ordinary value conversion handles.
    bool IsScalar() const;

    // Accessors of the matching kind; std::logic_error for another kind.
    bool AsBool() const;
    std::int32_t AsInt32() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    double AsDouble() const;
    const std::string& AsString() const;
    const JsonList& AsList() const;
    JsonList& AsList();
    const JsonMap& AsMap() const;
    JsonMap& AsMap();
    /// The integer value of an enumeration member.
    std::int64_t EnumValue() const;
    /// The member name of an enumeration member (its decimal value when it has no name).
    std::string EnumName() const;
    /// The registered type of an Enum or Record value; nullptr for the other kinds.
    const JsonType* Type() const { return type_; }
    /// The record if it holds a T, else nullptr (defined in JsonCodec.h).
    template <class T>
    const T* As() const;
    const void* RecordObject() const { return record_.get(); }

    /// Deep comparison; records compare by their written text.
    bool operator==(const JsonValue& other) const;

  private:
    void Require(Kind kind) const;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    std::int64_t int_ = 0;
    double double_ = 0;
    std::string text_;
    JsonList list_;
    JsonMap map_;
    const JsonType* type_ = nullptr;
    std::shared_ptr<const void> record_;
};

}  // namespace engine
