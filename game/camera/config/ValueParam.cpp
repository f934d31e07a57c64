/*
 * Implements the larger members of ValueParam once for four payload types. What differs by type
 * sits in the Append and Read overloads and in kWidth, which the templates select through T.
 * Element 0 is the kind's name, so Append adds after it and Read starts at 1.
 */
#include "camera/config/ValueParam.h"

#include "camera/config/ParamList.h"
#include "camera/utils/Interpolation.h"

namespace Game::Character::Config {
namespace {

using engine::JsonList;
using engine::JsonValue;
using engine::Vector2;
using engine::Vector3;

void Append(JsonList& out, bool v) {
    out.emplace_back(v);
}
void Append(JsonList& out, const std::string& v) {
    out.emplace_back(v);
}
void Append(JsonList& out, const Vector2& v) {
    out.emplace_back(v.x), out.emplace_back(v.y);
}
void Append(JsonList& out, const Vector3& v) {
    out.emplace_back(v.x), out.emplace_back(v.y), out.emplace_back(v.z);
}

/// Elements of the payload in a value list.
template <class T>
constexpr std::size_t kWidth = 1;
// Without this specialization the length check would accept a vector's list that is too short, and
// Read would index past its end.
template <>
constexpr std::size_t kWidth<Vector2> = 2;
template <>
constexpr std::size_t kWidth<Vector3> = 3;

void Read(const ParamList& in, bool& out) {
    out = in.Bool(1);
}
void Read(const ParamList& in, std::string& out) {
    out = in.Text(1);
}
void Read(const ParamList& in, Vector2& out) {
    out = Vector2(in.Float(1), in.Float(2));
}
void Read(const ParamList& in, Vector3& out) {
    out = Vector3(in.Float(1), in.Float(2), in.Float(3));
}

}  // namespace

template <class T, ConfigValue K>
engine::JsonList ValueParam<T, K>::Serialize() const {
    JsonList list{JsonValue(ConfigValueName(K))};
    Append(list, value);
    return list;
}

template <class T, ConfigValue K>
void ValueParam<T, K>::Deserialize(const engine::JsonList& list) {
    T read{};
    // The list length is checked before Read runs: a Vector2 needs 1 + 2 = 3 elements. Reading
    // into a local keeps value unchanged when an element has the wrong type.
    Read(ParamList(list, K, 1 + kWidth<T>), read);
    value = std::move(read);
}

template <class T, ConfigValue K>
void ValueParam<T, K>::Interpolate(const Param& p0, const Param& p1, float t) {
    const T& to = ParamCast<ValueParam>(p1).value;
    if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Vector3>) {
        // p0 is cast only in this branch; for truth values and texts its kind goes unchecked.
        value = Utils::Interpolation::LerpS2(ParamCast<ValueParam>(p0).value, to, t);
    } else {
        // Assigned in place: a text copied every frame would reach the heap every frame.
        value = to;
    }
}

// The template bodies above are visible only here, so a new payload type needs its own line here,
// besides its Append and Read overloads.
template class ValueParam<bool, ConfigValue::Bool>;
template class ValueParam<std::string, ConfigValue::String>;
template class ValueParam<engine::Vector2, ConfigValue::Vector2>;
template class ValueParam<engine::Vector3, ConfigValue::Vector3>;

}  // namespace Game::Character::Config
