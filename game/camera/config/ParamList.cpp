/*
 * Reads the elements of a value list by position and turns each mismatch into a ParamFormatError.
 * The constructor checks the length once; after that the accessors index the list directly and
 * check only the element itself, so a position beyond the checked length must first be compared
 * with Size(). The list is held by reference and must outlive the reader.
 */
#include "camera/config/ParamList.h"

#include <cmath>
#include <limits>

namespace Game::Character::Config {
namespace {

// Call only after IsNumber: the default branch takes whatever is left to be a double.
double NumberOf(const engine::JsonValue& v) {
    using Kind = engine::JsonValue::Kind;
    switch (v.GetKind()) {
        case Kind::Int32:
            return v.AsInt32();
        case Kind::Int64:
            return double(v.AsInt64());
        case Kind::Float:
            return v.AsFloat();
        default:
            return v.AsDouble();
    }
}

}  // namespace

ParamList::ParamList(const engine::JsonList& list, ConfigValue kind, std::size_t length)
    : list_(list), kind_(kind) {
    if (list.size() < length)
        throw ParamFormatError(std::string("a ") + ConfigValueName(kind) + " value list needs " +
                               std::to_string(length) + " elements, found " + std::to_string(list.size()));
}

float ParamList::Float(std::size_t i) const {
    if (!list_[i].IsNumber()) Fail(i, "a number");
    return float(NumberOf(list_[i]));
}

bool ParamList::Bool(std::size_t i) const {
    if (list_[i].GetKind() != engine::JsonValue::Kind::Bool) Fail(i, "a truth value");
    return list_[i].AsBool();
}

int ParamList::Int(std::size_t i) const {
    if (!list_[i].IsNumber()) Fail(i, "an integer");
    double v = NumberOf(list_[i]);
    // The floor comparison turns away fractions such as 2.5, and NaN too, since NaN differs from
    // itself. The range test has to precede the cast, because converting an out-of-range double to
    // int is undefined.
    if (v != std::floor(v) || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        Fail(i, "a 32-bit integer");
    return int(v);
}

const std::string& ParamList::Text(std::size_t i) const {
    if (list_[i].GetKind() != engine::JsonValue::Kind::String) Fail(i, "a text");
    return list_[i].AsString();
}

void ParamList::Fail(std::size_t i, const char* wanted) const {
    throw ParamFormatError(std::string("element ") + std::to_string(i) + " of a " + ConfigValueName(kind_) +
                           " value list is not " + wanted);
}

}  // namespace Game::Character::Config
