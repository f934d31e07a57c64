#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

#include "engine/storage/JsonCodec.h"

namespace engine {

/// The ordinary value conversion of general values to a requested type:
/// - numbers, bools and enumeration members convert between each other (true is 1; a non-zero
///   number is true; a double narrows to a float; a fractional number rounds half to even into an
///   integer and must fit its range);
/// - text parses as a number or bool in invariant notation ("12", "0.3", "true"), and names an
///   enumeration member; numbers, bools and members convert to their text;
/// - records, lists and maps convert only to their own type.
/// Every conversion that does not apply gives none.
class JsonConvert {
  public:
    template <class T>
    static std::optional<T> To(const JsonValue& v) {
        if constexpr (std::is_same_v<T, JsonValue>) {
            return v;
        } else if constexpr (IsOptional<T>::value) {
            if (v.IsNull()) return T{};
            auto inner = To<typename T::value_type>(v);
            return inner ? std::optional<T>(T(std::move(*inner))) : std::nullopt;
        } else if constexpr (std::is_same_v<T, bool>) {
            return ToBool(v);
        } else if constexpr (std::is_integral_v<T>) {
            return Narrow<T>(ToInteger(v));
        } else if constexpr (std::is_floating_point_v<T>) {
            auto d = ToDouble(v);
            return d ? std::optional<T>(T(*d)) : std::nullopt;
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ToText(v);
        } else if constexpr (std::is_enum_v<T>) {
            auto e = ToEnumValue(v, JsonCodec<T>::Type());
            return e ? std::optional<T>(static_cast<T>(*e)) : std::nullopt;
        } else if constexpr (std::is_same_v<T, JsonList>) {
            return v.GetKind() == JsonValue::Kind::List ? std::optional<T>(v.AsList()) : std::nullopt;
        } else if constexpr (std::is_same_v<T, JsonMap>) {
            return v.GetKind() == JsonValue::Kind::Map ? std::optional<T>(v.AsMap()) : std::nullopt;
        } else {
            const T* record = v.As<T>();
            return record ? std::optional<T>(*record) : std::nullopt;
        }
    }

    static std::optional<bool> ToBool(const JsonValue& v);
    static std::optional<std::int64_t> ToInteger(const JsonValue& v);
    static std::optional<double> ToDouble(const JsonValue& v);
    static std::optional<std::string> ToText(const JsonValue& v);
    static std::optional<std::int64_t> ToEnumValue(const JsonValue& v, const JsonType& type);

  private:
    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};

    template <class T>
    static std::optional<T> Narrow(std::optional<std::int64_t> wide) {
        if (!wide || !std::in_range<T>(*wide)) return std::nullopt;
        return T(*wide);
    }
};

}  // namespace engine
