/*
 * Builds, checks and compares general values, with kind_ deciding which field counts. Several
 * kinds share a field: Int32, Int64 and Enum use int_, while Float and Double use double_.
 * Accessors therefore check the kind before they touch a field, and equality compares kind and
 * registered type before the content.
 */
#include "engine/storage/JsonValue.h"

#include <stdexcept>

#include "engine/storage/JsonType.h"
#include "engine/storage/JsonWriter.h"

namespace engine {
namespace {

// Renders a record for comparison. An object-form writeBody emits members without braces, so they
// are added here: one member a of 1 gives [{"a":1}], while a wrapped 5 gives [5].
std::string BodyText(const JsonType& type, const void* object) {
    JsonWriter w;
    w.BeginArray();  // a container, so an object-form body's members have somewhere to go
    if (type.form == JsonForm::Object) w.BeginObject();
    type.writeBody(w, object);
    if (type.form == JsonForm::Object) w.EndObject();
    w.EndArray();
    return w.Take();
}

}  // namespace

JsonValue JsonValue::Enum(const JsonType& type, std::int64_t value) {
    JsonValue v;
    v.kind_ = Kind::Enum;
    v.type_ = &type;
    v.int_ = value;
    return v;
}

JsonValue JsonValue::Record(const JsonType& type, std::shared_ptr<const void> object) {
    JsonValue v;
    v.kind_ = Kind::Record;
    v.type_ = &type;
    v.record_ = std::move(object);
    return v;
}

bool JsonValue::IsNumber() const {
    return kind_ == Kind::Int32 || kind_ == Kind::Int64 || kind_ == Kind::Float || kind_ == Kind::Double;
}

bool JsonValue::IsScalar() const {
    return IsNumber() || kind_ == Kind::Bool || kind_ == Kind::String || kind_ == Kind::Enum;
}

void JsonValue::Require(Kind kind) const {
    if (kind_ != kind) throw std::logic_error("JsonValue: the value is of another kind");
}

bool JsonValue::AsBool() const {
    // The comma operator runs the check first and then yields the field; the other accessors work
    // the same way.
    return Require(Kind::Bool), bool_;
}
std::int32_t JsonValue::AsInt32() const {
    return Require(Kind::Int32), std::int32_t(int_);
}
std::int64_t JsonValue::AsInt64() const {
    return Require(Kind::Int64), int_;
}
float JsonValue::AsFloat() const {
    // Widening a float to double is exact, so narrowing it back gives the stored value.
    return Require(Kind::Float), float(double_);
}
double JsonValue::AsDouble() const {
    return Require(Kind::Double), double_;
}
const std::string& JsonValue::AsString() const {
    return Require(Kind::String), text_;
}
const JsonList& JsonValue::AsList() const {
    return Require(Kind::List), list_;
}
JsonList& JsonValue::AsList() {
    return Require(Kind::List), list_;
}
const JsonMap& JsonValue::AsMap() const {
    return Require(Kind::Map), map_;
}
JsonMap& JsonValue::AsMap() {
    return Require(Kind::Map), map_;
}
std::int64_t JsonValue::EnumValue() const {
    return Require(Kind::Enum), int_;
}
std::string JsonValue::EnumName() const {
    return Require(Kind::Enum), type_->EnumName(int_);
}

bool JsonValue::operator==(const JsonValue& other) const {
    // An Int32 1 and an Int64 1 are therefore unequal, as are equal numbers from two different
    // enumerations.
    if (kind_ != other.kind_ || type_ != other.type_) return false;
    switch (kind_) {
        case Kind::Null:
            return true;
        case Kind::Bool:
            return bool_ == other.bool_;
        case Kind::Int32:
        case Kind::Int64:
        case Kind::Enum:
            return int_ == other.int_;
        case Kind::Float:
        case Kind::Double:
            return double_ == other.double_;
        case Kind::String:
            return text_ == other.text_;
        case Kind::List:
            return list_ == other.list_;
        case Kind::Map:
            // Order counts: the same entries inserted in another order compare unequal.
            return map_ == other.map_;
        case Kind::Record:
            // The C++ type is erased behind a void pointer, so both records are written out and
            // their texts compared. Differences that writeBody does not print go unnoticed.
            return BodyText(*type_, record_.get()) == BodyText(*other.type_, other.record_.get());
    }
    return false;
}

}  // namespace engine
